#pragma once
// The total-stars bonus: how far the player's stars are from the next tier,
// the items it grants, and a button that collects it once reached.
#include <string>

#include "ui/TransitionLayer.h"

namespace engine {
class Button;
}

class StarsBonusDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "StarsBonusLayer.csb";
    // Seconds between the flights of the collected item kinds.
    static constexpr float itemFlightGap = 0.3f;

    static StarsBonusDialog* create();
    bool init() override;

    // Credits the current tier's items and moves on to the next tier; false
    // (nothing changes) while the tier is out of reach or none is left.
    bool collect();

private:
    void refresh();
    void showTierItems();
    // The collected items fly one kind after another to the map's bag button, when there is one.
    void flyItemsToBackpack(int tier);

    engine::Button* confirmButton = nullptr;
    engine::Node* itemBlocks = nullptr;
};
