/*
 * Checks the star bonus tiers, the collecting rule, the next target and the reset reward against
 * values written out by hand. describe() turns a tier's item map into one line of text, so a
 * single comparison with a kTiers row covers both the items and their counts. Tiers are addressed
 * by zero-based position, so the rows here must keep the order of Global::starsPropBonus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalRewardTables.h"

namespace {

// A tier rendered the way the designers list it: "code count" pairs in item order.
std::string describe(const std::map<PropType, int>& items) {
    // A std::map is walked in key order, so the text follows the order of PropType and not the
    // order in which the tier was filled. Refresh 1 with Potion2 2 gives "refresh 1, potion2 2";
    // an empty map gives an empty text.
    std::string text;
    for (const auto& [prop, count] : items) {
        if (!text.empty()) text += ", ";
        text += Global::propToStr(prop) + " " + std::to_string(count);
    }
    return text;
}

struct Tier {
    int stars;
    const char* items;
};

const std::vector<Tier> kTiers = {
    {30, "refresh 1, colorbrush 1, potion2 1"},
    {60, "bombone 1, bombcol 1, potion2 1"},
    {90, "bombcolor 1, potion2 1"},
    {120, "refresh 1, bombone 1, colorbrush 1, potion2 2"},
    {150, "bombcol 1, bombcolor 1, potion2 1"},
    {180, "potion2 1, potion3 1"},
    {210, "refresh 1, colorbrush 1, potion3 1"},
    {240, "bombone 1, bombcol 1, potion2 1, potion3 1"},
    {270, "bombcolor 1, potion2 1, potion3 1"},
    {300, "potion3 2"},
    {330, "potion2 1, potion3 1"},
    {360, "refresh 1, colorbrush 1, potion3 2"},
    {390, "bombone 1, bombcol 1, potion3 2"},
    {420, "bombcolor 1, potion3 2"},
    {450, "refresh 1, colorbrush 1, potion2 1, potion3 2"},
    {480, "bombone 1, bombcol 1, potion2 1, potion3 2"},
    {510, "bombcolor 1, potion2 1, potion3 2"},
    {540, "refresh 1, bombcol 1, colorbrush 1, potion3 2"},
    {570, "bombone 1, bombcolor 1, potion2 1, potion3 2"},
    {600, "potion3 3"},
};

}  // namespace

TEST(GlobalRewardTables, StarBonusTiersMatchTheBonusList) {
    // Must stop the test on a mismatch, because the loop uses one index for both lists and would
    // read past the end of the shorter one.
    ASSERT_EQ(Global::starsPropBonus.size(), kTiers.size());
    for (size_t i = 0; i < kTiers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Global::starsPropBonus[i].first, kTiers[i].stars);
        EXPECT_EQ(describe(Global::starsPropBonus[i].second), kTiers[i].items);
    }
}

TEST(GlobalRewardTables, StarBonusCollectableFromItsThreshold) {
    struct Case {
        int totalStars;
        int index;
        bool collectable;
    };
    // The threshold itself counts: 29 stars miss tier 0 and 30 reach it. Indexes 20 and -1 lie
    // outside the 20 tiers and give false even with 900 stars.
    const std::vector<Case> cases = {
        {29, 0, false}, {30, 0, true},   {31, 0, true},   {0, 0, false},   {59, 1, false},
        {60, 1, true},  {600, 19, true}, {599, 19, false}, {900, 20, false}, {900, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.totalStars << " stars, tier " << c.index);
        EXPECT_EQ(Global::isStarsBonusCollectable(c.totalStars, c.index), c.collectable);
    }
}

TEST(GlobalRewardTables, StarBonusTargetStaysOnTheLastTierOnceAllAreCollected) {
    // The argument works as a position in the tiers: 7 gives the eighth row, 240. From 20 on there
    // is no such row and the answer stays at 600.
    EXPECT_EQ(Global::starsBonusTarget(0), 30);
    EXPECT_EQ(Global::starsBonusTarget(7), 240);
    EXPECT_EQ(Global::starsBonusTarget(19), 600);
    EXPECT_EQ(Global::starsBonusTarget(20), 600);
    EXPECT_EQ(Global::starsBonusTarget(25), 600);
}

TEST(GlobalRewardTables, ResetRewardPerStarCount) {
    EXPECT_EQ(Global::resetDiamondReward, (std::vector<int>{5, 10, 15}));
}
