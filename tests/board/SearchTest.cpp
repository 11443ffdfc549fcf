// Group search over built boards: touch acceptance, colour matching, bridge
// crossing with depths and sub-groups, the census and solvability.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "BoardPicture.h"
#include "LevelHarness.h"
#include "fx/StarSprite.h"

namespace {

using boardtest::levelJson;

// Builds small boards from rows of letters, runs the level's group search and census on them, and
// compares the cells found with sets worked out by hand. The last string of a picture is row 0,
// and cells are named by the index row * 9 + col. A search leaves its results in layer->search,
// where depths, origins, bridges and combo counts are read afterwards, so each check has to follow
// the search it belongs to. The last test checks the census against groups gathered by one search
// per start on random boards.
class SearchTest : public boardtest::LevelHarness {
protected:
    // Null when the level could not be built. Otherwise the board has settled before a test
    // changes or searches it.
    GameLayer* board(const std::vector<std::string>& picture, const std::vector<std::string>& members = {}) {
        GameLayer* game = build(levelJson(picture, members));
        if (game) settle();
        return game;
    }
    StarSprite* at(int row, int col) { return layer->grids.board(row, col); }

    // Cell index to depth after a search from (row, col).
    std::map<int, int> search(int row, int col, bool plainOnly = false) {
        StarSprite* start = at(row, col);
        // The reset comes before every search and takes the same start, since the results gather
        // in layer->search rather than being returned.
        layer->resetSearch(start);
        layer->getNeighbors(start, start, plainOnly);
        return depths();
    }
    std::map<int, int> depths() const {
        std::map<int, int> result;
        for (int index : layer->search.neighbors.keys()) result[index] = layer->search.neighbors.at(index);
        return result;
    }
    // Copies into an ordered set, so that a comparison with a literal set does not depend on the
    // order in which cells were added.
    static std::set<int> members(const CellSet& set) { return {set.begin(), set.end()}; }
};

// Nine columns to a row, so the cell above (0, 2) is 1 * 9 + 2 = 11.
constexpr int cellIndex(int row, int col) { return row * 9 + col; }

TEST_F(SearchTest, GroupsMatchTheOriginsColour) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<std::pair<int, int>> rainbows;  // cells turned into rainbow birds
        std::pair<int, int> start;
        std::map<int, int> expected;
    };
    // Each cell is matched with the colour of the origin, not of the cell it was reached from.
    // Red, rainbow, blue therefore stops at the rainbow, while red, rainbow, red takes all three
    // cells. No bridge is crossed, so every depth is 0.
    const std::vector<Case> cases = {
        {"lone bird", {"RGR"}, {}, {0, 1}, {{1, 0}}},
        {"connected group", {"GRx", "RRG"}, {}, {0, 0}, {{0, 0}, {1, 0}, {10, 0}}},
        {"rainbow joins red but does not link blue", {"RRB"}, {{0, 1}}, {0, 0}, {{0, 0}, {1, 0}}},
        {"rainbow passes the group on", {"RGR"}, {{0, 1}}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"caged bird belongs to its group", {"YcY"}, {}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"snow and eggs stop a group", {"YsYeY"}, {}, {0, 0}, {{0, 0}}},
        {"diagonals do not connect", {"xY", "Yx"}, {}, {0, 0}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {"\"rate\": [1, 0, 0, 0, 0]"}));
        for (const auto& [row, col] : c.rainbows) at(row, col)->setColorIndex(ColorIndex::Rainbow);
        EXPECT_EQ(search(c.start.first, c.start.second), c.expected);
        // Without a bridge there is a single group, and each of its cells names the start as its
        // origin.
        for (const auto& [index, depth] : c.expected) {
            EXPECT_EQ(layer->search.originOf.at(index), cellIndex(c.start.first, c.start.second));
        }
    }
}

