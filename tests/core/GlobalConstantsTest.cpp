/*
 * Checks the two booster bar tables for length, end points, rising order and exact percentages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalConstants.h"

TEST(GlobalConstants, BoosterBarsCoverEveryChargeCountAndFillUp) {
    for (const auto* bar : {&Global::BoosterBarPercent, &Global::BoosterBarPercentLarge}) {
        // One entry per charge count, with zero charges included: the seven values listed below
        // mean a maximum of 6.
        ASSERT_EQ(bar->size(), static_cast<size_t>(Global::MaxBoosterCharges + 1));
        EXPECT_EQ(bar->front(), 0.f);
        EXPECT_EQ(bar->back(), 100.f);
        for (size_t i = 1; i < bar->size(); ++i) EXPECT_LT((*bar)[i - 1], (*bar)[i]) << i;
    }
    const std::vector<float> small = {0, 18, 34, 50.4f, 66.8f, 83.6f, 100};
    const std::vector<float> large = {0, 18, 34, 50.3f, 66.3f, 81.3f, 100};
    // Copied into vectors so that the tables compare directly with the lists.
    EXPECT_EQ(std::vector<float>(Global::BoosterBarPercent.begin(), Global::BoosterBarPercent.end()), small);
    EXPECT_EQ(std::vector<float>(Global::BoosterBarPercentLarge.begin(), Global::BoosterBarPercentLarge.end()), large);
}
