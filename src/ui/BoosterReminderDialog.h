#pragma once
// What the fever booster is: the charges collected so far, and either the time
// the running fever has left or the charges still missing.
#include <string>

#include "ui/TransitionLayer.h"

namespace engine {
class Label;
class LoadingBar;
}  // namespace engine

class BoosterReminderDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "BoosterReminderLayer.csb";

    static BoosterReminderDialog* create();
    bool init() override;
    // Follows the charges and the fever's clock.
    void update(float dt) override;

private:
    engine::LoadingBar* bar = nullptr;
    engine::Label* stateText = nullptr;
    engine::Label* amountText = nullptr;
};
