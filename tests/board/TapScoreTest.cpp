// What a step scores and leaves behind: points per layer, combo effects,
// eagles, cages and snow hit by the blast, feather crowns, new bridges, and
// points that reach the score only as their particles land.
#include <gtest/gtest.h>

#include "TapHarness.h"
#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"

namespace {

using boardtest::cellIndex;

// Weights colour index 4 alone, so birds coloured from the rates match one another and can form
// one red group.
const std::string allRed = "\"rate\": [0, 0, 0, 0, 1]";

class TapScoreTest : public boardtest::TapHarness {
protected:
    // Takes the last armature among the holder's children and returns the name of its current
    // movement, or an empty string when there is none. The holder itself must exist in the scene.
    std::string chickenState(const char* holder) {
        engine::Armature* chicken = nullptr;
        for (engine::Node* child : Utils::find(layer->scene.rootNode, holder)->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) chicken = armature;
        }
        return chicken ? chicken->getAnimation()->getCurrentMovementID() : "";
    }
};

TEST_F(TapScoreTest, TenRedBirdsScoreFiftyEach) {
    ASSERT_TRUE(board({"RRRRR", "RRRRR"}));
    ASSERT_TRUE(tap(0, 0));
    // Ten birds at 10 * 5 points give 50 each and 500 together. All of it is pending at once,
    // while the score waits for the flights that playOut() runs.
    ASSERT_EQ(layer->turn.starScores.size(), 10);
    for (int index : layer->turn.starScores.keys()) EXPECT_EQ(layer->turn.starScores.at(index), 50) << "cell " << index;
    EXPECT_EQ(layer->progress.pendingScore, 500);
    EXPECT_EQ(layer->progress.score, 0) << "points wait for their particles";
    EXPECT_EQ(layer->turn.stepCount, 1);
    EXPECT_EQ(layer->progress.stepsLeft, 19);
    EXPECT_EQ(layer->turn.targetStar, at(0, 0));

    // The effects are given two frames to appear and are read before playOut(), which could
    // outlast them.
    runFrames(2);
    engine::Node* combo = layer->scene.bannerNode->getChildByName(AnimationManager::comboRootName);
    ASSERT_NE(combo, nullptr) << "a group of ten shows the combo text";
    // The number is built from one child per digit, so 10 has two.
    EXPECT_EQ(combo->getChildByName(AnimationManager::comboNumRootName)->getChildren().size(), 2u) << "\"10\"";
    EXPECT_EQ(chickenState("chickenNodeOne"), "exciting2");
    EXPECT_EQ(chickenState("chickenNodeTwo"), "exciting2");

    playOut();
    EXPECT_EQ(layer->progress.score, 500);
    EXPECT_EQ(layer->progress.pendingScore, 0);
    EXPECT_EQ(at(0, 0)->getStarType(), StarType::BridgeFourWay) << "the tapped cell of ten";
    for (int index : {1, 4, 9, 13}) EXPECT_EQ(layer->grids.board[index]->getStarType(), StarType::Empty);
    EXPECT_EQ(stat(AchievementStatsKey::StatRed), 10);
}

