#pragma once
// What the item shop's rows and the in-level purchase share: the quantity
// buttons (1 to 99), the quantity text coloured by what the player can pay,
// and paying diamonds behind a loading dialog.
#include <functional>

#include "core/Enums.h"

namespace engine {
class Node;
}

namespace ItemPurchase {

constexpr int minQuantity = 1;
constexpr int maxQuantity = 99;

int clampQuantity(int quantity);

// Binds "buttonItemCountDec" (-1) and "buttonItemCountInc" (+1) under root;
// each press plays the button sound, then calls onChange with its step.
void bindQuantityButtons(engine::Node* root, std::function<void(int delta)> onChange);

// "itemCountText" under root shows the quantity, red when the player's
// diamonds are fewer than total, white otherwise.
void showQuantity(engine::Node* root, int quantity, int total);

// Pays quantity × price for the item behind a "Dealing" loading dialog and
// reports the purchase; false (nothing charged) when diamonds are short.
bool buy(PropType item, int quantity, int price);

}  // namespace ItemPurchase
