#pragma once
// Stamina: the count, the time until full, potions to drink, a refill with
// diamonds, and "continue" once stamina is full.
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

namespace engine {
class EventListenerCustom;
}

class StaminaDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "StaminaLayer.csb";
    static constexpr int shareOfferZOrder = 100;

    static StaminaDialog* create(std::function<void()> onRefilled, std::function<void()> onClosed);
    bool init(std::function<void()> onRefilled, std::function<void()> onClosed);

    // Diamonds to fill stamina up: five per missing point.
    static int getRefillPrice();
    // Whole seconds until stamina is full; 0 when it is.
    static int secondsUntilFull();

    void refreshCounts();
    void refreshCountdown();
    void refill();
    void onExit() override;

private:
    void drinkPotion(int slot);

    engine::EventListenerCustom* changedListener = nullptr;
    engine::EventListenerCustom* tickListener = nullptr;
};
