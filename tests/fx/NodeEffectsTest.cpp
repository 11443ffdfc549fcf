// The looping node effects of dialogs and the map: each one moves what it
// should within a period and is back where it started at the period's end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FxScene.h"
#include "engine/Node.h"
#include "fx/AnimationManager.h"

namespace {

// Runs looping effects against a table of expected poses. Each row gets a fresh node with the same
// starting position, scale and size, has its effect applied, and is advanced to a chosen moment,
// to the end of the period, and through one more period. Poses are copied out as plain numbers, so
// the one taken before the effect starts can serve as the expected value later. A second test
// follows the finite shake by position and checks that its action is gone at the end.
struct Pose {
    float x, y, scaleX, scaleY, rotation;
};

Pose pose(const engine::Node* node) {
    return {node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(), node->getRotation()};
}

// Scale has a tenfold tighter tolerance because it lies near 0.5 here: an allowance of 0.05 would
// let an error of a tenth of the scale pass.
void expectPose(const Pose& actual, const Pose& expected, const char* when) {
    constexpr float tolerance = 0.05f;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << when;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << when;
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 0.005f) << when;
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 0.005f) << when;
    EXPECT_NEAR(actual.rotation, expected.rotation, tolerance) << when;
}

using NodeEffectsTest = fxtest::FxScene;

// A scale other than 1 and a position other than 0 reveal an effect that sets absolute values: a
// beat of 1.2 must reach 0.5 * 1.2 = 0.6, not 1.2.
constexpr float startX = 100, startY = 200, startScale = 0.5f, width = 80;

TEST_F(NodeEffectsTest, EachEffectReachesItsMarkAndComesBackEveryPeriod) {
    const float cos30 = std::cos(30.0f * 3.14159265f / 180);
    // Half of the drawn width lost by narrowing: 80 * 0.5 = 40 shrinks to about 34.64, so the node
    // moves by 5.36 / 2, about 2.68.
    const float pseudoShift = width * (startScale - startScale * cos30) / 2;
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> apply;
        float period;
        float markTime;  // into the period
        Pose mark;
    };
    const Case cases[] = {
        {"float", [](engine::Node* n) { AnimationManager::applyFloat(n, 20, 2); }, 2, 1,
         {startX, startY + 20, startScale, startScale, 0}},
        {"heart beat", [](engine::Node* n) { AnimationManager::applyHeartBeat(n, 1.2f, 1); }, 1, 0.1f,
         {startX, startY, startScale * 1.2f, startScale * 1.2f, 0}},
        {"heart beat rests", [](engine::Node* n) { AnimationManager::applyHeartBeat(n, 1.2f, 1); }, 1, 0.7f,
         {startX, startY, startScale, startScale, 0}},
        {"rotate 3D", [](engine::Node* n) { AnimationManager::applyRotate3D(n, 1.2f); }, 1.2f, 0.6f,
         {startX, startY, -startScale, startScale, 0}},
        {"pseudo rotate 3D", [](engine::Node* n) { AnimationManager::applyPseudoRotate3D(n, 30, 2); }, 2, 0.5f,
         {startX + pseudoShift, startY, startScale * cos30, startScale, 0}},
        {"pseudo rotate 3D other side", [](engine::Node* n) { AnimationManager::applyPseudoRotate3D(n, 30, 2); }, 2,
         1.5f, {startX - pseudoShift, startY, startScale * cos30, startScale, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = engine::Node::create();
        node->setPosition(startX, startY);
        node->setScale(startScale);
        node->setContentSize({width, width});
        scene->addChild(node);
        const Pose start = pose(node);
        c.apply(node);
        run(c.markTime, 0.01f);
        expectPose(pose(node), c.mark, "at the mark");
        run(c.period - c.markTime, 0.01f);
        expectPose(pose(node), start, "after one period");
        // The second period shows up an error that adds up from loop to loop and is still within
        // tolerance after the first.
        run(c.period, 0.01f);
        expectPose(pose(node), start, "after two periods");
        EXPECT_GT(node->getNumberOfRunningActions(), 0u) << "loops for ever";
        node->removeFromParent();
    }
}

TEST_F(NodeEffectsTest, ShakeJoltsBothWaysQuicklyAndEndsWhereItBegan) {
    engine::Node* node = engine::Node::create();
    node->setPosition(startX, startY);
    scene->addChild(node);
    AnimationManager::runShakeAnimation(node, 4, 3);
    // Three jolts of 4 with alternating sign, each going out and back in 0.03 s, give six stops
    // 0.015 s apart and 0.09 s in all.
    const float xs[] = {startX + 4, startX, startX - 4, startX, startX + 4, startX};
    for (float x : xs) {
        run(0.015f, 0.005f);
        EXPECT_NEAR(node->getPositionX(), x, 0.05f);
        EXPECT_FLOAT_EQ(node->getPositionY(), startY);
    }
    // A little extra time carries the action past its end, so that rounding in the summed steps
    // cannot leave it running.
    step(0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), startX, 0.05f);

    AnimationManager::runShakeAnimation(node, 4, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "no moves, no action";
}

}  // namespace
