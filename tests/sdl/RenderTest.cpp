// Draws small known scenes into memory and checks pixels; no display is involved.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "OffscreenStage.h"
#include "TestTemp.h"

#include <filesystem>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ListView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/Capture.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/RetainedLayer.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// No channel of the background is zero, so blending with it shows in red, green and blue alike.
const Color4B kBackground{200, 40, 40, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kGreen{0, 255, 0, 255};

// A 20x10 picture, left half blue, right half green, written once per run.
std::string twoColourPicture() {
    // The static local runs the lambda on the first call; later calls return the same path without
    // writing the file again.
    static const std::string path = [] {
        std::string p = testTempPath("sdl_two_colours.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, p.c_str());
        SDL_FreeSurface(s);
        return p;
    }();
    return path;
}

// Compares red, green and blue one by one and leaves alpha out. The channels are widened to int
// before the subtraction, so a negative difference does not wrap around.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Puts the known background colour under the scene and gives the tests a short way to work:
// addPicture places the picture, draw brings the canvas up to date, and at reads back a pixel
// named in design units. On the usual 540 by 960 canvas a unit is 0.5625 pixel.
class RenderTest : public OffscreenStage {
protected:
    void open(int width, int height) { OffscreenStage::open(width, height, kBackground); }
    // The table tests also call this by hand to start a fresh stage per case; that works because
    // the base open resets the director and replaces the canvas, renderer and scene.
    void SetUp() override { open(540, 960); }

    // At the usual scale of 10 the 20x10 picture covers 200x100 design units, with the edge
    // between blue and green running through the given position.
    engine::Sprite* addPicture(Vec2 at, float scale = 10) {
        engine::Sprite* sprite = engine::Sprite::create(twoColourPicture());
        sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(at);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    }
    // The step comes first, so the frame shows the scene after its update. The draw is not forced:
    // if nothing changed, the renderer skips it and the canvas keeps the pixels it had.
    void draw() {
        engine::Director::getInstance()->step(1.0f / 60);
        renderer->drawFrame(canvas->surface(), *scene, viewport);
    }
    // The viewport turns design units, with y up, into canvas pixels, with y down, and the casts
    // drop the fraction. The centre (480, 800) lands near pixel (270, 510).
    Color4B at(Vec2 design) const {
        const Vec2 p = viewport.toPixels(design);
        return canvas->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// The three probes around this point sit well away from the edges of the picture, so rounding to
// pixels cannot decide a check.
const Vec2 kCentre{480, 800};
const Vec2 kLeft = kCentre + Vec2{-60, 0};  // inside the left half of the 200x100 picture
const Vec2 kRight = kCentre + Vec2{60, 0};
const Vec2 kAbove = kCentre + Vec2{0, 70};   // outside the 100-unit high picture

TEST_F(RenderTest, LayerColorAndSpriteLandOnTheirPixels) {
    addPicture(kCentre);
    draw();
    EXPECT_TRUE(near(at(kLeft), kBlue)) << str(at(kLeft));
    EXPECT_TRUE(near(at(kRight), kGreen)) << str(at(kRight));
    EXPECT_TRUE(near(at(kAbove), kBackground)) << str(at(kAbove));
    EXPECT_TRUE(near(at({5, 5}), kBackground));
}

TEST_F(RenderTest, TransformsOpacityAndColour) {
    // With an opacity of 128 / 255, about 0.502, the background keeps 0.498 of its value: red 200
    // * 0.498 = 100, green 40 * 0.498 = 20, and blue 20 + 255 * 0.502 = 148.
    const Color4B halfBlue{100, 20, 148, 255};  // blue at half opacity over the background
    // Turned by 90 degrees the picture is 100 wide and 200 high, so the probes 60 units to the
    // sides fall outside it and the one 70 above falls inside. Turned by 30 it still covers both
    // side probes, while the upper one lies about 61 units from its long axis, past the half
    // height of 50. A tint multiplies the channels, so red over pure blue or green leaves black.
    const struct {
        const char* what;
        std::function<void(engine::Sprite*)> change;
        Color4B left, right, above;
    } cases[] = {
        {"flipped x", [](engine::Sprite* s) { s->setFlippedX(true); }, kGreen, kBlue, kBackground},
        {"negative x scale", [](engine::Sprite* s) { s->setScaleX(-10); }, kGreen, kBlue, kBackground},
        {"rotated 180", [](engine::Sprite* s) { s->setRotation(180); }, kGreen, kBlue, kBackground},
        {"rotated 90 clockwise", [](engine::Sprite* s) { s->setRotation(90); }, kBackground, kBackground, kBlue},
        {"rotated 30", [](engine::Sprite* s) { s->setRotation(30); }, kBlue, kGreen, kBackground},
        {"half opacity", [](engine::Sprite* s) { s->setOpacity(128); }, halfBlue, {100, 148, 20, 255}, kBackground},
        {"transparent", [](engine::Sprite* s) { s->setOpacity(0); }, kBackground, kBackground, kBackground},
        {"hidden", [](engine::Sprite* s) { s->setVisible(false); }, kBackground, kBackground, kBackground},
        {"tinted red keeps only red", [](engine::Sprite* s) { s->setColor({255, 0, 0}); }, {0, 0, 0, 255},
         {0, 0, 0, 255}, kBackground},
    };
    for (const auto& c : cases) {
        // Each case gets its own stage, because a picture left from the one before would still be
        // drawn. The test framework runs SetUp and TearDown once more around the whole test, which
        // both allow.
        SetUp();
        engine::Sprite* sprite = addPicture(kCentre);
        c.change(sprite);
        draw();
        EXPECT_TRUE(near(at(kLeft), c.left, 4)) << c.what << ": left " << str(at(kLeft));
        EXPECT_TRUE(near(at(kRight), c.right, 4)) << c.what << ": right " << str(at(kRight));
        EXPECT_TRUE(near(at(kAbove), c.above, 4)) << c.what << ": above " << str(at(kAbove));
        TearDown();
    }
}

TEST_F(RenderTest, SkewLeansThePictureAboutItsCentre) {
    // The 200x100 picture, blue left half, green right half, centred on kCentre.
    const struct {
        const char* what;
        float skewX, skewY;
        Vec2 probe;  // from kCentre
        Color4B expected;
    } cases[] = {
        {"skew x 45: the top leans right, past the right edge", 45, 0, {110, 40}, kGreen},
        {"skew x 45: the top left corner has left", 45, 0, {-90, 40}, kBackground},
        {"skew x 45: the middle row stays", 45, 0, {-60, 0}, kBlue},
        {"skew x -45: the top leans left", -45, 0, {-110, 40}, kBlue},
        {"skew y 45: the right side rises above the top", 0, 45, {60, 70}, kGreen},
        {"skew y 45: the left side sinks below the bottom", 0, 45, {-60, -70}, kBlue},
        {"skew y 45: the top right corner has risen away", 0, 45, {-90, 45}, kBackground},
        {"unskewed: above the top", 0, 0, {60, 70}, kBackground},
    };
    for (const auto& c : cases) {
        // Both skews are set on a picture in a new scene, so no angle carries over from the case
        // before.
        SetUp();
        engine::Sprite* sprite = addPicture(kCentre);
        sprite->setSkewX(c.skewX);
        sprite->setSkewY(c.skewY);
        draw();
        EXPECT_TRUE(near(at(kCentre + c.probe), c.expected, 4)) << c.what << ": " << str(at(kCentre + c.probe));
        TearDown();
    }
}

TEST_F(RenderTest, ParentTransformAndOpacityReachChildren) {
    engine::Node* parent = engine::Node::create();
    // The parent doubles positions and sizes: the sprite's scale of 5 becomes 10 on the picture,
    // the same 200x100 units that addPicture gives, so the usual probes fit. The sprite's own
    // opacity stays full, so the half-blue pixel can come from the parent alone.
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setOpacity(128);
    scene->addChild(parent);
    engine::Sprite* sprite = engine::Sprite::create(twoColourPicture());
    sprite->setPosition(190, 375);  // centre in the world: (100 + 380, 50 + 750)
    sprite->setScale(5);
    parent->addChild(sprite);
    draw();
    EXPECT_TRUE(near(at(kLeft), {100, 20, 148, 255}, 4)) << str(at(kLeft));
    EXPECT_TRUE(near(at(kAbove), kBackground)) << str(at(kAbove));
}

TEST_F(RenderTest, HigherZOrderIsDrawnOnTop) {
    // With equal z orders the picture added later would win and the left probe would be green.
    // Raising the first one must reverse that.
    engine::Sprite* low = addPicture(kCentre);
    engine::Sprite* high = addPicture(kCentre);
    high->setFlippedX(true);
    low->setLocalZOrder(5);  // now drawn after the flipped one
    draw();
    EXPECT_TRUE(near(at(kLeft), kBlue)) << str(at(kLeft));
}

TEST_F(RenderTest, UnchangedFramesAreSkippedAndChangesRedraw) {
    engine::Sprite* sprite = addPicture(kCentre);
    engine::Director::getInstance()->step(1.0f / 60);
    EXPECT_TRUE(renderer->drawFrame(canvas->surface(), *scene, viewport));
    // The steps run on one scene and one renderer, and each is judged against the frame before it.
    // The changes are as small as they get, such as opacity 255 to 254, so that a coarse
    // comparison in the renderer would be noticed. One unit moves the left edge from pixel 213.75
    // to 214.31.
    const struct {
        const char* what;
        std::function<void()> change;
        bool redraws;
    } steps[] = {
        {"nothing changed", [] {}, false},
        {"moved one unit", [&] { sprite->setPositionX(kCentre.x + 1); }, true},
        {"still", [] {}, false},
        {"faded a little", [&] { sprite->setOpacity(254); }, true},
        {"tinted", [&] { sprite->setColor({255, 254, 255}); }, true},
        {"a label appears", [&] { scene->addChild(engine::Label::createWithTTF("a", "HYRunYuanJ.ttf", 30)); }, true},
        {"still again", [] {}, false},
    };
    for (const auto& s : steps) {
        s.change();
        engine::Director::getInstance()->step(1.0f / 60);
        EXPECT_EQ(renderer->drawFrame(canvas->surface(), *scene, viewport), s.redraws) << s.what;
    }
    // The scene is the same as in the last step, so the true result comes from the force argument
    // alone.
    EXPECT_TRUE(renderer->drawFrame(canvas->surface(), *scene, viewport, true)) << "forced";
}

TEST_F(RenderTest, SlowDriftRedrawsOnlyWhenItCrossesAPixel) {
    engine::Sprite* sprite = addPicture(kCentre);
    draw();
    // A tenth of a design unit a frame is under a tenth of a pixel here.
    int redrawn = 0;
    // Sixty frames of 0.1 unit make 6 units, or 6 * 0.5625 = 3.375 pixels.
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
        sprite->setPositionX(sprite->getPositionX() + 0.1f);
        engine::Director::getInstance()->step(1.0f / 60);
        redrawn += renderer->drawFrame(canvas->surface(), *scene, viewport);
    }
    // Each of the two edges crosses a pixel that often, at its own moments.
    const float pixelsMoved = frames * 0.1f * viewport.scale;
    // For 3.375 pixels this asks for at least 3 redraws and at most 6 + 2 = 8. Redrawing in all 60
    // frames would fail, and so would never redrawing.
    EXPECT_GE(redrawn, static_cast<int>(pixelsMoved));
    EXPECT_LE(redrawn, static_cast<int>(2 * pixelsMoved) + 2);
}

TEST_F(RenderTest, AtlasFramesShowOnlyTheirPartOfThePicture) {
    // The green half of the picture as a frame of its own, as an atlas cuts it.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::create("green", twoColourPicture(), {10, 0, 10, 10}));
    // The frame is 10x10 picture pixels, so at scale 10 it covers 50 units to each side of the
    // centre. The probes at 45 lie just inside that and would show blue if the cut took in part of
    // the other half.
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(kCentre);
    sprite->setScale(10);
    scene->addChild(sprite);
    draw();
    for (const Vec2 offset : {Vec2{-45, 0}, Vec2{0, 0}, Vec2{45, 40}, Vec2{45, -40}})
        EXPECT_TRUE(near(at(kCentre + offset), kGreen)) << str(at(kCentre + offset));
    EXPECT_TRUE(near(at(kCentre + Vec2{-60, 0}), kBackground)) << "the frame is 100 units wide";
}

// A button set not bright is drawn in grey (its brightness kept), enabled or not;
// a disabled one that stays bright keeps its colours, as does its title.
TEST_F(RenderTest, DimmedButtonsAreDrawnInGrey) {
    auto* button = engine::Button::create(twoColourPicture());
    button->setPosition(kCentre);
    button->setScale(10);
    scene->addChild(button);
    // The greys are weighted by channel: pure blue becomes 28, about 11 percent of 255, and pure
    // green 149, about 58 percent. A plain average would give 85 for both.
    const Color4B greyBlue{28, 28, 28, 255}, greyGreen{149, 149, 149, 255};
    const struct {
        const char* what;
        bool enabled;
        bool bright;
        Color4B left, right;
    } cases[] = {
        {"enabled", true, true, kBlue, kGreen},
        {"disabled but bright", false, true, kBlue, kGreen},
        {"dimmed and disabled", false, false, greyBlue, greyGreen},
        {"dimmed only", true, false, greyBlue, greyGreen},
        {"bright again", true, true, kBlue, kGreen},
    };
    // One button goes through the cases in order, so the last case also proves that the colours
    // come back after grey.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        button->setEnabled(c.enabled);
        button->setBright(c.bright);
        draw();
        EXPECT_TRUE(near(at(kLeft), c.left)) << str(at(kLeft));
        EXPECT_TRUE(near(at(kRight), c.right)) << str(at(kRight));
    }
}

TEST_F(RenderTest, WideWindowIsLetterboxedWithBlackBars) {
    // Replaces the stage from SetUp. The picture area is 7:12, so 1000 pixels of height leave
    // 583.3 of width and a bar of about 208 pixels on either side; the probes at 60 and 940 are on
    // the bars and 220 is just inside.
    open(1000, 1000);
    addPicture({480, 640});
    draw();
    EXPECT_TRUE(near(canvas->pixel(60, 500), {0, 0, 0, 255})) << str(canvas->pixel(60, 500));
    EXPECT_TRUE(near(canvas->pixel(940, 500), {0, 0, 0, 255}));
    EXPECT_TRUE(near(canvas->pixel(220, 500), kBackground));
    EXPECT_TRUE(near(at({440, 640}), kBlue)) << str(at({440, 640}));
    // A node reaching past the design area is clipped, not drawn on the bar.
    engine::Sprite* wide = addPicture({0, 640}, 40);
    (void)wide;
    // At scale 40 the new picture is 800 units wide around x 0, so it reaches 400 units, about 243
    // pixels, to the left of the area. Without clipping it would cover the probe at pixel 60.
    draw();
    EXPECT_TRUE(near(canvas->pixel(60, 500), {0, 0, 0, 255})) << str(canvas->pixel(60, 500));
}

TEST_F(RenderTest, LabelsRenderOnceAndRecolourWithoutRerendering) {
    engine::Label* label = engine::Label::createWithTTF("Pindora 拼", "HYRunYuanJ.ttf", 80);
    label->setPosition(kCentre);
    label->setTextColor({255, 255, 255, 255});
    scene->addChild(label);
    // The text is turned into a picture in the first frame; the frames after it must not add to
    // the count.
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(renderer->texts().renderCount(), 1u);

    // Samples the label's box every 2 units, which is 1.125 pixels, so no pixel is counted twice.
    // The wide tolerance of 30 lets in slightly blended glyph pixels.
    int white = 0;
    const engine::Rect box = label->getBoundingBox();
    for (float x = box.getMinX(); x < box.getMaxX(); x += 2)
        for (float y = box.getMinY(); y < box.getMaxY(); y += 2) white += near(at({x, y}), {255, 255, 255, 255}, 30);
    EXPECT_GT(white, 20) << "no text pixels inside the label's box";

    // Colour and opacity are put on when the finished text picture is drawn, so the count must
    // stay at 1.
    label->setColor({0, 0, 255});
    label->setOpacity(100);
    draw();
    EXPECT_EQ(renderer->texts().renderCount(), 1u) << "colour and opacity must not re-render";
    // A new string does need a new picture. The second draw shows that it too is made once, which
    // takes the count from 1 to 2.
    label->setString("Pindora 2");
    draw();
    draw();
    EXPECT_EQ(renderer->texts().renderCount(), 2u);
}

TEST_F(RenderTest, BitmapFontLabelsGetAnOutline) {
    engine::Label* label = engine::Label::createWithBMFont("condition.fnt", "888");
    label->setPosition(kCentre);
    label->setScale(3);
    scene->addChild(label);
    draw();
    // Counts samples near white, the glyphs, and near the outline colour. One unit is 0.5625
    // pixel, so neighbouring samples may read the same pixel; the limit of 20 is on samples, not
    // on pixels.
    int white = 0, dark = 0;
    const engine::Rect box = label->getBoundingBox();
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1)
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
            const Color4B c = at({x, y});
            white += near(c, {255, 255, 255, 255}, 30);
            dark += near(c, engine::sdl::TextCache::kBitmapOutline, 30);
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);
}

