// The effect builders' timings and end callbacks, their frame names, and
// what a builder started twice on one cell leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FxScene.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

namespace {

// The expected frame counts below are at this rate, so 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60;

class EffectBuildersTest : public fxtest::FxScene {
public:
    // The base SetUp empties the sprite frame cache, so it has to run before any frame is added.
    // Frames are registered by name only, numbered from 1, which lets the builders find their
    // pictures without image files.
    void SetUp() override {
        FxScene::SetUp();
        for (const auto& [format, count] : std::vector<std::pair<std::string, int>>{
                 {AnimationManager::colorSwitchingFormat, 10},
                 {AnimationManager::explodeChainFormat, 5},
                 {AnimationManager::explodeChainOrbFormat, 5},
                 {AnimationManager::goalStarEffectFormat, 5},
                 {AnimationManager::eggDropFormat, 11},
                 {"yellow_falling_%02d.webp", 6},
                 {"Green_falling_%02d.webp", 6},
                 {"leaves_%02d.webp", 6}}) {
            for (int i = 1; i <= count; ++i) fxtest::addFrame(AnimationManager::frameName(format, i));
        }
        for (const char* name : {"b1_01.webp", "egg.webp", "bomb.webp", "loss.webp", "toobad.webp"})
            fxtest::addFrame(name);
    }
    // A negative colour leaves the parameter list empty, as the grass case needs. The scene holds
    // the cell, so it stays there after a test's layer is removed.
    StarSprite* cellAt(float x, float y, StarType type = StarType::Normal, int colour = 0) {
        std::vector<int> params;
        if (colour >= 0) params.push_back(StarSprite::colorIndexToColorParam(colour));
        StarSprite* cell = StarSprite::create(0, 0, StarSprite::BoardWidth, type, {1, 2, 3, 4, 5}, params);
        cell->setPosition(x, y);
        scene->addChild(cell);
        return cell;
    }
    engine::Node* newLayer() {
        engine::Node* layer = engine::Node::create();
        // Order 10 places effects above the cells, which are added without a z-order.
        scene->addChild(layer, 10);
        return layer;
    }
    // Frames stepped until `done` holds, at most `limit`.
    static int framesUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before the first step, so a state already reached costs 0
        // frames, and a zero or negative limit steps nothing. Reaching the limit returns normally,
        // so callers must check the condition again themselves.
        int stepped = 0;
        while (!done() && stepped < limit) {
            step(kFrame);
            ++stepped;
        }
        return stepped;
    }
};