TEST_F(SearchTest, BridgesCarryTheTapAcrossAndRaiseTheDepth) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        bool plainOnly;
        std::map<int, int> expected;
    };
    // Stepping onto a bridge adds one to the depth and stepping off it adds another, so red,
    // bridge, green reads 0, 1, 2, and the rest of the green group stays at 2. A vertical bridge
    // is not entered sideways from a bird but is from another bridge, which gives 0, 1, 2 and then
    // 3 for the bird above it.
    const std::vector<Case> cases = {
        {"red, bridge, green group beyond", {"xxG", "R-G"}, false, {{0, 0}, {1, 1}, {2, 2}, {11, 2}}},
        {"plainOnly records the bridge only", {"xxG", "R-G"}, true, {{0, 0}, {1, 1}}},
        {"vertical bridge beside a bird is not entered", {"R|R"}, false, {{0, 0}}},
        {"vertical bridge beside a horizontal one is entered", {"xxB", "R-|"}, false,
         {{0, 0}, {1, 1}, {2, 2}, {11, 3}}},
        {"vertical bridge beside a four-way one is entered", {"xxB", "R+|"}, false, {{0, 0}, {1, 1}, {2, 2}, {11, 3}}},
        {"bridge tapped itself", {"G-R"}, false, {{0, 1}, {1, 0}, {2, 1}}},
        {"chain of bridges", {"R-B-Y"}, false, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture));
        // The start cell is chosen by the case's name. Renaming that case would make it search
        // from column 0 and miss the bridge at column 1.
        const bool startsOnBridge = std::string(c.name) == "bridge tapped itself";
        EXPECT_EQ(search(0, startsOnBridge ? 1 : 0, c.plainOnly), c.expected);
    }
}

TEST_F(SearchTest, SubGroupsRememberTheirOriginsAndBridges) {
    ASSERT_TRUE(board({"xxG", "R-G"}));
    // Run for what it leaves in layer->search; the depths it returns are covered by the bridge
    // cases above.
    search(0, 0);
    const int red = 0, bridge = 1, green = 2, greenAbove = 11;
    EXPECT_EQ(members(layer->search.neighborhoods.at(red)), (std::set<int>{red}));
    EXPECT_EQ(members(layer->search.neighborhoods.at(bridge)), (std::set<int>{bridge}));
    // A group beyond a bridge is filed under the cell where it was entered, here 2, and its other
    // cells name that cell as their origin.
    EXPECT_EQ(members(layer->search.neighborhoods.at(green)), (std::set<int>{green, greenAbove}));
    EXPECT_EQ(layer->search.originOf.at(greenAbove), green);
    EXPECT_EQ(layer->search.originOf.at(bridge), bridge);
    EXPECT_EQ(layer->search.bridgeOfOrigin.at(green), bridge);
    EXPECT_EQ(members(layer->search.bridgeTargets.at(bridge)), (std::set<int>{green}));
    // The counts are worked out from the finished search, so this call has to come before they are
    // read. Each entry is the number of cells at that depth: one at 0, one at 1, and the two
    // greens at 2.
    layer->updateComboCnt();
    EXPECT_EQ(layer->search.comboCnt.size(), 3);
    EXPECT_EQ(layer->search.comboCnt.at(0), 1);
    EXPECT_EQ(layer->search.comboCnt.at(1), 1);
    EXPECT_EQ(layer->search.comboCnt.at(2), 2);
}