TEST_F(RenderTest, CaptureWritesThePictureAsPng) {
    addPicture(kCentre);
    draw();
    const std::string path = testTempPath("sdl_capture.png");
    // Removes what an earlier run may have left, so the picture loaded below must come from this
    // save.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::sdl::savePng(canvas->surface(), path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // The loaded file may use another pixel layout. After the conversion a pixel is exactly 32
    // bits, which the Uint32 read below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const Vec2 p = viewport.toPixels(kLeft);
    // The pitch is the length of a row in bytes, so dividing by 4 gives the row length in pixels,
    // padding included.
    Uint32 value = static_cast<const Uint32*>(argb->pixels)[static_cast<int>(p.y) * argb->pitch / 4 + static_cast<int>(p.x)];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, argb->format, &r, &g, &b, &a);
    EXPECT_TRUE(near({r, g, b, a}, kBlue));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);

    // A save that cannot open its file must fail with an error that names the path.
    auto bad = engine::sdl::savePng(canvas->surface(), "/no/such/dir/x.png");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("/no/such/dir/x.png"), std::string::npos) << bad.error();
}

TEST_F(RenderTest, EngineCaptureDrawsTheSceneAtOnePixelPerUnit) {
    addPicture(kCentre);
    // The slash at the end matters: the reported path is compared with this string and the file
    // name simply joined.
    const std::string dir = testTempPath("sdl_capture_dir/");
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setWritablePath(dir);
    auto fonts = engine::sdl::loadFontMap();
    ASSERT_TRUE(fonts);
    bool done = false, ok = false;
    std::string path;
    {
        // The block limits the life of the capture back end. While it is installed a capture
        // succeeds, and the last part of the test relies on its being gone.
        engine::sdl::CaptureRenderer captures(std::move(*fonts));
        captures.install();
        // The callback writes to locals by reference, so they are declared before the block and
        // outlive the request.
        engine::captureScreen([&](bool success, const std::string& p) { done = true, ok = success, path = p; },
                              "ShareCap.png");
        draw();  // the capture runs in a later frame
        ASSERT_TRUE(done);
        EXPECT_TRUE(ok);
        EXPECT_EQ(path, dir + "ShareCap.png");
    }
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // The size follows the design area and not the canvas of 540 by 960: 960 units across, and a
    // visible height of about 1706.67 rounded to 1707 pixels.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, static_cast<int>(std::lround(visible.height)));
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto pixelAt = [&](Vec2 design) {
        // At one pixel per unit there is no scaling, and y is just turned over: design y 800 is
        // row 906, counted from the top.
        const int x = static_cast<int>(design.x), y = static_cast<int>(visible.height - design.y);
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &r, &g, &b, &a);
        return Color4B{r, g, b, a};
    };
    EXPECT_TRUE(near(pixelAt(kLeft), kBlue)) << str(pixelAt(kLeft));
    EXPECT_TRUE(near(pixelAt(kRight), kGreen));
    EXPECT_TRUE(near(pixelAt(kAbove), kBackground));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);

    // Once the back end is gone, capturing reports failure instead of a blank file.
    done = false;
    // The callback must still run, so that a caller waiting for it gets an answer, but with
    // success false and no file written.
    engine::captureScreen([&](bool success, const std::string&) { done = true, ok = success; }, "Again.png");
    draw();
    ASSERT_TRUE(done);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(dir + "Again.png"));
    // Drops the writable path set above, so that later tests do not write into this directory.
    engine::FileUtils::resetInstance();
}