TEST_F(EffectBuildersTest, EachBuilderEndsAtItsStatedTimeOnceAndTakesItsPicturesAway) {
    // One row per builder. Those that report their end get the ends pointer or a callback that
    // lowers it; for the others the start function sets the counter to 0 itself, and only the
    // emptying of the layer is timed.
    struct Case {
        const char* name;
        // Starts the effect; `ends` counts down to 0 at its end.
        std::function<void(EffectBuildersTest&, engine::Node* layer, int* ends)> start;
        // A time that falls between frames rounds up: randomColor takes 0.1 + 6 x 0.03 = 0.28 s,
        // or 16.8 frames, so it ends on frame 17.
        int frames;  // at 60 frames a second, until the end
        // Usually the effect's length plus one frame for the removal: the loss banner runs 0.5 + 1
        // + 0.4 = 1.9 s, 114 frames, and must be gone by 115. A 0 marks an effect that puts
        // nothing in the layer.
        int gone;    // frames after the start by which the layer is empty again
    };
    const Case cases[] = {
        {"switchColor: ten frames of 0.05 s",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             AnimationManager::switchColor(t.cellAt(100, 100), 3, layer, ends);
         },
         30, 31},
        {"randomColor: 0.1 s, then six steps of 0.03 s",
         [](EffectBuildersTest& t, engine::Node*, int* ends) {
             AnimationManager::randomColor(t.cellAt(100, 100), {1, 2, 3, 4, 5}, 0.1f, ends);
         },
         17, 0},
        {"runHatcheryAnimation: the egg lands after 0.6 s and hatches for 0.55 s",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             // This target lives only until the start function returns, while the egg flies for
             // another 36 frames.
             const engine::Vec2 target{400, 300};
             AnimationManager::runHatcheryAnimation(t.cellAt(100, 100, StarType::Hatchery, 1), 0, 3, &target,
                                                    [ends] { --*ends; }, layer);
         },
         36, 70},
        {"explodeChain: links and orbs for five frames of 0.05 s",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             AnimationManager::explodeChain({t.cellAt(0, 0), t.cellAt(90, 0), t.cellAt(90, 90)}, layer);
             *ends = 0;
         },
         0, 16},
        {"dropBonusBomb: 0.9 s flights, streaks fade 0.35 s after",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             // The returned time is that of the flight alone. The streaks outlast it by 0.35 s,
             // which makes 1.25 s or 75 frames before the layer can be empty.
             EXPECT_FLOAT_EQ(AnimationManager::dropBonusBomb({0, 900}, {t.cellAt(50, 50), t.cellAt(150, 50)}, layer),
                             0.9f);
             *ends = 0;
         },
         0, 76},
        {"explodeCurrentStar: a bird's pieces fall within 1.1 s",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             AnimationManager::explodeCurrentStar({300, 300}, t.cellAt(300, 300), layer, 3);
             *ends = 0;
         },
         0, 66},
        {"explodeCurrentStar: a grass emitter's leaves within 1.7 s",
         [](EffectBuildersTest& t, engine::Node* layer, int* ends) {
             // Colour -1 builds the cell with no colour parameter.
             AnimationManager::explodeCurrentStar({300, 300}, t.cellAt(300, 300, StarType::Grass, -1), layer, 1);
             *ends = 0;
         },
         0, 102},
        {"showLossBanner: drops 0.5 s, holds 1 s, fades 0.4 s",
         [](EffectBuildersTest&, engine::Node* layer, int* ends) {
             AnimationManager::showLossBanner(layer, {480, 800}, false);
             *ends = 0;
         },
         0, 115},
    };
    // Every effect runs twice, at normal speed and then in instant mode, where the end and the
    // clean-up must both come within a single frame.
    for (const bool instant : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (instant ? ", instant" : ", shown"));
            engine::Director::getInstance()->setInstantEffects(instant);
            engine::Node* layer = newLayer();
            int ends = 1;
            c.start(*this, layer, &ends);
            // randomColor is left out because it changes only the cell and never fills the layer.
            if (!instant && c.gone > 0) {
                EXPECT_GT(layer->getChildrenCount(), 0u) << "something is seen";
            }
            const int frames = framesUntil([&ends] { return ends <= 0; });
            // The wait also stops on a negative count, so an effect that ends twice shows up here
            // as -1.
            EXPECT_EQ(ends, 0) << "ends once, never twice";
            // Instant mode needs one frame where the effect has an end to wait for, and none where
            // the counter was already 0.
            EXPECT_EQ(frames, instant ? std::min(c.frames, 1) : c.frames);
            // Only the frames left up to the limit are granted: switchColor ended at 30 and gets
            // 31 - 30 = 1 more. For randomColor the limit is negative and nothing is stepped.
            framesUntil([layer] { return layer->getChildrenCount() == 0; }, (instant ? 1 : c.gone) - frames);
            EXPECT_EQ(layer->getChildrenCount(), 0u) << "every picture of the effect has gone";
            // One more second would reveal an end callback that fires late.
            run(1);
            EXPECT_EQ(ends, 0);
            layer->removeFromParent();
        }
    }
    engine::Director::getInstance()->setInstantEffects(false);
}

