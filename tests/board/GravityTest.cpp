// Gravity and refill: the routes cells fall along, glue, new birds at spawn
// cells, eggs falling out, ice birds leaving snow, and column closing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "BoardPicture.h"
#include "GravityTestBoard.h"
#include "board/StarBehaviorManager.h"
#include "core/Random.h"

namespace {

using boardtest::levelJson;

// A spawner over a column of holes: no bird is ever made, but the level is
// not in column-closing mode, so cells may slide diagonally.
const std::string diagonalsOn = R"("Spawner": [false, false, false, false, false, false, false, false, true])";
// Makes only the first column a spawner. Having one at all also takes the level out of
// column-closing mode.
const std::string spawnerColumn0 = R"("Spawner": [true])";

// '*' in an expected picture stands for a bird of any colour.
void expectPicture(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // The sizes are fatal checks because the loops index both pictures with the same line and
    // column. A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t line = 0; line < actual.size(); ++line) {
        ASSERT_EQ(actual[line].size(), expected[line].size());
        for (std::size_t col = 0; col < actual[line].size(); ++col) {
            const char want = expected[line][col];
            const char got = actual[line][col];
            // The bird's colour is random, but it must still be a bird: an empty cell or a block
            // in this place fails.
            if (want == '*') {
                EXPECT_NE(std::string("YGBPR").find(got), std::string::npos) << "line " << line << " col " << col;
            } else {
                EXPECT_EQ(got, want) << "line " << line << " col " << col;
            }
        }
    }
}

// The turn driver is stopped, so nothing refills or closes by itself. A test calls the rule,
// checks what the grid holds at once, and then steps frames to see the cells arrive.
class GravityTest : public boardtest::StoppedLevel {};

// Pictures are written top row first. The members are extra JSON for the level, mostly the spawner
// list that decides whether diagonal slides are allowed, and only the picture after the refill may
// contain '*'.
struct RouteCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> members;
    std::vector<std::string> after;
};