TEST_F(SearchTest, ACheaperCrossingDissolvesTheDearerSubGroup) {
    // Going right first, the yellow row is reached over two bridges (depth 4)
    // and the left vertical bridge from above (depth 5); going up from red then
    // reaches both with one bridge, and the yellow row becomes a sub-group of (2,0).
    ASSERT_TRUE(board({
        "YYY",
        "|x|",
        "R-G",
    }));
    const int red = 0, horizontal = 1, green = 2, leftBridge = 9, rightBridge = 11;
    const int y0 = cellIndex(2, 0), y1 = cellIndex(2, 1), y2 = cellIndex(2, 2);
    // The way right costs 0, 1, 2, 3 and then 4 for the yellow row, the way up 0, 1 and then 2, so
    // the row ends at 2. The right bridge keeps its 3, as coming down to it from the yellow row
    // would cost 2 + 1 as well.
    EXPECT_EQ(search(0, 0), (std::map<int, int>{{red, 0}, {horizontal, 1}, {green, 2}, {leftBridge, 1},
                                                {rightBridge, 3}, {y0, 2}, {y1, 2}, {y2, 2}}));
    // The way right enters the yellow row at its right end, so the dissolved sub-group was filed
    // under y2. Its cells now belong to y0, above the left bridge.
    EXPECT_FALSE(layer->search.neighborhoods.contains(y2)) << "the dearer sub-group is gone";
    EXPECT_EQ(members(layer->search.neighborhoods.at(y0)), (std::set<int>{y0, y1, y2}));
    EXPECT_EQ(layer->search.originOf.at(y2), y0);
    // The right bridge keeps its entry but no longer leads to a sub-group; a target left here
    // would name an origin that has no neighbourhood.
    EXPECT_TRUE(layer->search.bridgeTargets.at(rightBridge).empty());
    EXPECT_EQ(members(layer->search.bridgeTargets.at(leftBridge)), (std::set<int>{y0}));
    EXPECT_EQ(layer->search.bridgeOfOrigin.at(y0), leftBridge);
    layer->updateComboCnt();
    // Depth 1 holds the horizontal and the left bridge, depth 2 the green bird and three yellows,
    // depth 3 the right bridge.
    EXPECT_EQ(layer->search.comboCnt.at(1), 2);
    EXPECT_EQ(layer->search.comboCnt.at(2), 4);
    EXPECT_EQ(layer->search.comboCnt.at(3), 1);
}

TEST_F(SearchTest, TouchAcceptance) {
    ASSERT_TRUE(board({"Yck.Y"}, {"\"rate\": [1, 0, 0, 0, 0]"}));
    const auto centre = [&](int col) { return layer->positionOfItem(0, col); };
    struct Case {
        const char* name;
        engine::Vec2 point;
        bool strict;
        StarSprite* expected;
    };
    // Half a cell's width from a centre lands exactly on the edge between two neighbours, which
    // the last cases depend on.
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    // The strict flag is what a plain tap uses, and without it a caged bird may be a target too.
    // On the edge between columns 1 and 2 the caged cell is met first and refuses. The crowned
    // bird at column 2 would accept, but it is not asked.
    const std::vector<Case> cases = {
        {"plain bird", centre(0), true, at(0, 0)},
        {"caged bird refused", centre(1), true, nullptr},
        {"caged bird taken by a prop", centre(1), false, at(0, 1)},
        {"crowned bird accepted", centre(2), true, at(0, 2)},
        {"empty cell is no target", centre(3), true, nullptr},
        {"off the board", centre(0) + engine::Vec2(0, 2 * w), true, nullptr},
        {"shared edge goes to the first cell, and a refusal stops there", centre(1) + engine::Vec2(w / 2, 0), true,
         nullptr},
        {"edge of the last cell", centre(4) + engine::Vec2(w / 2, 0), true, at(0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layer->starAtPoint(c.point, c.strict), c.expected);
    }

    // Set only after the table has run, since it narrows every later touch. The cells at columns 0
    // and 1 were accepted above under the same strict flags and are now refused; only the
    // highlighted column 4 remains.
    layer->turn.tutorialStepsLeft = 1;
    layer->search.selectableHighlights.insert(cellIndex(0, 4));
    EXPECT_EQ(layer->starAtPoint(centre(0), true), nullptr) << "a tutorial step refuses cells it does not highlight";
    EXPECT_EQ(layer->starAtPoint(centre(4), true), at(0, 4));
    EXPECT_EQ(layer->starAtPoint(centre(1), false), nullptr) << "also for a prop's target";
}

TEST_F(SearchTest, CensusOrdersGroupsBySizeThenPosition) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int count;
        bool requireTappable;
        std::vector<std::set<int>> groups;  // the group each representative must come from, in order
    };
    // The count is an upper limit: asking for three on a board with two groups gives two. A bridge
    // is counted in each group beside it, so in the last case cell 2 makes the groups 4 and 3
    // cells large.
    const std::vector<Case> cases = {
        {"tie goes to the group met first from the bottom row", {"GGxx", "xxRR"}, 1, false, {{2, 3}}},
        {"larger group first", {"RxGGG"}, 3, false, {{2, 3, 4}, {0}}},
        {"two groups give two representatives", {"RRxBB"}, 3, false, {{0, 1}, {3, 4}}},
        {"lone cells fill free slots", {"RGB"}, 3, false, {{0}, {1}, {2}}},
        {"a fully caged group cannot be tapped", {"cccxYY"}, 1, true, {{4, 5}}},
        {"without the tap test it is the largest", {"cccxYY"}, 1, false, {{0, 1, 2}}},
        {"a bridge counts with every group it touches", {"RR-GGG"}, 2, false, {{2, 3, 4, 5}, {0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {"\"rate\": [1, 0, 0, 0, 0]"}));
        const std::vector<StarSprite*> picked = layer->getLargestNeighborhood(c.count, c.requireTappable);
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(picked.size(), c.groups.size());
        std::set<int> all;
        for (std::size_t i = 0; i < picked.size(); ++i) {
            // Any cell of the group will do as its representative; only the order of the groups is
            // fixed.
            EXPECT_EQ(c.groups[i].count(GameLayer::indexOf(picked[i])), 1u) << "representative " << i;
            all.insert(c.groups[i].begin(), c.groups[i].end());
        }
        // Despite its name the set holds the cells of all the groups picked, not just those of the
        // largest.
        EXPECT_EQ(members(layer->search.largestNeighborhoodStars), all);
    }
}

