/*
 * Checks the arithmetic that places the game's picture in a window and converts positions between
 * the two. computeViewport picks a design area 960 units wide whose height follows the window's
 * shape between 7:12 and 9:21; beyond those limits the picture is centred between bars.
 * fitViewport instead takes a fixed design size and scales it whole into the window. Design y
 * grows upwards and pixel y downwards, so toPixels and toDesign flip it. The functions work on
 * plain sizes, so no window is opened and the tests need no set-up or order.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "engine/sdl/Viewport.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::sdl::computeViewport;

namespace {

// `window` and `picture` are in pixels, with the picture's origin at its top left corner; `design`
// is in design units, and `scale` is pixels per design unit.
struct ViewportCase {
    const char* what;
    Size window;
    Size design;
    float scale;
    Rect picture;
};

// What ctest shows beside the case's name.
void PrintTo(const ViewportCase& c, std::ostream* out) { *out << c.what; }

class ViewportCases : public ::testing::TestWithParam<ViewportCase> {};

// The expected sizes are rounded to three decimals (1706.667 for 1706.666...), hence the tolerance
// of 0.01; the scale is a small factor and is held to 1e-4.
TEST_P(ViewportCases, DesignSizeScaleAndPicture) {
    const ViewportCase& c = GetParam();
    const auto v = computeViewport(c.window);
    EXPECT_NEAR(v.design.width, c.design.width, 0.01) << c.what;
    EXPECT_NEAR(v.design.height, c.design.height, 0.01) << c.what;
    EXPECT_NEAR(v.scale, c.scale, 1e-4) << c.what;
    EXPECT_NEAR(v.pixels.origin.x, c.picture.origin.x, 0.01) << c.what;
    EXPECT_NEAR(v.pixels.origin.y, c.picture.origin.y, 0.01) << c.what;
    EXPECT_NEAR(v.pixels.size.width, c.picture.size.width, 0.01) << c.what;
    EXPECT_NEAR(v.pixels.size.height, c.picture.size.height, 0.01) << c.what;
}

// At 768x1024 the window is wider than 7:12, so the design height stops at 960 * 12 / 7 =
// 1645.714. The scale is 1024 / 1645.714 = 0.6222, the picture 960 * 0.6222 = 597.333 wide, and
// each side bar (768 - 597.333) / 2 = 85.333. At 540x1400 the height stops at 960 * 21 / 9 = 2240,
// which at 0.5625 is 1260 pixels and leaves 70 above and below.
INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportCases,
    ::testing::Values(
        ViewportCase{"default 540x960 fills", {540, 960}, {960, 1706.667f}, 0.5625f, {0, 0, 540, 960}},
        ViewportCase{"9:21 edge fills", {900, 2100}, {960, 2240}, 0.9375f, {0, 0, 900, 2100}},
        ViewportCase{"7:12 edge fills", {700, 1200}, {960, 1645.714f}, 0.729167f, {0, 0, 700, 1200}},
        ViewportCase{"3:4 tablet gets side bars", {768, 1024}, {960, 1645.714f}, 0.622222f, {85.333f, 0, 597.333f, 1024}},
        ViewportCase{"square gets side bars", {1400, 1400}, {960, 1645.714f}, 0.850694f, {291.667f, 0, 816.667f, 1400}},
        ViewportCase{"landscape gets side bars", {1920, 1080}, {960, 1645.714f}, 0.65625f, {645, 0, 630, 1080}},
        ViewportCase{"very tall gets top and bottom bars", {540, 1400}, {960, 2240}, 0.5625f, {0, 70, 540, 1260}},
        ViewportCase{"minimised falls back to 540x960", {0, 0}, {960, 1706.667f}, 0.5625f, {0, 0, 540, 960}}),
    testnames::ByWhat());

TEST(Viewport, DesignCornersMapToPictureCornersWithYUp) {
    // Wider than 7:12, so the scale is 1200 / 1645.714 = 0.729167 and the picture 700 pixels wide,
    // from x = 350 to 1050.
    const auto v = computeViewport({1400, 1200});
    const struct {
        Vec2 design;
        Vec2 pixel;
    } cases[] = {
        {{0, 0}, {350, 1200}},            // bottom left of the design is the picture's lower left
        {{960, 1645.714f}, {1050, 0}},    // top right
        {{480, 822.857f}, {700, 600}},    // centre
    };
    for (const auto& c : cases) {
        const Vec2 p = v.toPixels(c.design);
        EXPECT_NEAR(p.x, c.pixel.x, 0.01);
        EXPECT_NEAR(p.y, c.pixel.y, 0.01);
        // Starts from the table's pixel rather than from p, so matching errors in the two
        // conversions cannot cancel out.
        const Vec2 back = v.toDesign(c.pixel);
        EXPECT_NEAR(back.x, c.design.x, 0.01);
        EXPECT_NEAR(back.y, c.design.y, 0.01);
    }
}

TEST(Viewport, BarsAreOutsideThePicture) {
    const auto v = computeViewport({1400, 1200});
    EXPECT_FALSE(v.containsPixel({100, 600}));
    EXPECT_FALSE(v.containsPixel({1300, 600}));
    // The picture covers x from 350 to 1050 and the full height, so this point lies one pixel
    // inside its left edge and the next one just above its bottom.
    EXPECT_TRUE(v.containsPixel({351, 600}));
    EXPECT_TRUE(v.containsPixel({700, 1199}));
}

// A scene laid out for one window shape keeps its whole design area, centred,
// when the window changes shape under it.
TEST(Viewport, SceneOfAnotherShapeIsFittedWholeAndCentred) {
    const Size nineBySixteen{960, 1706.667f};
    // The smaller of the two ratios sets the scale. For 1000x1000 that is 1000 / 1706.667 =
    // 0.5859, giving a width of 562.5 and bars of 218.75. At 540x1400 the design does not grow
    // taller as it does in computeViewport, so the bars are 220 rather than 70.
    const struct {
        const char* what;
        Size window;
        Rect picture;
    } cases[] = {
        {"same shape fills exactly", {540, 960}, {0, 0, 540, 960}},
        {"square gets side bars", {1000, 1000}, {218.75f, 0, 562.5f, 1000}},
        {"narrower than 9:21 gets bars above and below", {540, 1400}, {0, 220, 540, 960}},
        {"wider but in range gets side bars", {700, 1200}, {12.5f, 0, 675, 1200}},
    };
    for (const auto& c : cases) {
        const auto v = engine::sdl::fitViewport(c.window, nineBySixteen);
        EXPECT_EQ(v.design, nineBySixteen) << c.what;
        EXPECT_NEAR(v.pixels.origin.x, c.picture.origin.x, 0.01) << c.what;
        EXPECT_NEAR(v.pixels.origin.y, c.picture.origin.y, 0.01) << c.what;
        EXPECT_NEAR(v.pixels.size.width, c.picture.size.width, 0.01) << c.what;
        EXPECT_NEAR(v.pixels.size.height, c.picture.size.height, 0.01) << c.what;
        // The design corners land on the picture's corners, so touches hit what is drawn there.
        const Vec2 topLeft = v.toPixels({0, nineBySixteen.height});
        EXPECT_NEAR(topLeft.x, c.picture.getMinX(), 0.01) << c.what;
        // Pixel y grows downwards, so the rectangle's smallest y is its top edge, where the
        // design's greatest y belongs.
        EXPECT_NEAR(topLeft.y, c.picture.getMinY(), 0.01) << c.what;
        const Vec2 bottomRight = v.toDesign({c.picture.getMaxX(), c.picture.getMaxY()});
        EXPECT_NEAR(bottomRight.x, 960, 0.01) << c.what;
        EXPECT_NEAR(bottomRight.y, 0, 0.01) << c.what;
    }
}

TEST(Viewport, HighDpiPointsScaleToDrawablePixels) {
    // The drawable has twice as many pixels as the window has points each way, so 270,480 becomes
    // 540,960.
    const Vec2 p = engine::sdl::pointsToPixels({270, 480}, {540, 960}, {1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
    // A window size of zero gives no ratio to scale by; the point has to come back unchanged.
    const Vec2 same = engine::sdl::pointsToPixels({10, 20}, {0, 0}, {1080, 1920});
    EXPECT_FLOAT_EQ(same.x, 10);
    EXPECT_FLOAT_EQ(same.y, 20);
}

}  // namespace
