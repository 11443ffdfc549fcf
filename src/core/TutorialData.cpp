/*
 * Supplies the tutorial script as one constant table, read by level number and then from front to
 * back within a level. In level 5, for example, the first step waits for its dialog to be closed
 * and the second for a tap on the board. Including the header matters: its extern declaration
 * gives this const map external linkage. The map is filled during start-up, so initialisers of
 * other globals must not read it. It has no operator[] because it is const, so a level that may
 * lack a tutorial is looked up with find().
 */
#include "core/TutorialData.h"

namespace Global {

namespace {

// Short names keep the script below readable as one line per level.
constexpr engine::Vec2 kDefault = tutorialDefaultPos;
// The constants are constexpr, so they hold their values before the map is built, whatever the
// order of start-up. As fractions they scale with the screen: on one of 1000 by 500 this spot is
// (340, 375).
constexpr engine::Vec2 kGoal = tutorialGoalPos;
// Levels 26, 28 and 146 and the last step of level 6 write their own fractions instead, so
// changing a shared position does not move those dialogs.
constexpr engine::Vec2 kCondition = tutorialConditionPos;

}  // namespace

// The keys are looked up in the localisation table as written, misspellings included ("RemeberBirds").
const std::map<int, std::vector<TutorialData>> tutorialData = {
    {1,
     {{"TouchToEliminate", false, kDefault},
      {"TryTouchBirds", false, kDefault},
      {"CompleteGoals", true, kGoal},
      {"LimitSteps", true, kCondition}}},
    {3, {{"MindTrees", false, kDefault}}},
    {5, {{"MindRainbow", true, kDefault}, {"TouchRainbow", false, kDefault}}},
    {6,
     {{"TransHoriRainbow", false, kDefault},
      {"TransPortRainbow", false, kDefault},
      {"TransAllRainbow", false, kDefault},
      {"ThreeRainbow", true, {0.53f, 0.53f}}}},
    {8, {{"LoveLevel", false, kDefault}}},
    {10,
     {{"PuzzleLevels", true, kCondition}, {"ConnectPurple", true, kGoal}, {"MakeRainbow", false, kGoal}}},
    {11, {{"TrappedCage", true, kDefault}, {"BreakCage", false, kDefault}}},
    {12,
     {{"Snowblock", true, kDefault}, {"BreakSnowblock", false, kDefault}, {"StrongerCage", true, kDefault}}},
    {13, {{"GetManyPossible", true, kCondition}}},
    {18, {{"RainbowBirds", true, kGoal}}},
    {19, {{"PurpleBirdsMiss", true, kGoal}, {"TryUseProps", false, kDefault}}},
    {21, {{"StrongerSnow", true, kDefault}, {"SeeChanges", false, kDefault}}},
    {23, {{"LittleBlue", true, kDefault}, {"MindBrush", false, kDefault}}},
    {25, {{"JustHaveFun", false, kDefault}}},
    {26, {{"OwnEggs", true, {0.53f, 0.32f}}, {"HomeEggs", false, {0.53f, 0.32f}}}},
    {28, {{"BlockEggs", true, {0.53f, 0.53f}}, {"MindHarmer", false, {0.53f, 0.53f}}}},
    {31, {{"MiddleColumn", true, kDefault}, {"MindWindmill", false, kDefault}}},
    {33, {{"NewRedTrouble", true, kCondition}, {"MindLightning", false, kCondition}}},
    {56,
     {{"Eggs", true, kDefault},
      {"TriggerSpawn", false, kDefault},
      {"EggsShake", true, kDefault},
      {"FeathersPop", false, kDefault},
      {"RedBird", true, kDefault},
      {"LongerSpawn", true, kDefault}}},
    {71,
     {{"Eagle", true, kDefault},
      {"ExpellEagle", false, kDefault},
      {"EagleMove", true, kDefault},
      {"EagleHurt", true, kDefault}}},
    {91, {{"LeastBirds", true, kDefault}}},
    {106, {{"JumperCome", true, kDefault}, {"JumperAway", false, kDefault}, {"JumperTop", true, kCondition}}},
    {131,
     {{"FeatherHats", true, kGoal},
      {"PopHats", false, kDefault},
      {"CollectHats", true, kDefault},
      {"MissFeather", true, kGoal}}},
    {146,
     {{"IceBirds", false, {0.56f, 0.35f}},
      {"IceSpawnSnow", true, {0.56f, 0.35f}},
      {"IceBirdsBottom", true, {0.56f, 0.35f}}}},
    {167,
     {{"WoodenBirds", true, kCondition},
      {"PopWoodenBirds", true, kDefault},
      {"TurnWoodenBirds", false, kDefault}}},
    {171,
     {{"Owls", true, kCondition},
      {"PopOwls", true, kCondition},
      {"PopPurple", false, kCondition},
      {"PopRainbow", false, kCondition}}},
    {178, {{"RememberTurn", true, kCondition}}},
    {191,
     {{"Clouds", true, kCondition},
      {"PopClouds", true, kCondition},
      {"TouchClouds", false, kCondition},
      {"RemeberBirds", true, kCondition}}},
};

}  // namespace Global
