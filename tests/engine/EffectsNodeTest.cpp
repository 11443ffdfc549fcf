/*
 * Runs particle systems, motion streaks and the headless application loop by stepping time, and
 * checks what is left in the scene. Emitters and streaks hold only things of limited age, so the
 * tests step past that age and look at counts and positions. Broken particle text must give an
 * error naming its line, while a missing file gives a node that removes itself and one entry in
 * the asset report.
 */
#include <string>

#include "EngineTestFixture.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/AssetReport.h"
#include "engine/FileUtils.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

using EffectsNodeTest = EngineAssetTest;

TEST_F(EffectsNodeTest, BurstEmitsAtOnceAndRemovesItselfWhenTheLastParticleDies) {
    ParticleSystem* burst = ParticleSystem::create("particles/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    EXPECT_TRUE(AssetReport::missingList().empty());
    step(0.016f);
    EXPECT_EQ(burst->getParticleCount(), 12u);
    EXPECT_FALSE(burst->isActive());
    EXPECT_TRUE(burst->getConfig().additive);
    // 40 steps of 0.016 s make 0.64 s, just over the longest life. The loop watches the scene and
    // not the burst, whose pointer may be dead once it has removed itself.
    for (int i = 0; i < 40 && scene->getChildrenCount() > 0; ++i) step(0.016f);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "gone within the longest life (0.6 s)";
}

TEST_F(EffectsNodeTest, EmitterKeepsItsPopulationUntilStopped) {
    ParticleConfig config;
    config.total = 20;
    config.life = 0.5f;
    ParticleSystem* emitter = ParticleSystem::createWithConfig(config);
    scene->addChild(emitter);
    // One second is two full lifetimes, so the first particles have died and the count shows that
    // they are being replaced.
    for (int i = 0; i < 60; ++i) step(1.0f / 60);
    EXPECT_GE(emitter->getParticleCount(), 18u);
    EXPECT_LE(emitter->getParticleCount(), 20u);
    emitter->stopSystem();
    // 40 frames are about 0.67 s, longer than the 0.5 s life, so the last particle has died too.
    // Auto removal was not requested, so the emitter can still be asked for its count.
    for (int i = 0; i < 40; ++i) step(1.0f / 60);
    EXPECT_EQ(emitter->getParticleCount(), 0u);
}

TEST_F(EffectsNodeTest, ParticleFileErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<particles total=\"0\"/>", "p:1: 'total' must be a whole number"},
        {"<particles total=\"5\" life=\"0\"/>", "p:1: 'life' must be above 0"},
        {"<particles total=\"5\" gravity=\"1\"/>", "p:1: 'gravity' must be 2 numbers"},
        {"<particles total=\"5\"\n startColor=\"1,2,3,300\"/>", "p:1: 'startColor' components must be 0 to 255"},
        {"<emitter/>", "p:1: expected <particles>"},
    };
    for (const Case& c : cases) {
        Result<ParticleConfig> parsed = parseParticleConfig(c.text, "p");
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().rfind(c.error, 0), 0u) << parsed.error();
    }
    ParticleSystem* missing = ParticleSystem::create("particles/none.plist");
    missing->setAutoRemoveOnFinish(true);
    scene->addChild(missing);
    step(0.016f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(AssetReport::missingList().size(), 1u);
}

TEST_F(EffectsNodeTest, StreakKeepsOnlyRecentPoints) {
    MotionStreak* streak = MotionStreak::create(0.3f, 5, 16, Color3B::WHITE, "button.png");
    scene->addChild(streak);
    streak->runAction(MoveBy::create(1.0f, {100, 0}));
    for (int i = 0; i < 10; ++i) step(0.1f);
    // Points every 10 units; those older than 0.3 s are gone.
    ASSERT_FALSE(streak->getPoints().empty());
    EXPECT_LE(streak->getPoints().size(), 4u);
    // The streak ends near x = 100 and covers 30 units in 0.3 s, so the oldest point should be
    // near 70; 60 leaves one step of slack.
    EXPECT_GE(streak->getPoints().front().position.x, 60);
    EXPECT_TRUE(AssetReport::missingList().empty());
}

TEST_F(EffectsNodeTest, HeadlessApplicationRunsUntilTheDirectorEnds) {
    struct App : Application {
        int launched = 0;
        bool applicationDidFinishLaunching() override {
            ++launched;
            Node* n = Node::create();
            // Needs a running scene at launch, which the fixture has already set up. The node must
            // be in it for its timer to advance.
            Director::getInstance()->getRunningScene()->addChild(n);
            n->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.5f, "quit");
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
    // Constructing an Application is enough to register it as the instance.
    EXPECT_EQ(Application::getInstance(), &app);
    // Five frames of 0.1 s reach the 0.5 s timer. The result is the number of frames run, and
    // being far below the limit of 1000 it shows that end() stopped the loop.
    EXPECT_EQ(app.runHeadless(0.1f, 1000), 5) << "the timer ends the loop in frame 5";
    EXPECT_EQ(app.launched, 1);
}

}  // namespace
