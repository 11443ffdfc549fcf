#pragma once
// The loss dialog: what ran out, retry (paid), continue with diamonds or by a
// video, and quit.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "ui/TransitionLayerWithStaminaPanel.h"

class LossDialog : public TransitionLayerWithStaminaPanel {
public:
    static inline const std::string layoutName = "LossLayer.csb";
    static constexpr int continuePrice = 19;

    // goalsMetNoStar: the goals were met but no star was reached, so there is
    // nothing to continue; node is shown in the panel when given.
    static LossDialog* create(int staminaCost, engine::Node* node, ConditionType conditionType, bool goalsMetNoStar,
                              bool videoOffered, std::function<void()> onRetry,
                              std::function<void(bool byVideo)> onContinue, std::function<void()> onQuit);
    bool init(int staminaCost, engine::Node* node, ConditionType conditionType, bool goalsMetNoStar,
              bool videoOffered, std::function<void()> onRetry, std::function<void(bool byVideo)> onContinue,
              std::function<void()> onQuit);

    void continueWithDiamonds();
    void continueByVideo();
    bool isBusy() const { return busy; }

private:
    void showLabels(ConditionType conditionType, bool goalsMetNoStar);

    std::function<void(bool)> onContinue;
    bool busy = false;
};
