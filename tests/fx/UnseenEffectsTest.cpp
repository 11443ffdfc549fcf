// With instant effects the effects that only show are not built; what the
// rules wait for still ends on the same frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FxScene.h"
#include "core/Random.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

namespace {

// Gives every effect the sprite frames it looks up by name, on top of the scene that FxScene sets
// up. Its own SetUp therefore has to run first.
class UnseenEffectsTest : public fxtest::FxScene {
public:
    void SetUp() override {
        FxScene::SetUp();
        addFrames("b1_%02d.webp", 10);
        addFrames(AnimationManager::explodeChainFormat, 5);
        addFrames(AnimationManager::emergeStarFormat, 14);
        addFrames(AnimationManager::explodeColumnFormat, 5);
        addFrames(AnimationManager::scoreParticlesFormat, 3);
        fxtest::addFrame(AnimationManager::rainbowTrailFrame);
        fxtest::addFrame("bomb.webp");
    }
    // Frame numbers start at 1: "b1_%02d.webp" with a count of 10 registers b1_01.webp to
    // b1_10.webp. The format has to take exactly one int, and a name longer than 63 characters
    // would be cut.
    static void addFrames(const std::string& format, int count) {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, format.c_str(), i);
            fxtest::addFrame(name);
        }
    }
    // The cell goes on the scene and not on a test's layer, so actions on the cell itself are not
    // counted among the layer's running effects.
    StarSprite* cellAt(float x, float y) {
        StarSprite* cell = StarSprite::create(0, 0, StarSprite::BoardWidth, StarType::Empty, {1, 2, 3, 4, 5}, {});
        cell->setPosition(x, y);
        scene->addChild(cell);
        return cell;
    }
};

TEST_F(UnseenEffectsTest, EffectsThatOnlyShowAreLeftOutWithInstantEffects) {
    struct Case {
        const char* name;
        // Starts the effect on a fresh layer. What the test is to notice has to run on a direct
        // child of that layer.
        std::function<void(UnseenEffectsTest&, engine::Node* layer)> start;
    };
    const Case cases[] = {
        {"explosion frames on a tile",
         [](UnseenEffectsTest&, engine::Node* layer) {
             auto* tile = engine::Sprite::create();
             // The explosion runs on the tile itself, so the tile has to be on the layer to be
             // counted.
             layer->addChild(tile);
             AnimationManager::explodeStar(
                 tile, AnimationManager::createAnimationFrames("b1_%02d.webp", 10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                 0);
         }},
        {"chain links",
         [](UnseenEffectsTest& t, engine::Node* layer) {
             AnimationManager::explodeChain({t.cellAt(0, 0), t.cellAt(90, 0), t.cellAt(90, 90)}, layer);
         }},
        {"rainbow trails",
         [](UnseenEffectsTest&, engine::Node* layer) {
             AnimationManager::flyRainbowTrail({0, 0}, {{100, 0}, {0, 100}}, layer);
         }},
        {"burst", [](UnseenEffectsTest& t,
                     engine::Node* layer) { AnimationManager::explodeCurrentStar({5, 5}, t.cellAt(5, 5), layer, 2); }},
        {"bonus bombs",
         [](UnseenEffectsTest& t, engine::Node* layer) {
             // The returned flight time is what the rules wait for, so it must be 0.9 s even when
             // no bomb is built. This check runs in both passes.
             EXPECT_FLOAT_EQ(AnimationManager::dropBonusBomb({0, 0}, {t.cellAt(50, 50), t.cellAt(80, 50)}, layer),
                             0.9f)
                 << "the flight takes as long either way";
         }},
        {"wind over a column",
         [](UnseenEffectsTest&, engine::Node* layer) { AnimationManager::explodeColumn({40, 40}, 0.5f, layer); }},
        {"endless hover, swing and drift",
         [](UnseenEffectsTest&, engine::Node* layer) {
             // These three effects act on nodes they are given, one each, and add none of their
             // own.
             for (int i = 0; i < 3; ++i) layer->addChild(engine::Node::create());
             const auto& nodes = layer->getChildren();
             AnimationManager::applyHover(nodes[0], HoverMode::Down, 5, 0.8f);
             AnimationManager::runSwingAnimationInOut(nodes[1], 2, 3);
             AnimationManager::runCloudAnimation(nodes[2], 100);
         }},
    };
    // The shown pass guards the instant one: it proves that each effect does start actions on the
    // layer's children, so a count of 0 with instant effects cannot come from a broken setup.
    for (const bool instant : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (instant ? ", instant" : ", shown"));
            engine::Director::getInstance()->setInstantEffects(instant);
            engine::Node* layer = engine::Node::create();
            scene->addChild(layer);
            c.start(*this, layer);
            // Counted straight after the start with no frame stepped, so no effect has had time to
            // finish.
            std::size_t running = 0;
            for (engine::Node* child : layer->getChildren()) running += child->getNumberOfRunningActions();
            EXPECT_EQ(running > 0, !instant);
            // The scene outlives the loop, so each layer is taken off before the next row adds its
            // own.
            layer->removeFromParent();
        }
    }
}

