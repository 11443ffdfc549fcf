/*
 * Keeps the price table and answers lookups from it; a lookup can insert, so the map must stay
 * non-const.
 */
#include "core/Market.h"

namespace Market {

std::map<PropType, int> m_propPriceMap = {
    {PropType::Refresh, 15},
    {PropType::BombOne, 10},
    {PropType::BombCol, 30},
    {PropType::ColorBrush, 25},
    {PropType::BombColor, 50},
    {PropType::Potion1, 5},
    {PropType::Potion2, 20},
    {PropType::Potion3, 100},
};

int queryPropPrice(PropType prop) {
    return m_propPriceMap[prop];
}

}  // namespace Market