TEST_F(TapScoreTest, ComboEffectsFollowTheGroupSize) {
    struct Case {
        std::vector<std::string> picture;
        std::string chickens;  // "" when they are left alone
        bool comboText;
    };
    // Four birds stir nothing, five bring the text and exciting1, and 9 + 9 + 2 = 20 bring
    // exciting3; the test of ten birds above covers exciting2.
    const std::vector<Case> cases = {
        {{"RRRR"}, "", false},
        {{"RRRRR"}, "exciting1", true},
        {{"RRRRRRRRR", "RRRRRRRRR", "RR"}, "exciting3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.size());
        ASSERT_TRUE(board(c.picture, {allRed}));
        const std::string before = chickenState("chickenNodeOne");
        ASSERT_TRUE(tap(0, 0));
        runFrames(2);
        EXPECT_EQ(chickenState("chickenNodeOne"), c.chickens.empty() ? before : c.chickens);
        EXPECT_EQ(layer->scene.bannerNode->getChildByName(AnimationManager::comboRootName) != nullptr, c.comboText);
        playOut();
    }
}

TEST_F(TapScoreTest, BigComboCountsAfterTheFirstStepOnColourfulLevels) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::string rate;
        int stepsBefore;
        int counted;
    };
    const std::vector<std::string> twenty = {"RRRRRRRRR", "RRRRRRRRR", "RR"};
    const std::vector<std::string> nineteen = {"RRRRRRRRR", "RRRRRRRRR", "R"};
    const std::string threeColours = "\"rate\": [1, 1, 0, 0, 1]";
    // Three conditions must hold together: at least twenty birds, an earlier step, and three
    // colours with a weight above 0. The last three cases break just one of them each, so a
    // failure points to its condition.
    const std::vector<Case> cases = {
        {"twenty birds", twenty, threeColours, 1, 1},
        {"on the first step", twenty, threeColours, 0, 0},
        {"nineteen birds", nineteen, threeColours, 1, 0},
        {"a level of two colours", twenty, "\"rate\": [1, 0, 0, 0, 1]", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {c.rate}));
        layer->turn.stepCount = c.stepsBefore;
        ASSERT_TRUE(tap(0, 0));
        EXPECT_EQ(stat(AchievementStatsKey::StatCombo), c.counted);
        playOut();
    }
}

TEST_F(TapScoreTest, TheLongestComboIsTheMostCellsOneTapRemovedInAnyLevel) {
    const std::vector<std::string> twenty = {"RRRRRRRRR", "RRRRRRRRR", "RR"};
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::string rate;
        int longestBefore;
        int longest;
    };
    // The record is the larger of its old value and the cells removed: 4 after 0 becomes 4, 4
    // after 9 leaves 9. The first two cases would fail the rules for StatCombo, yet they set this
    // record to 20.
    const std::vector<Case> cases = {
        {"twenty birds on the first step", twenty, "\"rate\": [1, 1, 0, 0, 1]", 0, 20},
        {"a level of two colours", twenty, "\"rate\": [1, 0, 0, 0, 1]", 0, 20},
        {"four birds", {"RRRR"}, "\"rate\": [1, 1, 0, 0, 1]", 0, 4},
        {"below the record so far", {"RRRR"}, "\"rate\": [1, 1, 0, 0, 1]", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {c.rate}));
        layer->progress.ingameStats[AchievementStatsKey::StatLongestCombo] = c.longestBefore;
        ASSERT_TRUE(tap(0, 0));
        EXPECT_EQ(stat(AchievementStatsKey::StatLongestCombo), c.longest);
        playOut();
    }
}

TEST_F(TapScoreTest, EagleHitTwiceSurvivesAndTheThirdHitEarnsAHundred) {
    // The red group touches the eagle from the left and from above; the blue pair from the right.
    ASSERT_TRUE(board({"RRB", "RaB"}, {"\"rate\": [0, 0, 1, 0, 1]"}));
    // The rates allow two colours, so the birds are set by hand: index 4 for the three reds, index
    // 2 for the blue pair.
    for (auto [row, col] : {std::pair{0, 0}, {1, 0}, {1, 1}}) at(row, col)->setColorIndex(4);
    for (auto [row, col] : {std::pair{0, 2}, {1, 2}}) at(row, col)->setColorIndex(2);
    StarSprite* eagle = at(0, 1);
    ASSERT_EQ(eagle->getHitPoints(), 3);

    ASSERT_TRUE(tap(0, 0));
    // The reds at (0, 0) and (1, 1) both touch it, so 3 - 2 = 1 point is left; while it survives
    // it has no entry in starScores and earns nothing.
    EXPECT_EQ(eagle->getHitPoints(), 1);
    EXPECT_FALSE(layer->turn.starScores.contains(cellIndex(0, 1)));
    playOut();
    EXPECT_EQ(eagle->getStarType(), StarType::Eagle);
    EXPECT_EQ(layer->progress.score, 3 * 15);

    // The first tap spent the readiness, and the stopped driver does not restore it. It does not
    // refill either, so the blue pair still stands beside the eagle.
    makeIdle();
    ASSERT_TRUE(tap(0, 2));
    ASSERT_TRUE(layer->turn.starScores.contains(cellIndex(0, 1)));
    EXPECT_EQ(layer->turn.starScores.at(cellIndex(0, 1)), 100);
    playOut();
    EXPECT_EQ(eagle->getStarType(), StarType::Empty);
    // 45 from the three reds, then 2 * 10 for the blues and 100 for the eagle, 165 in all. The
    // eagle does not raise the count of the blues' layer, or they would earn 15 each.
    EXPECT_EQ(layer->progress.score, 3 * 15 + 2 * 10 + 100);
    EXPECT_EQ(stat(AchievementStatsKey::StatEagle), 1);
}

