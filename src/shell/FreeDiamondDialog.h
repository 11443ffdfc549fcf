#pragma once
// Thanks for the free-diamond video: OK flies the diamonds to the map's
// counter, and once the notice has gone the diamonds are added.
#include <functional>

#include "ui/ThanksWatchDialog.h"

class FreeDiamondDialog : public ThanksWatchDialog {
public:
    static constexpr int rewardDiamonds = 6;

    // nullptr when the layout cannot be loaded (the loader reports why).
    static FreeDiamondDialog* create(std::function<void()> onClosed);
    bool init(std::function<void()> onClosed);

private:
    void confirm();

    std::function<void()> onClosed;
};
