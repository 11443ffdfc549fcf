#pragma once
// The victory dialog: the level, the score, the stars landing one by one, the
// rewards row, and next level, retry (paid) and map.
#include <functional>
#include <string>

#include "ui/TransitionLayerWithStaminaPanel.h"

class VictoryDialog : public TransitionLayerWithStaminaPanel {
public:
    static inline const std::string layoutName = "VictoryLayer.csb";
    static constexpr float firstStarDelay = 0.6f;
    static constexpr float starInterval = 0.3f;
    static constexpr float starScaleTime = 1.5f;
    static constexpr int shareZOrder = 100;

    static VictoryDialog* create(int staminaCost, int staminaReward, int level, int stars, int score,
                                 engine::Node* rewardBlocks, std::function<void()> onNext,
                                 std::function<void()> onRetry, std::function<void()> onMap);
    bool init(int staminaCost, int staminaReward, int level, int stars, int score, engine::Node* rewardBlocks,
              std::function<void()> onNext, std::function<void()> onRetry, std::function<void()> onMap);

    bool isBusy() const { return busy; }
    int getStarsLanding() const { return starsLanding; }

private:
    void landStar(int index, int stars, int staminaReward);
    void refreshButtons();
    // The share button: the score share with the capture, or a hint when there is none yet.
    void openScoreShare(int level);
    bool acceptsTap(bool whileBusy) const { return starsLanding == 0 && (whileBusy || !busy) && !isClosing(); }

    bool busy = false;
    // Landings still to come; landStar() counts it down and acts at zero.
    int starsLanding = 0;
};