TEST_F(TapScoreTest, BlastBreaksBlocksOnePointPerRemovedNeighbour) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;
        int hitPointsAfter;  // 0: the block is gone
    };
    // A removed bird that adjoins the block takes one point: snow of 5 amid four reds keeps 5 - 4
    // = 1, snow of 4 is gone. In the first picture the tapped pair touches the snow with one bird,
    // since the red on the left is cut off from it.
    const std::vector<Case> cases = {
        {"snow of 2 touched once", {"RsR", "xxR"}, {{cellIndex(1, 1), "c,2"}}, 1},
        {"snow of 2 touched twice", {"RsR", "RRR"}, {{cellIndex(1, 1), "c,2"}}, 0},
        {"snow of 4 touched on all four sides", {"RRR", "RsR", "RRR"}, {{cellIndex(1, 1), "c,4"}}, 0},
        {"snow of 5 touched on all four sides", {"RRR", "RsR", "RRR"}, {{cellIndex(1, 1), "c,5"}}, 1},
        {"owl touched once", {"Ro", "RR"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {allRed}, c.overrides));
        int blockIndex = -1;
        for (int index = 0; index < 81; ++index) {
            const StarType type = layer->grids.board[index]->getStarType();
            if (type == StarType::SnowBlock || type == StarType::Owl) blockIndex = index;
        }
        ASSERT_GE(blockIndex, 0);
        // Saved now, because a broken block turns Empty and its kind would no longer tell which
        // statistic to read.
        const StarType type = layer->grids.board[blockIndex]->getStarType();
        int tapped = 0;
        while (layer->grids.board[tapped]->getStarType() != StarType::Normal) ++tapped;
        ASSERT_TRUE(tap(tapped / 9, tapped % 9));
        playOut();
        StarSprite* block = layer->grids.board[blockIndex];
        if (c.hitPointsAfter == 0) {
            EXPECT_EQ(block->getStarType(), StarType::Empty);
            EXPECT_EQ(stat(type == StarType::Owl ? AchievementStatsKey::StatOwls : AchievementStatsKey::StatSnow), 1);
        } else {
            EXPECT_EQ(block->getStarType(), type);
            EXPECT_EQ(block->getHitPoints(), c.hitPointsAfter);
        }
    }
}

