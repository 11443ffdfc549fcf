/*
 * Checks how the draw lists of two frames are turned into the screen rectangles to repaint. The
 * cases hand changedRegions a list before, a list after and the screen, and compare the returned
 * vector exactly, so order and merging count as well as coverage.
 */
#include <gtest/gtest.h>

#include "engine/sdl/DirtyRegions.h"

using engine::Node;
using engine::sdl::changedRegions;
using engine::sdl::DrawnItem;
using engine::sdl::PixelRect;

namespace {

// Stand-ins for nodes: only their addresses matter.
const Node* const A = reinterpret_cast<const Node*>(0x10);
const Node* const B = reinterpret_cast<const Node*>(0x20);
const Node* const C = reinterpret_cast<const Node*>(0x30);

const PixelRect kScreen{0, 0, 100, 100};
// The numbers are left, top, right and bottom edges, not sizes: clipping {95, 95, 120, 120} to the
// screen below gives {95, 95, 100, 100}.
const PixelRect kLeft{0, 0, 10, 10}, kRight{50, 50, 60, 60}, kMiddle{20, 20, 30, 30};

// In the move case, C goes from 20..30 to 22..32 across; old and new place overlap, so one region
// 20..32 is expected.
TEST(DirtyRegions, WhatChangesBetweenTwoFrames) {
    const std::vector<DrawnItem> before = {{A, 0, 1, kLeft}, {B, 0, 2, kRight}, {C, 0, 3, kMiddle}};
    const struct {
        const char* what;
        std::vector<DrawnItem> after;
        std::vector<PixelRect> regions;
    } cases[] = {
        {"nothing", before, {}},
        {"a look changes in place", {{A, 0, 1, kLeft}, {B, 0, 9, kRight}, {C, 0, 3, kMiddle}}, {kRight}},
        {"an item moves: old and new place",
         {{A, 0, 1, {0, 0, 10, 10}}, {B, 0, 2, kRight}, {C, 0, 3, {22, 20, 32, 30}}},
         {{20, 20, 32, 30}}},
        {"an item goes", {{A, 0, 1, kLeft}, {C, 0, 3, kMiddle}}, {kRight}},
        {"an item comes", {{A, 0, 1, kLeft}, {B, 0, 2, kRight}, {C, 0, 3, kMiddle}, {C, 1, 4, {70, 70, 80, 80}}},
         {{70, 70, 80, 80}}},
        {"two items swap draw order", {{A, 0, 1, kLeft}, {C, 0, 3, kMiddle}, {B, 0, 2, kRight}}, {kRight}},
        {"parts off screen are dropped", {{A, 0, 1, kLeft}, {B, 0, 2, kRight}, {C, 0, 7, {95, 95, 120, 120}}},
         {kMiddle, {95, 95, 100, 100}}},
    };
    for (const auto& c : cases) EXPECT_EQ(changedRegions(before, c.after, kScreen), c.regions) << c.what;
}

TEST(DirtyRegions, OverlappingRegionsMergeAndLargeChangesRedrawEverything) {
    const std::vector<DrawnItem> before = {{A, 0, 1, {0, 0, 10, 10}}, {B, 0, 2, {5, 5, 15, 15}}};
    const std::vector<DrawnItem> changed = {{A, 0, 8, {0, 0, 10, 10}}, {B, 0, 9, {5, 5, 15, 15}}};
    EXPECT_EQ(changedRegions(before, changed, kScreen), (std::vector<PixelRect>{{0, 0, 15, 15}}));
    // 80 x 80 is 6400 of the screen's 10000 pixels, and the whole screen is expected back, while
    // the merged 225 pixels above stay a region of their own.
    const std::vector<DrawnItem> big = {{A, 0, 1, {0, 0, 80, 80}}};
    EXPECT_EQ(changedRegions({}, big, kScreen), std::vector<PixelRect>{kScreen});
}

}  // namespace
