#pragma once
// Thanks for watching a video: the notice over the stamina panel, one OK
// button. The loss dialog's video continue uses it as is; the free-diamond
// notice builds on it.
#include <functional>
#include <string>

#include "ui/TransitionLayerWithStaminaPanel.h"

namespace engine {
class Label;
}

class ThanksWatchDialog : public TransitionLayerWithStaminaPanel {
public:
    static inline const std::string layoutName = "HintLayer.csb";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static ThanksWatchDialog* create(std::function<void()> onConfirmed);
    bool init(std::function<void()> onConfirmed);

protected:
    // Builds the notice with the text of `contentKey`; `onConfirm` runs on the
    // OK button, which is its only way out.
    bool initNotice(const std::string& contentKey, std::function<void()> onConfirm);
    engine::Label* getContentText() const;
};
