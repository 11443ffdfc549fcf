#pragma once
// "Not enough diamonds": the notice and how many diamonds the player has.
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

class DiamondHintDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "NoDiamondLayer.csb";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static DiamondHintDialog* create(std::function<void()> onClose);
    bool init(std::function<void()> onClose);
};
