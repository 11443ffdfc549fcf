#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Market.h"

namespace {

// Diamond prices of the items the player can buy.
const std::vector<std::pair<PropType, int>> kPrices = {
    {PropType::Refresh, 15}, {PropType::BombOne, 10}, {PropType::BombCol, 30},  {PropType::ColorBrush, 25},
    {PropType::BombColor, 50}, {PropType::Potion1, 5}, {PropType::Potion2, 20}, {PropType::Potion3, 100},
};

}  // namespace

TEST(Market, PricesMatchThePriceList) {
    for (const auto& [prop, price] : kPrices) {
        SCOPED_TRACE(toInt(prop));
        EXPECT_EQ(Market::queryPropPrice(prop), price);
    }
}

TEST(Market, AskingAnUnpricedTypeAddsItAtZero) {
    // Other tests in this process may have asked already; the outcome must be the same either way.
    const bool diamondKnown = Market::m_propPriceMap.count(PropType::Diamond) > 0;
    EXPECT_EQ(Market::m_propPriceMap.size(), kPrices.size() + (diamondKnown ? 1 : 0));

    EXPECT_EQ(Market::queryPropPrice(PropType::Diamond), 0);
    EXPECT_EQ(Market::m_propPriceMap.size(), kPrices.size() + 1);
    EXPECT_EQ(Market::m_propPriceMap.at(PropType::Diamond), 0);

    EXPECT_EQ(Market::queryPropPrice(PropType::Diamond), 0);
    EXPECT_EQ(Market::m_propPriceMap.size(), kPrices.size() + 1);
    for (const auto& [prop, price] : kPrices) EXPECT_EQ(Market::m_propPriceMap.at(prop), price);
}
