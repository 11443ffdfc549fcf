/*
 * Checks that the chicken state name table holds the expected animation name at the index given by
 * each ChickenState value.
 */
#include <gtest/gtest.h>

#include "fx/AnimationManager.h"

namespace {

// Each state names the armature animation the chickens play for it.
TEST(ChickenState, EachStateNamesItsAnimation) {
    const struct {
        ChickenState state;
        const char* animation;
    } cases[] = {
        {ChickenState::Idle, "idle"},           {ChickenState::Stand, "stand"},
        {ChickenState::Exciting1, "exciting1"}, {ChickenState::Exciting2, "exciting2"},
        {ChickenState::Exciting3, "exciting3"}, {ChickenState::Sleepy, "sleepy"},
        {ChickenState::Anxious, "Anxious"},     {ChickenState::Fear, "Fear"},
        {ChickenState::Kick, "kick"},
    };
    // Comparing the sizes first catches a name added to the table without a case here. The match
    // is case-sensitive: "Anxious" and "Fear" are capitalised, the others not.
    ASSERT_EQ(AnimationManager::chickenStateNames.size(), std::size(cases));
    for (const auto& c : cases)
        EXPECT_EQ(AnimationManager::chickenStateNames.at(static_cast<std::size_t>(c.state)), c.animation);
}

}  // namespace