TEST_F(SearchTest, SolvableOnlyWithATappableGroupOfTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        bool solvable;
    };
    // Size alone is not enough. Two caged birds form a pair that no tap can start, whereas one
    // free bird beside a caged one can start it. A bridge next to a bird also makes up the two.
    const std::vector<Case> cases = {
        {"a pair", {"GRR"}, true},
        {"no pair", {"GR", "RG"}, false},
        {"a pair behind a cage and a bird", {"cY"}, true},
        {"only caged pairs", {"cc"}, false},
        {"nothing selectable", {"ss", "ee"}, false},
        {"a bird beside a bridge", {"R-G"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {"\"rate\": [1, 0, 0, 0, 0]"}));
        EXPECT_EQ(layer->checkSolvable(), c.solvable);
    }
}

// A tap on a group that keeps all its members (thresholds, cages one hit does
// not break) is refused, so such groups leave the board dead.
TEST_F(SearchTest, GroupsThatKeepAllTheirBirdsDoNotMakeABoardSolvable) {
    struct Case {
        const char* name;
        int leftThreshold;
        int rightThreshold;
        int rightCage;  // the cage's hit points over the right bird, 0 for none
        bool solvable;
    };
    // The pair never has more than two birds, so a threshold of 3 keeps a bird in place. Beside
    // such a bird a cage of two hits holds out against one tap and nothing gives way, while a cage
    // of one hit breaks and makes the tap count.
    const Case cases[] = {
        {"both birds need a group of three", 3, 3, 0, false},
        {"one bird clears in a pair", 3, 2, 0, true},
        {"no thresholds", 1, 1, 0, true},
        {"a bird that needs three beside a bird in a cage of two hits", 3, 1, 2, false},
        {"a bird that needs three beside a bird in a cage of one hit", 3, 1, 1, true},
        {"a pair, one bird in a cage of two hits", 1, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board({"GRR"}, {"\"rate\": [1, 0, 0, 0, 0]"}));
        // The green bird at column 0 is only filler; the pair under test stands at columns 1 and
        // 2.
        at(0, 1)->setExplodeThreshold(c.leftThreshold);
        at(0, 2)->setExplodeThreshold(c.rightThreshold);
        // With 0 the overlay is left as it was built and the right bird stays uncovered.
        if (c.rightCage > 0) {
            layer->grids.overlay(0, 2)->transformStar(StarType::Cage, {1, 0, 0, 0, 0}, {});
            layer->grids.overlay(0, 2)->setHitPoints(c.rightCage);
        }
        EXPECT_EQ(layer->checkSolvable(), c.solvable);
    }
}