TEST_F(GravityTest, RefillMovesCellsAlongTheCheapestRoutes) {
    // In the last case the Y falls two rows, from row 8 to row 6. The hole it leaves in row 7 is
    // filled by the G sliding over from column 1, whose spawner then makes a new bird. The top of
    // column 0 stays empty, since it has no spawner and nothing lies above it.
    const std::vector<RouteCase> cases = {
        {"straight down beats a diagonal slide", {"BR", ".G"}, {diagonalsOn}, {".R", "BG"}},
        {"a fixed block is passed diagonally", {"sR", ".G"}, {diagonalsOn}, {"s.", "RG"}},
        {"column-closing levels never slide diagonally", {"sR", ".G"}, {}, {"sR", ".G"}},
        {"a whole column falls together", {"Y", "G", ".", "."}, {}, {".", ".", "Y", "G"}},
        {"birds fall through grass", {"Y", "t", "."}, {}, {".", "t", "Y"}},
        {"a hole under a hole of the level stays empty", {"x", "."}, {diagonalsOn}, {"x", "."}},
        {"a spawn cell fills its column and slides into the next", {"..", "Y."}, {spawnerColumn0}, {"*.", "Y*"}},
        {"a top cell that fell is no source any more",
         {"YG", ".B", ".B", "BB", "BB", "BB", "BB", "BB", "BB"},
         {R"("Spawner": [false, true])"},
         {".*", "GB", "YB", "BB", "BB", "BB", "BB", "BB", "BB"}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameLayer* game = start(levelJson(c.before, c.members));
        ASSERT_TRUE(game);
        // Set by hand, as the turn flow is stopped, to show that the refill itself clears the
        // request.
        game->turn.refillPending = true;
        game->refillStars();
        EXPECT_FALSE(game->turn.refillPending);
        runUntilStill();
        expectPicture(picture(static_cast<int>(c.before.size()), static_cast<int>(c.before[0].size())), c.after);
        expectPlacesAgree();
        // The picture shows only the grid, so this checks that the sprites came to rest on their
        // places too, over all 81 cells: index 13 is row 1, column 4.
        for (int index = 0; index < 81; ++index) {
            EXPECT_EQ(game->grids.board[index]->getPosition(), game->positionOfItem(index / 9, index % 9));
        }
    }
}

// The layer keeps its route tables between refills: a second refill must route by the board it finds.
TEST_F(GravityTest, ASecondRefillRoutesByTheBoardAsItIsThen) {
    GameLayer* game = start(levelJson({"sR", ".G"}, {diagonalsOn}));
    ASSERT_TRUE(game);
    game->refillStars();
    runUntilStill();
    expectPicture(picture(2, 2), {"s.", "RG"});
    // Empties the cell that the first refill filled and puts a new bird where the R had come from.
    // The board is again a hole beside a snow block's column, and the new bird, of unknown colour,
    // must slide into it.
    game->grids.board(0, 0)->transformStar(StarType::Empty, game->levelManager->getDroprates(), {});
    game->grids.board(1, 1)->transformStar(StarType::Normal, game->levelManager->getDroprates(), {});
    game->refillStars();
    runUntilStill();
    expectPicture(picture(2, 2), {"s.", "*G"});
    expectPlacesAgree();
}

// Instant effects are off, because the test measures the motion itself frame by frame.
TEST_F(GravityTest, AFallRunsAtFullSpeedAndEndsInTheLandingBounce) {
    GameLayer* game = start(levelJson({"Y", ".", "."}), false);
    ASSERT_TRUE(game);
    StarSprite* bird = game->grids.board(2, 0);
    const engine::Vec2 from = game->positionOfItem(2, 0);
    const engine::Vec2 to = game->positionOfItem(0, 0);
    // The speed scales with the window: 1200 units a second at a height of 1280, which is 20 units
    // a frame.
    const float speed = game->scene.winSize.height * 1200 / 1280;
    const float fall = from.distance(to) / speed;
    game->refillStars();
    // The grid is changed at once by the refill, while the sprite still has its whole way to go.
    ASSERT_EQ(game->grids.board(0, 0), bird);

    // Sampled every frame of 1/60 s: straight down at full speed, then the
    // bounce's three scale steps of 0.11 s, then still.
    const float s = bird->getOriginalScale();
    // The scale at the end of each step: wide and flat, narrow and tall, then back to the
    // original.
    const std::vector<engine::Vec2> bounce = {{s * 1.1f, s * 0.82f}, {s * 0.82f, s * 1.1f}, {s, s}};
    for (int frame = 1; frame <= 60; ++frame) {
        runFrames(1);
        const float t = static_cast<float>(frame) / 60;
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Until the fall time is over the height must drop linearly, with no easing, and the bird
        // counts as moving.
        if (t < fall) {
            EXPECT_NEAR(bird->getPositionY(), from.y - speed * t, 0.01f);
            EXPECT_EQ(game->effects.movingStars, 1);
            continue;
        }
        EXPECT_EQ(bird->getPosition(), to);
        // The bird stops counting as moving when it lands, so the bounce does not hold up whatever
        // waits for this counter.
        EXPECT_EQ(game->effects.movingStars, 0);
        const float since = t - fall;
        // The bounce step reached so far: 0.25 s after landing gives 0.25 / 0.11 = 2.27, so step
        // 2. From 0.33 s on the index is past the list and the scale must be exactly the original.
        const auto step = static_cast<std::size_t>(since / 0.11f);
        if (step >= bounce.size()) {
            EXPECT_EQ(bird->getScaleX(), s);
            EXPECT_EQ(bird->getScaleY(), s);
            continue;
        }
        // Within a step the scale runs from the last step's end to this one's.
        const engine::Vec2 start = step == 0 ? engine::Vec2{s, s} : bounce[step - 1];
        // The part of the current step that has passed. At 0.25 s it is (0.25 - 0.22) / 0.11 =
        // 0.27, so the width is 0.82 + 0.18 * 0.27 = 0.87 of the original.
        const float share = (since - 0.11f * static_cast<float>(step)) / 0.11f;
        EXPECT_NEAR(bird->getScaleX(), start.x + (bounce[step].x - start.x) * share, 0.01f);
        EXPECT_NEAR(bird->getScaleY(), start.y + (bounce[step].y - start.y) * share, 0.01f);
    }
}

TEST_F(GravityTest, TheCoinPicksTheSideWhenBothDiagonalsCostTheSame) {
    // The hole under the snow block can be filled from the left or the right.
    std::set<std::string> outcomes;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        // Seeded before the level is built, so that random draws made during the build repeat as
        // well and each seed has one fixed outcome.
        Utils::seedRandState(seed);
        ASSERT_TRUE(start(levelJson({"YsR", "G.B"}, {diagonalsOn})));
        layer->refillStars();
        runUntilStill();
        const auto after = picture(2, 3);
        EXPECT_TRUE(after == (std::vector<std::string>{".sR", "GYB"}) || after == (std::vector<std::string>{"Ys.", "GRB"}))
            << after[0] << "/" << after[1];
        // The bottom line is enough to tell the sides apart: GYB when the left bird slid in, GRB
        // when the right one did. A choice fixed to one side would leave a single entry.
        outcomes.insert(after[1]);
    }
    EXPECT_EQ(outcomes.size(), 2u) << "both sides win under some seed";
}

