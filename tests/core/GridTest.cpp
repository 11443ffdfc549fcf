/*
 * Fixes the storage rules of Grid2D that other code can build on: a cell's flat index is row *
 * width + column, cells start with a defined value, copies share nothing, and iteration follows
 * the flat index.
 */
#include "core/Enums.h"
#include "core/Grid2D.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(GridTest, RowMajorWithRowZeroAtTheBottom) {
    Grid2D<int> grid(BoardWidth, BoardHeight);
    // Each cell stores its own flat index, so reading by row and column shows the mapping: row 2,
    // column 3 is 2 * 9 + 3 = 21.
    for (int i = 0; i < grid.size(); ++i) grid[i] = i;
    struct Case {
        int row, col, index;
    } cases[] = {{0, 0, 0}, {0, 8, 8}, {1, 0, 9}, {2, 3, 21}, {8, 0, 72}, {8, 8, 80}};
    for (const auto& c : cases) EXPECT_EQ(grid(c.row, c.col), c.index) << c.row << "," << c.col;
    EXPECT_EQ(grid.size(), 81);

    // A square board can't tell width from height. Here (1, 3) is 1 * 4 + 3 = 7; with the height
    // as row length it would be 5.
    Grid2D<int> wide(4, 2);
    wide(1, 3) = 7;
    EXPECT_EQ(wide[7], 7);  // width, not height, is the row length
    EXPECT_TRUE(wide.contains(1, 3));
    EXPECT_FALSE(wide.contains(2, 0));
    EXPECT_FALSE(wide.contains(0, 4));
    EXPECT_FALSE(wide.contains(-1, 0));
    EXPECT_FALSE(wide.contains(0, -1));
}

TEST(GridTest, ElementsStartValueInitialisedOrFilled) {
    Grid2D<int> ints(9, 9);
    Grid2D<int*> pointers(9, 9);
    Grid2D<std::vector<int>> lists(9, 9);
    Grid2D<StarType> filled(9, 9, StarType::Normal);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(ints[i], 0);
        EXPECT_EQ(pointers[i], nullptr);
        EXPECT_TRUE(lists[i].empty());
        EXPECT_EQ(filled[i], StarType::Normal);
    }
}

TEST(GridTest, CopiesAreDeep) {
    Grid2D<std::vector<std::pair<int, int>>> original(9, 9);
    original(3, 4) = {{1, 2}};
    // The elements are vectors, so a copy that shared storage would let the push_back below reach
    // the original's cell.
    auto copy = original;
    copy(3, 4).push_back({5, 6});
    copy(0, 0) = {{9, 9}};
    EXPECT_EQ(original(3, 4).size(), 1u);
    EXPECT_TRUE(original(0, 0).empty());
    EXPECT_NE(copy, original);

    Grid2D<int> assigned(1, 1);
    Grid2D<int> source(9, 9, 3);
    // Assignment also takes over the dimensions: the 1 by 1 grid becomes 9 wide.
    assigned = source;
    source(0, 0) = 4;
    EXPECT_EQ(assigned.getWidth(), 9);
    EXPECT_EQ(assigned(0, 0), 3);
}

TEST(GridTest, WalksInStorageOrder) {
    Grid2D<int> grid(3, 2);
    grid(0, 0) = 1;
    grid(0, 2) = 3;
    grid(1, 0) = 4;
    std::vector<int> walked(grid.begin(), grid.end());
    EXPECT_EQ(walked, (std::vector<int>{1, 0, 3, 4, 0, 0}));
}

}  // namespace