TEST_F(SearchTest, TheCensusSeesEveryChangeOfACellSinceTheLastOne) {
    // The census is kept between calls while the board stays the same; each
    // change below must reach the next call.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::function<void(GameLayer&)> change;
        std::size_t groups;     // the groups afterwards
        std::set<int> largest;  // the largest of them
        bool solvable;
    };
    // Groups may share cells. With the middle bird of RRR at no hit points, a start at 0 finds
    // only {0}, as that bird will not join. A start at 1 then takes in both neighbours, which
    // makes two groups with {0, 1, 2} as the largest. Where sizes tie, as after the snow, the
    // lower index comes first.
    const std::vector<Case> cases = {
        {"a bird takes the colour of its neighbours",
         {"RRG"},
         [](GameLayer& l) { l.grids.board(0, 2)->setColorIndex(ColorIndex::Red); },
         1,
         {0, 1, 2},
         true},
        {"a bird turns into snow",
         {"RRG"},
         [](GameLayer& l) {
             l.grids.board(0, 1)->transformStar(StarType::SnowBlock, {1, 0, 0, 0, 0}, {});
         },
         2,
         {0},
         false},
        {"a bird without hit points joins only the group it starts",
         {"RRR"},
         [](GameLayer& l) { l.grids.board(0, 1)->setHitPoints(0); },
         2,
         {0, 1, 2},
         true},
        {"a bird can no longer be selected",
         {"RRG"},
         [](GameLayer& l) { l.grids.board(0, 0)->setIsSelectable(false); },
         2,
         {1},
         false},
        {"cages close over the pair",
         {"RRG"},
         [](GameLayer& l) {
             // The cages do not split the pair: it still counts as the largest group when no tap
             // test is asked for, but no tap can start it.
             for (int col : {0, 1}) l.grids.overlay(0, col)->transformStar(StarType::Cage, {1, 0, 0, 0, 0}, {});
         },
         2,
         {0, 1},
         false},
        {"both birds of the pair need a group of three",
         {"RRG"},
         [](GameLayer& l) {
             for (int col : {0, 1}) l.grids.board(0, col)->setExplodeThreshold(3);
         },
         2,
         {0, 1},
         false},
        {"a cage of one hit becomes one of two beside a bird that needs three",
         {"RRG"},
         [](GameLayer& l) {
             // The left bird needs three and the pair has only two, so everything depends on the
             // cage beside it, and its two hits outlast one tap.
             l.grids.board(0, 0)->setExplodeThreshold(3);
             l.grids.overlay(0, 1)->transformStar(StarType::Cage, {1, 0, 0, 0, 0}, {});
             l.grids.overlay(0, 1)->setHitPoints(2);
         },
         2,
         {0, 1},
         false},
        {"cells swap places",
         {"RRG", "GxR"},
         [](GameLayer& l) { l.exchangeStars(l.grids.board(0, 2), l.grids.board(1, 2)); },
         3,
         {9, 10, 11},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture));
        // Makes the level take a census before the change. Without this call the first census
        // would already see the changed board, and a stale one could not be noticed. Each picture
        // must therefore start out solvable.
        ASSERT_TRUE(layer->checkSolvable());
        c.change(*layer);
        // A board has 81 cells and each starts at most one group, so asking for 81 cuts nothing
        // off.
        EXPECT_EQ(layer->getLargestNeighborhood(81, false).size(), c.groups);
        // Asked again for one group, because the call before left the cells of all the groups in
        // the set.
        layer->getLargestNeighborhood(1, false);
        EXPECT_EQ(members(layer->search.largestNeighborhoodStars), c.largest);
        EXPECT_EQ(layer->checkSolvable(), c.solvable);
    }
}