TEST_F(TapScoreTest, CageTakesTwoTapsAndTheBirdStays) {
    ASSERT_TRUE(board({"RcR"}, {allRed, "\"Goal\": {\"cage\": 1}"}, {{1, "i,2"}}));
    // The cage sits in the overlay grid and the bird in the main one, both at column 1. The
    // pointers are read again after the cage breaks, which works because a cleared cell keeps its
    // sprite and only changes its type to Empty.
    StarSprite* cage = cover(0, 1);
    StarSprite* bird = at(0, 1);
    ASSERT_EQ(cage->getHitPoints(), 2);

    ASSERT_TRUE(tap(0, 0));
    EXPECT_EQ(layer->turn.starScores.size(), 2) << "the caged bird stays out of the layer";
    EXPECT_EQ(layer->turn.starScores.at(0), 10);
    playOut();
    EXPECT_EQ(cage->getStarType(), StarType::Cage);
    EXPECT_EQ(cage->getHitPoints(), 1);
    EXPECT_EQ(bird->getStarType(), StarType::Normal);

    // The neighbours come back red, as a refill might bring them.
    for (int col : {0, 2}) at(0, col)->transformStar(StarType::Normal, layer->levelManager->getDroprates(), {5});
    makeIdle();
    ASSERT_TRUE(tap(0, 0));
    // The cage shares key 1 with the bird below it. It now counts as a third member, so each entry
    // rises from 10 to 3 * 5 = 15.
    EXPECT_EQ(layer->turn.starScores.at(1), 15) << "the breaking cage scores in the bird's layer";
    playOut();
    EXPECT_EQ(cage->getStarType(), StarType::Empty);
    EXPECT_EQ(bird->getStarType(), StarType::Normal);
    EXPECT_EQ(bird->getColorIndex(), 4);
    EXPECT_EQ(stat(AchievementStatsKey::StatCage), 1);
    // Two birds at 10 in the first step, then two birds and the cage at 15 in the second: 20 + 45
    // = 65.
    EXPECT_EQ(layer->progress.score, 20 + 45);
}