TEST_F(RenderTest, ListViewsKeepChildrenInsideTheirBox) {
    engine::ListView* list = engine::ListView::create();
    list->setContentSize({100, 200});
    list->setPosition(kCentre.x - 100, kCentre.y - 100);  // covers x -100..0, y -100..100 around the centre
    scene->addChild(list);
    engine::Sprite* inside = engine::Sprite::create(twoColourPicture());
    inside->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The list's lower left corner is 100 units left of and below kCentre, so (100, 100) inside it
    // is kCentre itself and the usual probes fit. Without clipping the right probe would show
    // green.
    inside->setPosition(100, 100);  // the picture's centre on the list's right edge
    inside->setScale(10);
    list->addChild(inside);
    draw();
    EXPECT_TRUE(near(at(kLeft), kBlue)) << str(at(kLeft));
    EXPECT_TRUE(near(at(kRight), kBackground)) << "the green half lies outside the list: " << str(at(kRight));
}

TEST_F(RenderTest, AdditiveParticlesAddTheirLight) {
    engine::ParticleConfig config;
    // One particle with a life of 10 seconds is still there after two frames, and equal start and
    // end values keep its size and colour the same at any age.
    config.total = 1;
    config.duration = 0;
    config.life = 10;
    config.startSize = config.endSize = 100;
    config.startColor = config.endColor = {0, 0, 100, 255};
    config.additive = true;
    engine::ParticleSystem* glow = engine::ParticleSystem::createWithConfig(config);
    glow->setPosition(kCentre);
    scene->addChild(glow);
    draw();
    draw();
    ASSERT_EQ(glow->getParticleCount(), 1u);
    // Blue adds up to 40 + 100 = 140, while red and green stay at 200 and 40. Painting over the
    // background instead would leave (0, 0, 100).
    EXPECT_TRUE(near(at(kCentre), {200, 40, 140, 255})) << str(at(kCentre));
    // The particle is 100 units across and reaches 50 from its centre, so 80 is outside the glow.
    EXPECT_TRUE(near(at(kCentre + Vec2{0, 80}), kBackground));
}