TEST_F(EffectBuildersTest, ABuilderStartedTwiceOnOneCellEndsTwiceAndLeavesTheCellAsItWas) {
    engine::Node* layer = newLayer();
    StarSprite* cell = cellAt(200, 200);
    // The scale is recorded before any effect touches it, so the reset at the end can be compared
    // with the cell's own value.
    const float scale = cell->getScaleX();

    // Callers wait on this counter, so a start replaced by a second one must still count down
    // once. Were it dropped, the count would stop at 1 and a waiting caller would never go on.
    int ends = 2;
    AnimationManager::switchColor(cell, 2, layer, &ends);
    AnimationManager::switchColor(cell, 2, layer, &ends);
    run(0.6f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(cell->getColorIndex(), 2);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    ends = 2;
    // Only the last weight is not zero, so the draw must give index 4. With no delay the flicker
    // lasts 6 x 0.03 = 0.18 s, well inside the 0.3 s that follow.
    AnimationManager::randomColor(cell, {0, 0, 0, 0, 5}, 0, &ends);
    AnimationManager::randomColor(cell, {0, 0, 0, 0, 5}, 0, &ends);
    run(0.3f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(cell->getColorIndex(), 4) << "only red has weight, whatever the flicker showed";
    EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);

    // The hop runs on the armature inside the cell. The cell's own position stays put, so it can
    // still be used to place the cell on the board.
    engine::Armature* look = cell->getArmature();
    AnimationManager::runStarIdleAnimation(cell);
    AnimationManager::runStarIdleAnimation(cell);
    EXPECT_EQ(look->getNumberOfRunningActions(), 1u) << "one hop at a time";
    EXPECT_EQ(cell->getPosition(), engine::Vec2(200, 200)) << "the hop moves the picture, not the cell";
    // Stops partway through the hop; the 0.4 s after it carry the hop to its end, where height and
    // scale must be back at rest.
    run(0.2f);
    EXPECT_GT(look->getPositionY(), 1);
    run(0.4f);
    EXPECT_NEAR(look->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(look->getScaleX(), 1);
    EXPECT_EQ(look->getNumberOfRunningActions(), 0u);

    // Hop and sway now run together and are cut off midway, since a reset has to undo whatever
    // pose it finds on both the cell and its armature.
    AnimationManager::runStarIdleAnimation(cell);
    cell->runAction(AnimationManager::highlightStarWithSkew(cell));
    cell->runAction(AnimationManager::highlightStarWithSkew(cell));
    run(0.2f);
    // Confirms that the sway has really tilted the cell, or the zero skew after the reset would
    // prove nothing.
    EXPECT_NE(cell->getSkewX(), 0);
    cell->resetStarStates({200, 200}, false);
    EXPECT_EQ(cell->getSkewX(), 0) << "a reset ends the sway upright";
    EXPECT_FLOAT_EQ(cell->getScaleX(), scale);
    EXPECT_EQ(look->getNumberOfRunningActions(), 0u) << "and the hop, its picture back in place";
    EXPECT_EQ(look->getPosition(), engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(look->getScaleY(), 1);
}

TEST_F(EffectBuildersTest, TheSkewedHintSwaysBothWaysAndTheStretchedHopSquashesBeforeItRises) {
    StarSprite* cell = cellAt(200, 200);
    cell->runAction(AnimationManager::highlightStarWithSkew(cell));
    float lowest = 0, highest = 0;
    // 36 frames are 0.6 s, one whole sway. The extremes are gathered frame by frame because the
    // skew is back near 0 at the end.
    for (int i = 0; i < 36; ++i) {
        step(kFrame);
        lowest = std::min(lowest, cell->getSkewX());
        highest = std::max(highest, cell->getSkewX());
    }
    EXPECT_GT(highest, 10);
    EXPECT_LT(lowest, -10);
    EXPECT_NEAR(cell->getSkewX(), 0, 0.5f) << "a sway lasts 0.6 s";

    engine::Node* node = engine::Node::create();
    // A scale other than 1 shows that the hop multiplies the node's own scale: squashed it is 2 x
    // 0.86 = 1.72 high and 2 x 1.14 = 2.28 wide.
    node->setScale(2);
    scene->addChild(node);
    node->runAction(AnimationManager::jumpStarWithStrech(node, 30));
    // The runs add up: squashed at 0.04 s, half way up at 0.12 s, at the top at 0.22 s, and down
    // again by 0.52 s. The last step of each run is shortened, so the poses are read at these
    // exact times.
    run(0.04f);
    EXPECT_NEAR(node->getScaleY(), 2 * 0.86f, 1e-3) << "squashed";
    EXPECT_NEAR(node->getScaleX(), 2 * 1.14f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    run(0.08f);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-3) << "half way up";
    EXPECT_GT(node->getScaleY(), node->getScaleX()) << "stretched";
    run(0.1f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3) << "at the top of the hop";
    run(0.3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
}

TEST_F(EffectBuildersTest, FrameNamesComeFromTheTablesWithTheirOffsets) {
    struct Case {
        const char* what;
        std::string name, expected;
    };
    // Gives the name of the first frame an animation would show. createAnimationFrames returns
    // frames, so these rows rely on the names registered in SetUp; an empty list gives an empty
    // name instead of reading a missing front element.
    const auto nameOf = [](const std::string& format, int offset, const std::vector<int>& frames) {
        const auto list = AnimationManager::createAnimationFrames(format, static_cast<int>(frames.size()), offset, frames);
        return list.empty() ? std::string() : list.front()->getName();
    };
    // Offsets count from 0 and file names from 1, so offset 3 starts at picture 04. Past the end
    // they wrap: offset 7 over five orb frames is index 2, picture 03; piece 7 over six falling
    // pictures is index 1, picture 02; leaf 11 is index 5, picture 06.
    const Case cases[] = {
        {"colour switch, first frame", nameOf(AnimationManager::colorSwitchingFormat, 0,
                                               AnimationManager::colorSwitchingSequence),
         "shuaxin_01.webp"},
        {"colour switch from offset 3", nameOf(AnimationManager::colorSwitchingFormat, 3,
                                                AnimationManager::colorSwitchingSequence),
         "shuaxin_04.webp"},
        {"orb from offset 7 wraps", nameOf(AnimationManager::explodeChainOrbFormat, 7,
                                            AnimationManager::explodeChainOrbSequence),
         "touwei_03.webp"},
        {"goal glow from offset 4", nameOf(AnimationManager::goalStarEffectFormat, 4,
                                            AnimationManager::goalStarEffectSequence),
         "guang_05.webp"},
        {"a yellow bird's first piece", AnimationManager::fallingPieceFrame(StarType::Normal, 0, 0),
         "yellow_falling_01.webp"},
        {"a green bird's eighth piece cycles", AnimationManager::fallingPieceFrame(StarType::Normal, 1, 7),
         "Green_falling_02.webp"},
        {"a rabbit sheds its colour", AnimationManager::fallingPieceFrame(StarType::Rabbit, 4, 2),
         "red_falling_03.webp"},
        {"a hatchery too", AnimationManager::fallingPieceFrame(StarType::Hatchery, 2, 5), "blue_falling_06.webp"},
        {"every colour sheds one of the five", AnimationManager::fallingPieceFrame(StarType::Normal, 5, 3),
         "purple_falling_04.webp"},
        {"grass sheds leaves", AnimationManager::fallingPieceFrame(StarType::Grass, -1, 11), "leaves_06.webp"},
        {"an egg sheds nothing", AnimationManager::fallingPieceFrame(StarType::Egg, 0, 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected) << c.what;

    // The outer index is the segment type and the inner order decides which sprite gets which
    // loop, so reordering either changes the scenery on the map.
    const std::vector<std::vector<std::string>> map = {
        {"haitanyi_%02d.webp", "muxiang_%02d.webp"},
        {"huo_%02d.webp"},
        {"niaoyi_%02d.webp", "niaoer_%02d.webp", "niaosan_%02d.webp"},
        {"xueren_%02d.webp"},
        {"chuan_%02d.webp"},
    };
    EXPECT_EQ(AnimationManager::mapAnimationFormat, map);
}

TEST_F(EffectBuildersTest, TheGoalGlowLoopsAtFifteenFramesASecondAndIsNeverDoubled) {
    auto* goal = engine::Sprite::create();
    goal->setContentSize({80, 60});
    scene->addChild(goal);
    AnimationManager::runGoalCompleteAnimation(goal);
    // The second call must notice the glow already there; two glows would show as a child count of
    // 2.
    AnimationManager::runGoalCompleteAnimation(goal);
    ASSERT_EQ(goal->getChildrenCount(), 1u);
    auto* glow = static_cast<engine::Sprite*>(goal->getChildByName(AnimationManager::goalCompleteGlowName));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPosition(), engine::Vec2(40, 30)) << "centred on the goal's picture";
    std::vector<std::string> seen;
    // The name is read before time moves on, so the glow must show its first picture at once. Ten
    // readings 1/15 s apart cover the five-frame loop twice and so include the wrap from 05 back
    // to 01.
    for (int i = 0; i < 10; ++i) {
        seen.push_back(glow->getSpriteFrame()->getName());
        run(1.0f / 15, 1.0f / 120);
    }
    const std::vector<std::string> expected = {"guang_01.webp", "guang_02.webp", "guang_03.webp", "guang_04.webp",
                                               "guang_05.webp", "guang_01.webp", "guang_02.webp", "guang_03.webp",
                                               "guang_04.webp", "guang_05.webp"};
    EXPECT_EQ(seen, expected);
}

TEST_F(EffectBuildersTest, AMilestoneScrollShowsRolledWhileLockedAndUnrollsWhenReached) {
    engine::Node* button = engine::Node::create();
    auto* rolled = engine::Sprite::create();
    // The toggle finds the two pictures by these names among the button's children.
    rolled->setName(AnimationManager::mapScrollName);
    auto* open = engine::Sprite::create();
    open->setName(AnimationManager::mapScrollUnlockedName);
    button->addChild(rolled);
    button->addChild(open);
    scene->addChild(button);

    AnimationManager::toggleMapScroll(button, false, false);
    EXPECT_TRUE(rolled->isVisible());
    EXPECT_FALSE(open->isVisible());
    // The start pose is applied inside the call: the open scroll is already nearly flat before any
    // frame is stepped, so it never flashes at full width.
    AnimationManager::toggleMapScroll(button, true, true);
    EXPECT_FALSE(rolled->isVisible());
    EXPECT_TRUE(open->isVisible());
    EXPECT_LT(open->getScaleX(), 0.1f) << "unrolling from its middle";
    run(0.2f);
    // The unroll is still under way here. A change without animation must stop it, or the old
    // action would go on setting the scale after this call.
    AnimationManager::toggleMapScroll(button, true, false);
    EXPECT_FLOAT_EQ(open->getScaleX(), 1) << "shown at once, the unroll stopped";
    EXPECT_EQ(open->getNumberOfRunningActions(), 0u);
    AnimationManager::toggleMapScroll(button, true, true);
    run(0.5f);
    EXPECT_FLOAT_EQ(open->getScaleX(), 1);
    engine::Node* bare = engine::Node::create();
    scene->addChild(bare);
    AnimationManager::toggleMapScroll(bare, true, true);  // a button without scrolls is left alone
}

}  // namespace