TEST_F(TapScoreTest, BigGroupsLeaveABridgeFromLevelSixOn) {
    struct Case {
        int size;
        int level;
        StarType left;
    };
    // The size picks the bridge: four leaves none, five a horizontal one, six a vertical one,
    // seven and nine a four-way one. Level 5 leaves none even for seven.
    const std::vector<Case> cases = {
        {4, 7, StarType::Empty},          {5, 7, StarType::BridgeHorizontal}, {6, 7, StarType::BridgeVertical},
        {7, 7, StarType::BridgeFourWay},  {9, 7, StarType::BridgeFourWay},    {5, 5, StarType::Empty},
        {7, 5, StarType::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group of " + std::to_string(c.size) + " on level " + std::to_string(c.level));
        ASSERT_TRUE(board({std::string(static_cast<std::size_t>(c.size), 'R')}, {allRed}, {}, c.level));
        ASSERT_TRUE(tap(0, 2));
        playOut();
        EXPECT_EQ(at(0, 2)->getStarType(), c.left);
        for (int col = 0; col < c.size; ++col) {
            if (col != 2) {
                EXPECT_EQ(at(0, col)->getStarType(), StarType::Empty) << "column " << col;
            }
        }
        EXPECT_EQ(layer->effects.behaviourAnims, 0) << "the bridge has emerged";
    }
}

TEST_F(TapScoreTest, OnlyATapsGroupLeavesABridge) {
    ASSERT_TRUE(board({"RRRRR"}, {}, {}, 7));
    // The last search (say, the idle hint's) still holds the group of five,
    // when a removal that is no tap (a prop, an eagle) clears its origin.
    layer->resetSearch(at(0, 0));
    // Fills the search with the five birds around cell 0, just what a tap there would have found.
    layer->getNeighbors(at(0, 0), at(0, 0), false);
    CellMap<int> removal;
    ASSERT_TRUE(layer->applyDamageToStar(at(0, 0), 1));
    removal[0] = 0;
    layer->removeStars(at(0, 0), removal);
    playOut();
    EXPECT_EQ(at(0, 0)->getStarType(), StarType::Empty);
    // Had the old search been read as this step's group, five birds would have left a horizontal
    // bridge in cell 0.
    EXPECT_EQ(layer->effects.behaviourAnims, 0);
}

TEST_F(TapScoreTest, FeatherCrownCollectsTheColoursOfBirdsClearedUnderIt) {
    struct Case {
        const char* name;
        int held;    // feathers held before: yellow 16, green 8, blue 4, purple 2, red 1
        char bird;   // colour of the birds
        int after;   // feathers held after; 31 completes the crown
    };
    // Each colour is one bit. Blue on an empty crown gives 0 + 4 = 4; yellow is already part of 30
    // = 16 + 8 + 4 + 2; red adds the missing 1 and makes 31.
    const std::vector<Case> cases = {
        {"first feather", 0, 'B', 4},
        {"a colour already held changes nothing", 30, 'Y', 30},
        {"the fifth colour completes it", 30, 'R', 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One colour alone in the rates makes the bird under the crown match its neighbour, so
        // that a tap finds a pair.
        const std::string rate = c.bird == 'R' ? allRed : c.bird == 'Y' ? "\"rate\": [1, 0, 0, 0, 0]"
                                                                          : "\"rate\": [0, 0, 1, 0, 0]";
        ASSERT_TRUE(board({std::string("k") + c.bird}, {rate}, {{0, "fc," + std::to_string(c.held)}}));
        StarSprite* crown = cover(0, 0);
        ASSERT_EQ(crown->getStarType(), StarType::FeatherCrown);
        engine::Armature* effect = layer->drawing.featherCrownEffects.at(0);
        ASSERT_TRUE(tap(0, 0));
        // Four frames are about 0.067 s: past the 0.05 s shrink that clears the birds, well within
        // the 0.3 s the harness gives the effect.
        runFrames(4);
        EXPECT_EQ(effect->isVisible(), c.after != c.held) << "the crown's effect shows a new feather";
        playOut();
        runFrames(30);
        EXPECT_FALSE(effect->isVisible()) << "and hides once played";
        if (c.after == 31) {
            EXPECT_EQ(crown->getStarType(), StarType::Empty);
            EXPECT_EQ(stat(AchievementStatsKey::StatFeather), 1);
        } else {
            EXPECT_EQ(crown->getStarType(), StarType::FeatherCrown);
            // The crown stores its feathers inverted in the hit points: 4 held is stored as ~4 =
            // -5, and inverting again gives 4.
            EXPECT_EQ(~crown->getHitPoints(), c.after);
            EXPECT_EQ(stat(AchievementStatsKey::StatFeather), 0);
        }
    }
}

TEST_F(TapScoreTest, ChainRemovalScoresEveryCellByTheChainLength) {
    ASSERT_TRUE(board({"RGRGRG"}, {"\"rate\": [0, 1, 0, 0, 1]"}));
    std::vector<StarSprite*> reds;
    // The three reds do not touch one another, so an ordinary group search would not join them.
    // The caller deals the damage first; removeStarsOneByOne() then gets birds already hit.
    for (int col : {0, 2, 4}) {
        at(0, col)->setColorIndex(4);
        ASSERT_TRUE(layer->applyDamageToStar(at(0, col), 1));
        reds.push_back(at(0, col));
    }
    layer->removeStarsOneByOne(reds[1], reds);
    EXPECT_EQ(layer->search.comboCnt.at(0), 3);
    // The chain counts as one group of three: 3 * 5 = 15 points a cell, 45 in all.
    EXPECT_EQ(layer->progress.pendingScore, 45);
    playOut();
    EXPECT_EQ(layer->progress.score, 45);
    for (int col : {0, 2, 4}) EXPECT_EQ(at(0, col)->getStarType(), StarType::Empty) << "column " << col;
    for (int col : {1, 3, 5}) EXPECT_EQ(at(0, col)->getStarType(), StarType::Normal) << "column " << col;
}

TEST_F(TapScoreTest, ChainWithoutCellsOrFirstCellDoesNothingOrStartsAnywhere) {
    ASSERT_TRUE(board({"RR"}));
    // With no cells at all nothing may start; with cells but no first one, the chain still removes
    // both, 2 * 10 = 20 points.
    layer->removeStarsOneByOne(nullptr, {});
    EXPECT_EQ(layer->effects.explosions, 0);
    EXPECT_EQ(layer->progress.pendingScore, 0);
    for (int col : {0, 1}) ASSERT_TRUE(layer->applyDamageToStar(at(0, col), 1));
    layer->removeStarsOneByOne(nullptr, {at(0, 0), at(0, 1)});
    playOut();
    EXPECT_EQ(layer->progress.score, 20);
    for (int col : {0, 1}) EXPECT_EQ(at(0, col)->getStarType(), StarType::Empty) << "column " << col;
}

TEST_F(TapScoreTest, EachKindGoesOffInItsOwnWay) {
    // Removed as a prop removes them: damage equal to the hit points, then removeStars.
    struct Case {
        const char* name;
        char cell;
        StarType transformTo;  // None: the picture's kind
        double endsAfter;      // seconds until the cell is empty
        AchievementStatsKey counted;
    };
    // 0.05 s is the plain shrink. The egg takes 0.7 s for its jump, and the ice bird is already
    // gone at the first 1 ms step of emptyTimes().
    const std::vector<Case> cases = {
        {"bird", 'G', StarType::None, 0.05, AchievementStatsKey::StatGreen},
        {"rabbit", 'r', StarType::None, 0.05, AchievementStatsKey::StatJumper},
        {"eagle", 'a', StarType::None, 0.05, AchievementStatsKey::StatEagle},
        {"snow", 's', StarType::None, 0.05, AchievementStatsKey::StatSnow},
        {"owl", 'o', StarType::None, 0.05, AchievementStatsKey::StatOwls},
        {"bridge", '-', StarType::None, 0.05, AchievementStatsKey::StatRainbow},
        {"egg jumps off the board", 'e', StarType::None, 0.7, AchievementStatsKey::StatEgg},
        {"ice bird leaves at once", 'G', StarType::IceBird1, 0.001, AchievementStatsKey::StatComputed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board({std::string("Y") + c.cell + "Y"}));
        StarSprite* cell = at(0, 1);
        if (c.transformTo != StarType::None) {
            cell->transformStar(c.transformTo, layer->levelManager->getDroprates(), {});
        }
        ASSERT_TRUE(layer->applyDamageToStar(cell, cell->getHitPoints()));
        CellMap<int> removal;
        removal[1] = 0;
        layer->removeStars(cell, removal);
        const auto times = emptyTimes({1});
        ASSERT_TRUE(times.contains(1));
        EXPECT_NEAR(times.at(1), c.endsAfter, 0.003);
        // StatComputed is used here to mean that no count is expected, so it has to stay 0.
        EXPECT_EQ(stat(c.counted), c.counted == AchievementStatsKey::StatComputed ? 0 : 1);
        // The egg leaves its cell while it jumps, so the sprite has to be put back for whatever
        // fills the cell next.
        EXPECT_EQ(cell->getPosition(), layer->positionOfItem(0, 1)) << "the emptied cell is back in its place";
        playOut();
        EXPECT_EQ(layer->effects.explosions, 0);
        EXPECT_EQ(at(0, 0)->getStarType(), StarType::Normal);
    }
}

TEST_F(TapScoreTest, HammerAndWindmillStillEndEveryExplosion) {
    struct Case {
        const char* name;
        PropType prop;
        bool hammerArmature;  // the hammer's blow comes from its frame event
    };
    const std::vector<Case> cases = {
        {"hammer with its armature", PropType::BombOne, true},
        {"hammer without its armature", PropType::BombOne, false},
        {"windmill", PropType::BombCol, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board({"RRR"}));
        if (c.hammerArmature) {
            // Frames of 0.2 s put the hit event 0.2 s in; the 0.05 s shrink follows, so the cells
            // empty at 0.25 s.
            engine::ArmatureDataManager::getInstance()->addArmatureData(
                {AnimationManager::explodeOneArmName,
                 {{AnimationManager::explodeOneAnimation,
                   {{"cell.webp", 0.2, {}}, {"cell.webp", 0.2, {AnimationManager::explodeOneHitEvent}},
                    {"cell.webp", 0.2, {}}}}}});
        }
        // Set before removeStars(), which is not told the prop through its arguments.
        layer->props.propSelected = static_cast<int>(c.prop);
        CellMap<int> removal;
        for (int col = 0; col < 3; ++col) {
            ASSERT_TRUE(layer->applyDamageToStar(at(0, col), 1));
            removal[col] = 0;
        }
        layer->removeStars(at(0, 1), removal);
        const auto times = emptyTimes({0, 1, 2});
        for (int col = 0; col < 3; ++col) {
            ASSERT_TRUE(times.contains(col)) << "column " << col;
            if (c.hammerArmature) {
                EXPECT_NEAR(times.at(col), 0.2 + 0.05, 0.003) << "the blow lands on the second frame";
            }
        }
        EXPECT_EQ(layer->effects.explosions, 0);
    }
}

TEST_F(TapScoreTest, PropPreviewIsPutBack) {
    ASSERT_TRUE(board({"RR"}));
    StarSprite* cell = at(0, 0);
    // Moved off its place as a wobble might leave it, so the position check would fail if only the
    // action were stopped.
    cell->setPosition(cell->getPosition() + engine::Vec2{7, 3});
    engine::Action* wobble = cell->runAction(AnimationManager::highlightStar(cell, false));
    layer->props.previewStars.push_back(cell);
    layer->props.previewActions.emplace_back(wobble);
    layer->removeStarsActions();
    EXPECT_EQ(cell->getPosition(), layer->positionOfItem(0, 0));
    EXPECT_EQ(wobble->getTarget(), nullptr) << "the wobble is stopped";
    EXPECT_TRUE(layer->props.previewStars.empty());
    EXPECT_TRUE(layer->props.previewActions.empty());
}

TEST_F(TapScoreTest, ARemovalStartingMidStepStrandsNoPoints) {
    ASSERT_TRUE(board({"GG", "RR"}));
    ASSERT_TRUE(tap(0, 0));
    EXPECT_EQ(layer->progress.pendingScore, 20);
    // A second removal (a bonus wave, say) starts before the reds have gone off.
    CellMap<int> greens;
    for (int col : {0, 1}) {
        ASSERT_TRUE(layer->applyDamageToStar(at(1, col), 1));
        greens[cellIndex(1, col)] = 0;
    }
    layer->removeStars(at(1, 0), greens);
    playOut();
    // Both removals add to the same pendingScore: 20 for the reds and 20 for the greens. If the
    // second discarded the first, points would stay pending or the score would miss 40.
    EXPECT_EQ(layer->progress.pendingScore, 0);
    EXPECT_EQ(layer->progress.score, 40);
}

TEST_F(TapScoreTest, InstantEffectsSettleTheStepInAFrame) {
    engine::Director::getInstance()->setInstantEffects(true);
    ASSERT_TRUE(board({"Y", "|", "RRR"}, {}, {}, 7));
    for (int col = 0; col < 3; ++col) at(0, col)->setColorIndex(4);
    ASSERT_TRUE(tap(0, 0));
    // Ends as soon as nothing explodes and no points are pending, with six frames as the most it
    // allows; a slower step fails the checks after it.
    for (int frame = 0; frame < 6 && (layer->effects.explosions > 0 || layer->progress.pendingScore > 0); ++frame)
        runFrames(1);
    EXPECT_EQ(layer->effects.explosions, 0);
    EXPECT_EQ(layer->progress.pendingScore, 0);
    // Each layer is scored by its own size: three reds at 15, then the bridge and the yellow bird
    // as layers of one at 5 each, 55 in all.
    EXPECT_EQ(layer->progress.score, 3 * 15 + 5 + 5);
    EXPECT_TRUE(layer->turn.stepResolved);
}

}  // namespace