TEST_F(RenderTest, RedrawingOnlyChangesMatchesDrawingEverything) {
    // A second renderer draws every frame in full; both pictures must agree.
    auto fullCanvas = engine::sdl::OffscreenCanvas::create(540, 960);
    auto fonts = engine::sdl::loadFontMap();
    ASSERT_TRUE(fullCanvas && fonts);
    // This renderer has its own fonts and its own canvas, so nothing it keeps between frames is
    // shared with the one under test.
    engine::sdl::FrameRenderer full(std::move(*fonts));
    engine::Sprite* a = addPicture(kCentre);
    // Overlaps the first picture, so moving, reordering or removing either one uncovers pixels of
    // the other that have to be drawn again.
    engine::Sprite* b = addPicture(kCentre + Vec2{80, 40});
    engine::Label* label = engine::Label::createWithTTF("12", "HYRunYuanJ.ttf", 60);
    label->setPosition(kCentre + Vec2{0, -200});
    scene->addChild(label);
    engine::Sprite* c = nullptr;
    // The order is fixed: c is created by one step and hidden by a later one, and no step uses the
    // first picture once it has been removed.
    const std::function<void(int)> steps[] = {
        [&](int) {},
        [&](int) { a->setPositionX(a->getPositionX() + 7); },
        [&](int) { b->setLocalZOrder(-1); },
        [&](int) { a->setRotation(33); },
        [&](int) { label->setString("12345"); },
        [&](int) { b->setOpacity(90); },
        [&](int) { c = addPicture({200, 300}, 4); },
        [&](int) { a->removeFromParent(); },
        [&](int) { c->setVisible(false); },
        [&](int) { label->setString("1"); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i](0);
        draw();
        // Forced, so that the reference is drawn in full even for the first step, which changes
        // nothing.
        full.drawFrame((*fullCanvas)->surface(), *scene, viewport, true);
        // Looks at every third pixel both ways, 180 by 320 samples. They must be exactly equal,
        // with no tolerance, since both renderers draw the same scene with the same viewport.
        int differing = 0;
        for (int y = 0; y < 960; y += 3)
            for (int x = 0; x < 540; x += 3) differing += !(canvas->pixel(x, y) == (*fullCanvas)->pixel(x, y));
        EXPECT_EQ(differing, 0) << "step " << i;
    }
}