// Index 9 is row 1, column 0, so the glue lies halfway down a fall of two rows. The grid places
// are checked right after the refill, and the crawl and the release afterwards.
TEST_F(GravityTest, GlueCatchesAFallingBirdForTheRestOfTheStep) {
    GameLayer* game = start(levelJson({"Y", ".", "."}, {}, {{9, "n,g"}}), false);
    ASSERT_TRUE(game);
    StarSprite* bird = game->grids.board(2, 0);
    game->refillStars();
    EXPECT_EQ(game->grids.board(1, 0), bird) << "caught on the glue, one row down";
    EXPECT_EQ(game->grids.gluedStars(1, 0), bird);
    // Being held is expressed by this flag: a bird that is not droppable is passed over by the
    // next refill, although the cell under it is free.
    EXPECT_FALSE(bird->getIsDroppable());
    EXPECT_EQ(game->grids.board(0, 0)->getStarType(), StarType::Empty);

    // The segment onto the glue is crawled at the slow speed all the way.
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    // One row is one cell width, crawled at a tenth of the full speed. With a width of 72 and a
    // height of 1280 that is 72 / 120 = 0.6 s, or 36 frames.
    const float slowSeconds = w / (game->scene.winSize.height * 120 / 1280);
    runFrames(static_cast<int>(slowSeconds * 60 * 0.9f));
    EXPECT_EQ(game->effects.movingStars, 1) << "still crawling";
    // Checks on both sides of the arrival: 90 percent of the time first, then 20 percent more and
    // two frames for rounding. For 36 frames that is 32, then 9, so 41 in all.
    runFrames(static_cast<int>(slowSeconds * 60 * 0.2f) + 2);
    EXPECT_EQ(game->effects.movingStars, 0);

    game->refillStars();
    runUntilStill();
    EXPECT_EQ(game->grids.board(1, 0), bird) << "a second refill in the same step leaves it held";

    // Releasing only makes the bird droppable again. It moves when the refill after it finds the
    // free cell below.
    game->unglueStars();
    EXPECT_TRUE(bird->getIsDroppable());
    EXPECT_EQ(game->grids.gluedStars(1, 0), nullptr);
    game->refillStars();
    runUntilStill();
    EXPECT_EQ(game->grids.board(0, 0), bird) << "released when the next step begins";
}

// Guards the release against turning every glued cell into one that falls: the snow block leaves
// the glue list but must stay not droppable, or the refill would drop it into the hole.
TEST_F(GravityTest, ReleasedGlueLeavesABlockThatNeverFallsInPlace) {
    // A snow block laid on glue at set-up, over a hole.
    GameLayer* game = start(levelJson({"s", "."}, {}, {{9, "c,g"}}));
    ASSERT_TRUE(game);
    ASSERT_EQ(game->grids.gluedStars(1, 0), game->grids.board(1, 0));
    game->unglueStars();
    EXPECT_EQ(game->grids.gluedStars(1, 0), nullptr);
    EXPECT_FALSE(game->grids.board(1, 0)->getIsDroppable());
    game->refillStars();
    runUntilStill();
    EXPECT_EQ(picture(2, 1), (std::vector<std::string>{"s", "."}));
}

// Instant effects are off because the delays are what is tested. The new birds take their grid
// places at once but stay hidden until their turn.
TEST_F(GravityTest, NewBirdsInOneColumnEnterOneAfterAnother) {
    // Two holes under the spawn cell of column 0 and one in column 1's spawn cell.
    GameLayer* game = start(levelJson({"..", "..", "YB"}, {R"("Spawner": [true, true])"}), false);
    ASSERT_TRUE(game);
    game->refillStars();
    // Counts the new birds per column, two each in columns 0 and 1.
    EXPECT_EQ(game->grids.refillColumnData, (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0, 0}));
    for (int row = 1; row <= 2; ++row) {
        for (int col = 0; col <= 1; ++col) ASSERT_EQ(game->grids.board(row, col)->getStarType(), StarType::Normal);
    }
    // The lower cell belongs to the bird that enters first, so the one in row 2 appears after it.
    StarSprite* first = game->grids.board(1, 0);
    StarSprite* second = game->grids.board(2, 0);
    EXPECT_FALSE(first->isVisible());
    runFrames(9);  // 0.15 s
    EXPECT_FALSE(first->isVisible()) << "the first new bird waits 0.17 s";
    runFrames(3);  // 0.2 s
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible()) << "the second waits 0.34 s";
    runFrames(9);  // 0.35 s
    EXPECT_TRUE(second->isVisible());
    runUntilStill();
    expectPlacesAgree();
}

