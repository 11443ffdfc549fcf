#include <gtest/gtest.h>

#include "CaseName.h"
#include "engine/sdl/Viewport.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::sdl::computeViewport;

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportCases,
    ::testing::Values(
        ViewportCase{"default 540x960 fills", {540, 960}, {960, 1706.667f}, 0.5625f, {0, 0, 540, 960}},
        ViewportCase{"9:21 edge fills", {900, 2100}, {960, 2240}, 0.9375f, {0, 0, 900, 2100}},
        ViewportCase{"3:4 edge fills", {768, 1024}, {960, 1280}, 0.8f, {0, 0, 768, 1024}},
        ViewportCase{"square gets side bars", {1000, 1000}, {960, 1280}, 0.78125f, {125, 0, 750, 1000}},
        ViewportCase{"landscape gets side bars", {1920, 1080}, {960, 1280}, 0.84375f, {555, 0, 810, 1080}},
        ViewportCase{"very tall gets top and bottom bars", {540, 1400}, {960, 2240}, 0.5625f, {0, 70, 540, 1260}},
        ViewportCase{"minimised falls back to 540x960", {0, 0}, {960, 1706.667f}, 0.5625f, {0, 0, 540, 960}}),
    testnames::ByWhat());

TEST(Viewport, DesignCornersMapToPictureCornersWithYUp) {
    const auto v = computeViewport({1000, 1000});
    const struct {
        Vec2 design;
        Vec2 pixel;
    } cases[] = {
        {{0, 0}, {125, 1000}},       // bottom left of the design is the picture's lower left
        {{960, 1280}, {875, 0}},     // top right
        {{480, 640}, {500, 500}},    // centre
    };
    for (const auto& c : cases) {
        const Vec2 p = v.toPixels(c.design);
        EXPECT_NEAR(p.x, c.pixel.x, 0.01);
        EXPECT_NEAR(p.y, c.pixel.y, 0.01);
        const Vec2 back = v.toDesign(c.pixel);
        EXPECT_NEAR(back.x, c.design.x, 0.01);
        EXPECT_NEAR(back.y, c.design.y, 0.01);
    }
}

TEST(Viewport, BarsAreOutsideThePicture) {
    const auto v = computeViewport({1000, 1000});
    EXPECT_FALSE(v.containsPixel({50, 500}));
    EXPECT_FALSE(v.containsPixel({950, 500}));
    EXPECT_TRUE(v.containsPixel({125, 500}));
    EXPECT_TRUE(v.containsPixel({500, 999}));
}

// A scene laid out for one window shape keeps its whole design area, centred,
// when the window changes shape under it.
TEST(Viewport, SceneOfAnotherShapeIsFittedWholeAndCentred) {
    const Size nineBySixteen{960, 1706.667f};
    const struct {
        const char* what;
        Size window;
        Rect picture;
    } cases[] = {
        {"same shape fills exactly", {540, 960}, {0, 0, 540, 960}},
        {"wider than 3:4 gets side bars", {1000, 1000}, {218.75f, 0, 562.5f, 1000}},
        {"narrower than 9:21 gets bars above and below", {540, 1400}, {0, 220, 540, 960}},
        {"wider but in range gets side bars", {768, 1024}, {96, 0, 576, 1024}},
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
        EXPECT_NEAR(topLeft.y, c.picture.getMinY(), 0.01) << c.what;
        const Vec2 bottomRight = v.toDesign({c.picture.getMaxX(), c.picture.getMaxY()});
        EXPECT_NEAR(bottomRight.x, 960, 0.01) << c.what;
        EXPECT_NEAR(bottomRight.y, 0, 0.01) << c.what;
    }
}

TEST(Viewport, HighDpiPointsScaleToDrawablePixels) {
    const Vec2 p = engine::sdl::pointsToPixels({270, 480}, {540, 960}, {1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
    const Vec2 same = engine::sdl::pointsToPixels({10, 20}, {0, 0}, {1080, 1920});
    EXPECT_FLOAT_EQ(same.x, 10);
    EXPECT_FLOAT_EQ(same.y, 20);
}

}  // namespace
