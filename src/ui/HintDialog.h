#pragma once
// A message with an OK button and an optional close button: confirmations
// (quit the game) and plain notices (share results).
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

class HintDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "HintLayer.csb";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static HintDialog* create(const std::string& title, const std::string& text, std::function<void()> onConfirm,
                              std::function<void()> onClose, bool showClose);
    bool init(const std::string& title, const std::string& text, std::function<void()> onConfirm,
              std::function<void()> onClose, bool showClose);

private:
    std::function<void()> onConfirm;
    std::function<void()> onClose;
};
