// Each effect drawn off-screen with the generated pictures: its pixels change
// where the effect is, and nowhere else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OffscreenStage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "ui/VictoryScore.h"

namespace {

const engine::Color4B kBackground{40, 72, 120, 255};
const engine::Vec2 kCentre{480, 800};
// The board is nine cells wide, so this is one cell in design units.
constexpr float kCell = StarSprite::BoardWidth / 9;

// Compares two pictures of the same stage, one before an effect starts and one some time into it.
// The test places what the effect needs, draws, starts the effect, steps the director and draws
// again; whatever differs between the pictures is put down to the effect.
class EffectPictureTest : public OffscreenStage {
public:
    // Runs once for each effect and not once for each test, so that every effect gets a fresh
    // stage. The atlases have to be loaded before sprites are created by frame name. The layer
    // lies at order 5, above the cells at order 1, and is handed to the effects for their own
    // nodes.
    void start() {
        open(540, 960, kBackground);
        engine::FileUtils::getInstance().setSearchPaths({"ui", "res", "levels", "fonts"});
        for (const char* atlas : {"stars.plist", "fallingAnimation.plist", "explosionAnimation.plist",
                                  "texts.plist", "uiAnimation.plist", "trails.plist",
                                  "armatures/stars_scale1/texture.xml", "armatures/stars_scale0.2/texture.xml",
                                  "map3.plist"}) {
            engine::Status loaded = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
            ASSERT_TRUE(loaded) << loaded.error();
        }
        layer = engine::Node::create();
        scene->addChild(layer, 5);
    }
    // A negative colour leaves the parameter list empty; the grass case uses that.
    StarSprite* cell(const engine::Vec2& at, StarType type = StarType::Normal, int colour = 0) {
        std::vector<int> params;
        if (colour >= 0) params.push_back(StarSprite::colorIndexToColorParam(colour));
        StarSprite* c = StarSprite::create(0, 0, StarSprite::BoardWidth, type, {20, 40, 60, 80, 100}, params);
        c->setPosition(at);
        scene->addChild(c, 1);
        return c;
    }
    // Copies the canvas row by row because a row in memory can be longer than the picture is wide:
    // pitch is its length in bytes, divided by 4 for 32-bit pixels. The copy is needed because the
    // next draw paints over the same surface.
    std::vector<std::uint32_t> draw() {
        renderer->drawFrame(canvas->surface(), *scene, viewport, true);
        SDL_Surface* s = canvas->surface();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels[static_cast<std::size_t>(y * s->w + x)] =
                    static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        return pixels;
    }
    // Time moves in fixed steps of 1/60 s, so a run does not depend on the machine's speed. The
    // tolerance stops rounding in t from adding a step: 0.35 s is 21 steps. A time in between is
    // rounded up, so 0.04 s is three steps, or 0.05 s.
    static void run(float seconds) {
        for (float t = 0; t + 1e-4f < seconds; t += 1.0f / 60) engine::Director::getInstance()->step(1.0f / 60);
    }