// The egg starts in row 2 with a free cell below it and a hole of the level in row 0, so nothing
// on the board can stop it.
TEST_F(GravityTest, AnEggOverTheBottomEdgeFallsOutAndScores) {
    // The column's lowest board cell lies over a hole of the level.
    GameLayer* game = start(levelJson({"e", ".", "x"}, {R"("Goal": {"egg": 2})"}));
    ASSERT_TRUE(game);
    game->refillStars();
    // Checked before any frame runs, which shows that the record is made by the refill and not
    // when the egg leaves.
    EXPECT_EQ(game->behaviorManager->getEggDropSteps(), (std::deque<int>{0})) << "recorded as it starts to fall";
    runUntilStill();
    EXPECT_EQ(game->grids.board(1, 0)->getStarType(), StarType::Empty);
    EXPECT_EQ(game->grids.board(2, 0)->getStarType(), StarType::Empty);
    EXPECT_EQ(game->progress.score, 100);
    EXPECT_EQ(game->progress.goalsRemaining[GoalType::Egg], 1);
    EXPECT_TRUE(game->turn.refillPending) << "its place is refilled next";
}

// The counterpart of the test before: the bird in row 0 stops the egg in row 1, and a fall that
// ends on the board is not recorded as an egg drop.
TEST_F(GravityTest, AnEggThatLandsOnABirdStays) {
    GameLayer* game = start(levelJson({"e", ".", "Y"}));
    ASSERT_TRUE(game);
    game->refillStars();
    runUntilStill();
    EXPECT_EQ(picture(3, 1), (std::vector<std::string>{".", "e", "Y"}));
    EXPECT_TRUE(game->behaviorManager->getEggDropSteps().empty());
}

// Index 36 is row 4, column 0, so the ice bird replaces the hole at the top of the picture. It
// falls to row 1, above the Y, and leaves snow with two hit points in rows 4, 3 and 2.
TEST_F(GravityTest, AnIceBirdLeavesSnowInEveryCellItLeaves) {
    GameLayer* game = start(levelJson({"x", ".", ".", ".", "Y"}, {}, {{36, "ib2"}}));
    ASSERT_TRUE(game);
    game->refillStars();
    runUntilStill();
    EXPECT_EQ(picture(5, 1), (std::vector<std::string>{"s", "s", "s", "2", "Y"}));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(game->grids.board(row, 0)->getHitPoints(), 2);
        EXPECT_TRUE(game->grids.board(row, 0)->isVisible());
    }
}

// There are no level members here, since a spawner would take the level out of column-closing
// mode.
struct ClosingCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

TEST_F(GravityTest, VacantColumnsCloseFromTheRight) {
    // In the first case column 2 is vacant, so the two columns to its right each move one place
    // left and the vacancy ends at the right edge. With grass, only the R moves: the B has the
    // grass itself beside it and stays.
    const std::vector<ClosingCase> cases = {
        {"the next columns move left in turn", {"YG.BR", "GB.RY", "BR.YG"}, {"YGBR.", "GBRY.", "BRYG."}},
        {"a column with a bird is not vacant", {"Y.B", "G.R"}, {"YB.", "GR."}},
        {"a hole of the level is never filled", {"Y.B", "GxR"}, {"YB.", "GxR"}},
        {"a bird never slides across a block", {"Y..", "G.s", "Y.B"}, {"Y..", "G.s", "YB."}},
        {"grass counts as vacant and stays put", {"YtB", "G.R"}, {"YtB", "GR."}},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameLayer* game = start(levelJson(c.before));
        ASSERT_TRUE(game);
        // Makes sure the level really is in column-closing mode before the rule is called
        // directly.
        ASSERT_EQ(game->grids.boardMode, 1);
        game->fillVacantCols();
        runUntilStill();
        EXPECT_EQ(picture(static_cast<int>(c.before.size()), static_cast<int>(c.before[0].size())), c.after);
        expectPlacesAgree();
    }
}

TEST_F(GravityTest, ColumnClosingReportsMovingCells) {
    GameLayer* game = start(levelJson({"Y.B"}), false);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->fillVacantCols());
    EXPECT_EQ(game->effects.movingStars, 1);
    runUntilStill();
    // The board is now YB with a vacant column at its right. That does not count as work, so a
    // caller repeating the step until it returns false comes to an end.
    EXPECT_FALSE(game->fillVacantCols()) << "nothing left to close";
}

// In column 0 the Y in row 2 is found across the hole in row 1. Column 1 has only holes above row
// 0, and nothing lies over the topmost bird. Row 8 is the last row, so there the search has no
// rows to look at.
TEST_F(GravityTest, HasStarAboveLooksPastHolesOfTheLevel) {
    GameLayer* game = start(levelJson({"Yx", "xx", "YY"}));
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->hasStarAbove(0, 0));
    EXPECT_FALSE(game->hasStarAbove(0, 1));
    EXPECT_FALSE(game->hasStarAbove(2, 0));
    EXPECT_FALSE(game->hasStarAbove(8, 3));
}

}  // namespace
