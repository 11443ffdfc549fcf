#pragma once
// Diamond prices of the props and potions the player can buy.
#include <map>

#include "core/Enums.h"

namespace Market {

// Prices in diamonds. Asking the price of an unpriced type adds it here at 0.
extern std::map<PropType, int> m_propPriceMap;

// Price of an item in diamonds; 0 (and a new entry) for a type that has no price.
int queryPropPrice(PropType prop);

}  // namespace Market