TEST_F(UnseenEffectsTest, AnEmergingCellShowsAndCountsDownWhenItWouldHaveWithoutItsFrames) {
    struct Case {
        bool instant;
        int frames;  // until the cell shows and the counter is down
    };
    // 14 frames of 0.05 s at 60 frames a second; with instant effects, the next frame.
    const Case cases[] = {{false, 42}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instant ? "instant" : "shown");
        engine::Director::getInstance()->setInstantEffects(c.instant);
        engine::Node* layer = engine::Node::create();
        scene->addChild(layer);
        StarSprite* cell = cellAt(10, 10);
        // The effect is handed the address of this local and lowers it when the cell shows, so the
        // loop below stays in scope until that has happened.
        int counter = 1;
        AnimationManager::emergeStar(cell, cell->getPosition(), &counter, layer);
        ASSERT_EQ(layer->getChildrenCount(), 1u);
        // Both modes add exactly one child, checked above. With instant effects it is a sprite
        // without a frame: it still carries the timing but has nothing to draw.
        const auto* frames = static_cast<const engine::Sprite*>(layer->getChildren().front());
        EXPECT_EQ(frames->getSpriteFrame() != nullptr, !c.instant) << "the frames show only when seen";
        int stepped = 0;
        // The cap of 100 frames turns a counter that never falls into a failed comparison instead
        // of an endless loop.
        while (counter > 0 && stepped < 100) {
            // Checked before every step, so the cell has to become visible in the same step that
            // brings the counter to 0, neither earlier nor later.
            EXPECT_FALSE(cell->isVisible());
            step(1.0f / 60);
            ++stepped;
        }
        EXPECT_EQ(stepped, c.frames);
        EXPECT_TRUE(cell->isVisible());
        // The effect's own node may outlast the counter by one frame, so its removal is checked
        // only after another step.
        step(1.0f / 60);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << "the effect removes itself";
        layer->removeFromParent();
        cell->removeFromParent();
    }
}

TEST_F(UnseenEffectsTest, OnlyTheSourceOfAGroupKeepsItsShakeWithInstantEffects) {
    struct Case {
        bool instant, source, action;
    };
    // The source's effect draws its pop sound, so it runs whether seen or not.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instant ? "instant" : "shown") + (c.source ? ", source" : ""));
        engine::Director::getInstance()->setInstantEffects(c.instant);
        engine::FiniteTimeAction* shake =
            AnimationManager::generateShakeExplodeSequence(cellAt(0, 0), 1, c.source, scene, 1);
        EXPECT_EQ(shake != nullptr, c.action);
    }
}

TEST_F(UnseenEffectsTest, ScoreParticlesDrawTheSameNumbersSeenOrNot) {
    std::vector<float> next;
    for (const bool instant : {false, true}) {
        engine::Director::getInstance()->setInstantEffects(instant);
        // Both passes start from the same seed, so they can differ only in how many numbers the
        // effect draws.
        Utils::seedRandState(7);
        // The particles get the addresses of both locals, and run(3) steps the scene while they
        // are still in scope. In either mode the whole 30 has to leave pending and arrive in
        // score.
        int score = 0, pending = 30;
        AnimationManager::flyScoreParticles(cellAt(10, 10), {500, 900}, 3, scene, &score, &pending, 10, 0);
        // Taken before any frame is stepped, so the particles' draws have to be made at the call.
        // One draw more or less in either mode would shift this number, and with it everything
        // drawn later from the same state.
        next.push_back(Utils::randFloat01());
        run(3);
        EXPECT_EQ(score, 30);
        EXPECT_EQ(pending, 0);
    }
    EXPECT_FLOAT_EQ(next[0], next[1]) << "the particles' draws are made either way";
}

}  // namespace
