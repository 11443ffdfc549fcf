/*
 * Compares the tutorial table with scripts written as text, one per level. describe() joins a
 * level's steps into a single line and uses describePosition() for the place of each step. One
 * test goes from the scripts to the table and checks the content; another goes from the table to
 * the scripts and finds levels that have no script. The named positions are checked by their
 * numbers in a test of their own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/TutorialData.h"

namespace {

// Tries the named positions first and by exact equality, so a step that happens to use the same
// coordinates is shown by name too. Other positions are printed with two decimals, for example
// "(0.53, 0.32)"; a difference in the third decimal may not show.
std::string describePosition(engine::Vec2 p) {
    if (p == Global::tutorialDefaultPos) return "default";
    if (p == Global::tutorialGoalPos) return "goal";
    if (p == Global::tutorialConditionPos) return "condition";
    // Screen fractions take about 12 characters; snprintf cuts off longer text instead of writing
    // past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}

// A level's steps in the designers' notation: "key flag position" joined by "; ".
std::string describe(const std::vector<TutorialData>& steps) {
    std::string text;
    for (const auto& step : steps) {
        if (!text.empty()) text += "; ";
        // The order of the steps is part of the text, so two swapped steps fail just like a
        // changed key or flag.
        text += step.textKey + (step.flag ? " 1 " : " 0 ") + describePosition(step.position);
    }
    return text;
}

struct Script {
    int level;
    const char* steps;
};

// Keep the rows in ascending level order, because a test below compares them in sequence with the
// levels as the table yields them. The text for level 56 is split over two literals that the
// compiler joins, so the blank at the end of the first one is needed.
const std::vector<Script> kScripts = {
    {1, "TouchToEliminate 0 default; TryTouchBirds 0 default; CompleteGoals 1 goal; LimitSteps 1 condition"},
    {3, "MindTrees 0 default"},
    {5, "MindRainbow 1 default; TouchRainbow 0 default"},
    {6, "TransHoriRainbow 0 default; TransPortRainbow 0 default; TransAllRainbow 0 default; ThreeRainbow 1 (0.53, 0.53)"},
    {8, "LoveLevel 0 default"},
    {10, "PuzzleLevels 1 condition; ConnectPurple 1 goal; MakeRainbow 0 goal"},
    {11, "TrappedCage 1 default; BreakCage 0 default"},
    {12, "Snowblock 1 default; BreakSnowblock 0 default; StrongerCage 1 default"},
    {13, "GetManyPossible 1 condition"},
    {18, "RainbowBirds 1 goal"},
    {19, "PurpleBirdsMiss 1 goal; TryUseProps 0 default"},
    {21, "StrongerSnow 1 default; SeeChanges 0 default"},
    {23, "LittleBlue 1 default; MindBrush 0 default"},
    {25, "JustHaveFun 0 default"},
    {26, "OwnEggs 1 (0.53, 0.32); HomeEggs 0 (0.53, 0.32)"},
    {28, "BlockEggs 1 (0.53, 0.53); MindHarmer 0 (0.53, 0.53)"},
    {31, "MiddleColumn 1 default; MindWindmill 0 default"},
    {33, "NewRedTrouble 1 condition; MindLightning 0 condition"},
    {56, "Eggs 1 default; TriggerSpawn 0 default; EggsShake 1 default; FeathersPop 0 default; RedBird 1 default; "
         "LongerSpawn 1 default"},
    {71, "Eagle 1 default; ExpellEagle 0 default; EagleMove 1 default; EagleHurt 1 default"},
    {91, "LeastBirds 1 default"},
    {106, "JumperCome 1 default; JumperAway 0 default; JumperTop 1 condition"},
    {131, "FeatherHats 1 goal; PopHats 0 default; CollectHats 1 default; MissFeather 1 goal"},
    {146, "IceBirds 0 (0.56, 0.35); IceSpawnSnow 1 (0.56, 0.35); IceBirdsBottom 1 (0.56, 0.35)"},
    {167, "WoodenBirds 1 condition; PopWoodenBirds 1 default; TurnWoodenBirds 0 default"},
    {171, "Owls 1 condition; PopOwls 1 condition; PopPurple 0 condition; PopRainbow 0 condition"},
    {178, "RememberTurn 1 condition"},
    {191, "Clouds 1 condition; PopClouds 1 condition; TouchClouds 0 condition; RemeberBirds 1 condition"},
};

}  // namespace

TEST(TutorialData, EveryLevelScriptMatchesTheTutorialTable) {
    for (const auto& script : kScripts) {
        SCOPED_TRACE(script.level);
        // Stops here if the level is missing, since at() on the next line would throw.
        ASSERT_TRUE(Global::tutorialData.count(script.level));
        EXPECT_EQ(describe(Global::tutorialData.at(script.level)), script.steps);
    }
}

TEST(TutorialData, OnlyTheScriptedLevelsHaveATutorial) {
    std::vector<int> levels;
    for (const auto& [level, steps] : Global::tutorialData) {
        levels.push_back(level);
        // A level present with no steps would still count as having a tutorial, so an empty list
        // is an error.
        EXPECT_FALSE(steps.empty()) << level;
    }
    std::vector<int> expected;
    for (const auto& script : kScripts) expected.push_back(script.level);
    // Comparing the whole lists finds both a level without a script and a script without a level.
    EXPECT_EQ(levels, expected);
    // Samples levels in the gaps between scripts and one past the last, 191.
    for (int level : {0, 2, 4, 7, 9, 200}) EXPECT_FALSE(Global::tutorialData.count(level)) << level;
}

TEST(TutorialData, NamedPositionsAreScreenFractions) {
    // The script test sees these positions only by name and would still pass if one of them moved,
    // so their numbers are fixed here.
    EXPECT_EQ(Global::tutorialDefaultPos, engine::Vec2(0.65f, 0.72f));
    EXPECT_EQ(Global::tutorialGoalPos, engine::Vec2(0.34f, 0.75f));
    EXPECT_EQ(Global::tutorialConditionPos, engine::Vec2(0.67f, 0.81f));
}