TEST_F(RenderTest, RetainedPictureMatchesDrawingEverything) {
    // A settled scene with one animation keeps its still items composed; every
    // kind of change to those items, and to what lies over or under them,
    // must still give the same pixels as drawing everything.
    auto fullCanvas = engine::sdl::OffscreenCanvas::create(540, 960);
    auto fonts = engine::sdl::loadFontMap();
    ASSERT_TRUE(fullCanvas && fonts);
    engine::sdl::FrameRenderer full(std::move(*fonts));
    // The layer is see-through, so what lies under it shows in the result, and a stale pixel below
    // it would be found as well.
    engine::LayerColor* dim = engine::LayerColor::create({0, 0, 40, 120}, 900, 500);
    dim->setPosition(30, 600);
    scene->addChild(dim, 1);
    engine::Sprite* still = addPicture(kCentre);
    still->setRotation(21);
    engine::Sprite* under = addPicture(kCentre + Vec2{-150, 90}, 6);
    under->setLocalZOrder(-1);
    // The spinner is 60 by 30 units and reaches about 34 units from its own centre whatever its
    // angle. The label has a higher z order but stands 90 units lower.
    engine::Sprite* spinner = addPicture(kCentre + Vec2{60, -30}, 3);
    spinner->setLocalZOrder(2);
    engine::Label* label = engine::Label::createWithTTF("88", "HYRunYuanJ.ttf", 50);
    label->setPosition(kCentre + Vec2{0, -120});
    scene->addChild(label, 3);
    // Compares the whole canvas, 540 by 960 pixels, because a wrong strip along an edge could be a
    // single pixel wide. It draws with the reference renderer alone, so the counters of the tested
    // one still tell of its own last frame.
    auto compare = [&](const std::string& what) {
        full.drawFrame((*fullCanvas)->surface(), *scene, viewport, true);
        int differing = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) differing += !(canvas->pixel(x, y) == (*fullCanvas)->pixel(x, y));
        EXPECT_EQ(differing, 0) << what;
    };
    // A turn of 7 degrees changes the spinner in each frame while the other items stay still,
    // which is what lets them settle. The full comparison runs on every tenth frame, at i = 9, 19
    // and so on.
    auto animate = [&](int frames, const std::string& what) {
        for (int i = 0; i < frames; ++i) {
            spinner->setRotation(spinner->getRotation() + 7);
            draw();
            if (i % 10 == 9) compare(what + ", frame " + std::to_string(i));
        }
    };
    // Twice the settling time, so the still items are surely composed before the counters are
    // read.
    animate(2 * engine::sdl::RetainedLayer::kSettleFrames, "settling");
    EXPECT_TRUE(renderer->usedRetainedLastFrame());
    EXPECT_EQ(renderer->itemDrawsLastFrame(), 1u) << "only the spinner is drawn once the rest has settled";

    // A retained item that changes leaves the picture at once; the rest stays in it.
    under->setPositionX(under->getPositionX() - 3);
    // The spinner turns along with the moved item, so this frame has to mend the picture and draw
    // an animated item at once.
    spinner->setRotation(spinner->getRotation() + 7);
    draw();
    compare("a retained item moved, the picture mended");
    spinner->setRotation(spinner->getRotation() + 7);
    draw();
    // One frame after the change the picture must be in use again; having to settle anew would
    // show up here.
    EXPECT_TRUE(renderer->usedRetainedLastFrame());
    EXPECT_EQ(renderer->itemDrawsLastFrame(), 1u) << "the picture still holds everything under the spinner";

    // The steps build on one another: the spinner's z order of 4 still holds when the last step
    // raises a retained item to 3, and the item removed near the end is not used again.
    const struct {
        const char* what;
        std::function<void()> change;
        bool retainedAfterwards;  // false: the spinner lies under retained items
    } steps[] = {
        {"a retained item moves", [&] { still->setPositionX(still->getPositionX() + 5); }, true},
        {"a retained item fades", [&] { under->setOpacity(100); }, true},
        {"the spinner goes under a retained item", [&] { spinner->setLocalZOrder(-2); }, false},
        {"the spinner comes back on top", [&] { spinner->setLocalZOrder(4); }, true},
        {"a retained item is recoloured", [&] { dim->setColor({60, 0, 0}); }, true},
        {"a new item appears under everything", [&] { addPicture(kCentre + Vec2{30, 30}, 8)->setLocalZOrder(-5); },
         true},
        {"the label changes", [&] { label->setString("7"); }, true},
        {"a retained item goes", [&] { under->removeFromParent(); }, true},
        {"retained items swap places", [&] { still->setLocalZOrder(3); label->setLocalZOrder(0); }, true},
    };
    for (const auto& step : steps) {
        step.change();
        // Compares the very first frame after the change, when the retained picture is most likely
        // to be out of date.
        draw();
        compare(step.what);
        // Runs 15 frames past the settling time, so the comparisons in the loop cover the frames
        // before the picture is composed again and the result can be read after it.
        animate(engine::sdl::RetainedLayer::kSettleFrames + 15, step.what);
        EXPECT_EQ(renderer->usedRetainedLastFrame(), step.retainedAfterwards) << step.what;
    }
}

}  // namespace