TEST_F(SearchTest, CensusGroupsAreThoseOfThePlainSearch) {
    // The census floods groups as cell sets; here every group is also found
    // the long way, one search per start, on boards of every kind of cell.
    ASSERT_TRUE(board(std::vector<std::string>(9, "*********")));
    const std::vector<int> rates = {1, 2, 3, 4, 5};
    // Normal stands four times among twelve entries, so about a third of the cells are plain birds
    // and groups do form.
    const std::vector<StarType> kinds = {
        StarType::Normal, StarType::Normal, StarType::Normal,           StarType::Normal,
        StarType::Rabbit, StarType::WoodBird, StarType::BridgeHorizontal, StarType::BridgeVertical,
        StarType::BridgeFourWay, StarType::SnowBlock, StarType::Egg,     StarType::Empty,
    };
    // The fixed seed draws the same choices on every run, so a failing trial can be repeated by
    // its number. The plain remainder in pick keeps them the same across standard libraries, which
    // a distribution object would not.
    std::mt19937 random(20261223);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Runs from 2 to 5 colours in turn; fewer colours make larger groups and more contact
        // between them.
        const int colours = 2 + trial % 4;
        for (int index = 0; index < 81; ++index) {
            StarSprite* cell = layer->grids.board[index];
            cell->transformStar(kinds[static_cast<std::size_t>(pick(static_cast<int>(kinds.size())))], rates, {});
            // Only cells whose kind carries one of the five colours are recoloured. About one in
            // twelve of those becomes a rainbow, which can belong to several groups.
            if (cell->getColorIndex() >= 0 && cell->getColorIndex() < 5) {
                cell->setColorIndex(pick(12) == 0 ? ColorIndex::Rainbow : pick(colours));
            }
            if (pick(20) == 0) cell->setHitPoints(0);
            // Empty is written as well as Cage, since the board is reused and a cage from the last
            // trial would otherwise stay.
            layer->grids.overlay[index]->transformStar(pick(6) == 0 ? StarType::Cage : StarType::Empty, rates, {});
        }

        struct Group {
            std::set<int> cells;
            bool tappable;
        };
        std::vector<Group> groups;
        std::set<int> visited;
        for (int index = 0; index < 81; ++index) {
            StarSprite* start = layer->grids.board[index];
            // A visited cell starts no further group but can still turn up in a later one, as
            // bridges and rainbows do.
            if (visited.count(index) || !start->getIsSelectable()) continue;
            layer->resetSearch(start);
            // plainOnly stops at the bridges it touches, which matches the census: a bridge counts
            // with its neighbours but does not join them into one group.
            layer->getNeighbors(start, start, true);
            Group group{members(layer->search.neighbors.keys()), false};
            for (int member : group.cells) {
                const StarSprite* cover = layer->grids.overlay[member];
                // One member with no cover, or with a cover that can itself be selected, is enough
                // to make the whole group tappable.
                group.tappable = group.tappable || cover->getStarType() == StarType::Empty || cover->getIsSelectable();
            }
            visited.insert(group.cells.begin(), group.cells.end());
            groups.push_back(group);
        }
        // All six calls work on the same board, so the answers must also hold when the flag or the
        // count changes between them.
        for (bool tappable : {false, true}) {
            for (int count : {1, 3, 81}) {
                std::vector<const Group*> ranked;
                for (const Group& group : groups) {
                    if (tappable && !group.tappable) continue;
                    // Inserts before the first strictly smaller group, so equal sizes keep the
                    // order they were found in: sizes 3, 5, 3 become 5, the first 3, the second 3.
                    auto slot = std::find_if(ranked.begin(), ranked.end(),
                                             [&](const Group* g) { return g->cells.size() < group.cells.size(); });
                    // The pointers stay valid because groups is complete by now and no longer
                    // grows.
                    ranked.insert(slot, &group);
                }
                if (static_cast<int>(ranked.size()) > count) ranked.resize(static_cast<std::size_t>(count));
                const std::vector<StarSprite*> picked = layer->getLargestNeighborhood(count, tappable);
                ASSERT_EQ(picked.size(), ranked.size());
                std::set<int> expected;
                for (std::size_t i = 0; i < ranked.size(); ++i) {
                    EXPECT_EQ(ranked[i]->cells.count(GameLayer::indexOf(picked[i])), 1u);
                    expected.insert(ranked[i]->cells.begin(), ranked[i]->cells.end());
                }
                EXPECT_EQ(members(layer->search.largestNeighborhoodStars), expected);
            }
        }
    }
}

}  // namespace