    engine::Node* layer = nullptr;
    using OffscreenStage::scene;
};

TEST_F(EffectPictureTest, AnEffectChangesThePixelsWhereItIsAndNowhereElse) {
    struct Case {
        const char* name;
        // Places what the effect needs (drawn in the picture before) and returns its start.
        std::function<std::function<void()>(EffectPictureTest&)> setUp;
        float at;             // seconds after the start
        engine::Rect where;   // design units where it may show
    };
    const float c = kCell;
    // Each set-up returns the start as a second function, so that what it places is already in the
    // first picture and does not count as a change. The rectangles are x, y, width and height and
    // leave room for the way an effect moves: the burst's reaches 450 below the centre but 250
    // above it, since its pieces fall.
    const Case cases[] = {
        {"a bird's burst sheds falling pieces",
         [](EffectPictureTest& t) {
             StarSprite* bird = t.cell(kCentre);
             return std::function<void()>{[&t, bird] { AnimationManager::explodeCurrentStar(kCentre, bird, t.layer, 3); }};
         },
         0.35f, {kCentre.x - 400, kCentre.y - 450, 800, 700}},
        {"a grass emitter drops leaves",
         [](EffectPictureTest& t) {
             StarSprite* grass = t.cell(kCentre, StarType::Grass, -1);
             // The cell itself is hidden, so any change comes from the leaves and not from the
             // grass.
             grass->setVisible(false);
             return std::function<void()>{[&t, grass] { AnimationManager::explodeCurrentStar(kCentre, grass, t.layer, 1); }};
         },
         0.6f, {kCentre.x - 250, kCentre.y - 300, 500, 400}},
        {"chain links with orbs",
         [c](EffectPictureTest& t) {
             std::vector<StarSprite*> cells = {t.cell(kCentre), t.cell(kCentre + engine::Vec2{c, 0}),
                                               t.cell(kCentre + engine::Vec2{c, c})};
             // The vector is captured by value, because it is local to the set-up and the start
             // runs after that has returned.
             return std::function<void()>{[&t, cells] { AnimationManager::explodeChain(cells, t.layer); }};
         },
         0.1f, {kCentre.x - 140, kCentre.y - 100, 2 * c + 200, 2 * c + 200}},
        {"a bonus bomb and its streak",
         [](EffectPictureTest& t) {
             StarSprite* target = t.cell(kCentre);
             return std::function<void()>{[&t, target] {
                 AnimationManager::dropBonusBomb(kCentre + engine::Vec2{-200, 300}, {target}, t.layer);
             }};
         },
         0.5f, {kCentre.x - 300, kCentre.y - 100, 450, 650}},
        {"the colour switch swirl",
         [](EffectPictureTest& t) {
             StarSprite* bird = t.cell(kCentre);
             return std::function<void()>{[&t, bird] {
                 // Static, so that the address passed on stays valid while the effect is stepped,
                 // after this function has returned.
                 static int counter = 1;
                 AnimationManager::switchColor(bird, 3, t.layer, &counter);
             }};
         },
         0.1f, {kCentre.x - 80, kCentre.y - 80, 160, 160}},
        {"the refresh flicker shows another colour",
         [](EffectPictureTest& t) {
             StarSprite* bird = t.cell(kCentre);
             return std::function<void()>{[bird] {
                 static int counter = 1;
                 AnimationManager::randomColor(bird, {20, 40, 60, 80, 100}, 0, &counter);
             }};
         },
         0.04f, {kCentre.x - 60, kCentre.y - 60, 120, 120}},
        {"the hatchery's egg in flight",
         [c](EffectPictureTest& t) {
             StarSprite* hatchery = t.cell(kCentre, StarType::Hatchery, 2);
             return std::function<void()>{[&t, hatchery, c] {
                 // Static for the same reason as the counters. It is set once, which is enough
                 // because centre and cell size are constants.
                 static const engine::Vec2 target = kCentre + engine::Vec2{2 * c, 0};
                 AnimationManager::runHatcheryAnimation(hatchery, 0, 3, &target, [] {}, t.layer);
             }};
         },
         0.3f, {kCentre.x - 60, kCentre.y - 60, 2 * c + 120, 300}},
        {"the idle hop",
         [](EffectPictureTest& t) {
             StarSprite* bird = t.cell(kCentre);
             return std::function<void()>{[bird] { AnimationManager::runStarIdleAnimation(bird); }};
         },
         0.2f, {kCentre.x - 70, kCentre.y - 60, 140, 150}},
        {"the skewed hint",
         [](EffectPictureTest& t) {
             StarSprite* bird = t.cell(kCentre);
             return std::function<void()>{[bird] { bird->runAction(AnimationManager::highlightStarWithSkew(bird)); }};
         },
         0.15f, {kCentre.x - 80, kCentre.y - 70, 160, 140}},
        {"the goal-complete glow",
         [](EffectPictureTest& t) {
             auto* goal = engine::Sprite::createWithSpriteFrameName("complete_yellow.webp");
             goal->setPosition(kCentre);
             t.scene->addChild(goal, 2);
             return std::function<void()>{[goal] { AnimationManager::runGoalCompleteAnimation(goal); }};
         },
         0.1f, {kCentre.x - 70, kCentre.y - 70, 140, 140}},
        {"the loss banner",
         [](EffectPictureTest& t) {
             return std::function<void()>{[&t] { AnimationManager::showLossBanner(t.layer, kCentre, true); }};
         },
         0.6f, {kCentre.x - 260, kCentre.y - 100, 520, 200}},
        {"victory sparkles",
         [](EffectPictureTest& t) {
             auto* node = engine::Node::create();
             node->setPosition(kCentre);
             t.scene->addChild(node, 2);
             return std::function<void()>{[node] { AnimationManager::runVictorySparkles(node, {300, 200}, 10, 0); }};
         },
         1.0f, {kCentre.x - 200, kCentre.y - 150, 400, 300}},
        {"forest birds of the map",
         [](EffectPictureTest& t) {
             auto* root = engine::Node::create();
             root->setPosition(kCentre);
             auto* bird = engine::Sprite::createWithSpriteFrameName("niaoyi_01.webp");
             root->addChild(bird);
             t.scene->addChild(root, 2);
             return std::function<void()>{[root] { AnimationManager::runMapAnimation(root, 2); }};
         },
         0.3f, {kCentre.x - 80, kCentre.y - 80, 160, 170}},
        {"a milestone scroll unrolling",
         [](EffectPictureTest& t) {
             auto* button = engine::Node::create();
             button->setPosition(kCentre);
             // toggleMapScroll gets just the button, so the two scrolls carry the names by which
             // they can be told apart.
             for (const auto* name : {&AnimationManager::mapScrollName, &AnimationManager::mapScrollUnlockedName}) {
                 auto* scroll = engine::Sprite::create(*name == AnimationManager::mapScrollName
                                                           ? "scroll/scroll.webp"
                                                           : "scroll/scrollUnlocked.webp");
                 scroll->setName(*name);
                 button->addChild(scroll);
             }
             t.scene->addChild(button, 2);
             // Sets the starting state before the first picture, so the difference shows just what
             // the second call does.
             AnimationManager::toggleMapScroll(button, false, false);
             return std::function<void()>{[button] { AnimationManager::toggleMapScroll(button, true, true); }};
         },
         0.2f, {kCentre.x - 100, kCentre.y - 40, 200, 80}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start();
        const std::function<void()> begin = k.setUp(*this);
        run(1.0f / 60);
        const std::vector<std::uint32_t> before = draw();
        begin();
        run(k.at);
        const std::vector<std::uint32_t> after = draw();
        const SDL_Surface* s = canvas->surface();
        int inside = 0, outside = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * s->w + x);
                // The comparison is exact, so anything else that moved between the two pictures
                // would count as a change as well.
                if (before[i] == after[i]) continue;
                // The half moves from the pixel's corner to its centre, so a pixel on the
                // rectangle's edge is sorted by its middle.
                const engine::Vec2 design = viewport.toDesign({x + 0.5f, y + 0.5f});
                (k.where.containsPoint(design) ? inside : outside)++;
            }
        // More than 60 pixels must change, so a few stray ones do not pass for the effect, whereas
        // outside a single one fails the row.
        EXPECT_GT(inside, 60) << "the effect shows";
        EXPECT_EQ(outside, 0) << "and nothing changes elsewhere";
        // Closes the stage so that the next row can open its own. GoogleTest calls TearDown once
        // more after the body, so it has to cope with a stage that is already closed.
        TearDown();
    }
}

}  // namespace
