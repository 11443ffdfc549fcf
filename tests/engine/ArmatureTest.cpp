/*
 * Drives armature playback through the Director in chosen time steps and checks which events
 * arrive, in which frame, and what is on show afterwards. A successful play() fires nothing by
 * itself: the start event comes with the next step, which also spends its own time, so a zero step
 * is used where frame 0 must be seen first. Many tests take an armature from watched(), play,
 * step, and compare the whole shared log, so extra or reordered events fail too. Others cover load
 * errors, sprite frame lookup, and when the scheduled update idles or wakes.
 */
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Armature.h"
#include "engine/AssetReport.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class ArmatureTest : public EngineAssetTest {
protected:
    // Records "<event>@<frame of the test>" for frame and movement events.
    Armature* watched(const std::string& name) {
        Armature* armature = Armature::create(name);
        scene->addChild(armature);
        // Set before the caller can play anything, so no event is missed. A test that later sets
        // its own frame or movement callback replaces only that one; the other keeps logging.
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Armature*, const std::string& e, int) { log.push_back(e + "@" + std::to_string(frame())); });
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                const char* kind = type == MovementEventType::START      ? "start"
                                   : type == MovementEventType::COMPLETE ? "complete"
                                                                         : "loop";
                // The frame counter has already moved when callbacks run: events of the first step
                // after SetUp() carry @1, those of the second @2.
                log.push_back(std::string(kind) + ":" + id + "@" + std::to_string(frame()));
            });
        return armature;
    }
    std::vector<std::string> log;
};

TEST_F(ArmatureTest, PlayOnceFiresEventsAndCompletesOnTime) {
    Armature* a = watched("chicken");
    ASSERT_TRUE(a->getAnimation()->play("rising"));
    step(0.0f);  // the first update shows frame 0
    // These steps bring the animation to 0.1, 0.2, 0.3, 0.4 and 0.5 s in frames 2 to 6. The last
    // one runs past the end and must log nothing more.
    for (int i = 0; i < 5; ++i) step(0.1f);
    // Frames start at 0, 0.1, 0.2; the animation ends at 0.4.
    EXPECT_EQ(log, (std::vector<std::string>{"start:rising@1", "hit@2", "complete:rising@5"}));
    EXPECT_TRUE(a->getAnimation()->isComplete());
    // A play-once animation stays on its last frame after completing, so the sprite and its size
    // remain available.
    EXPECT_EQ(a->getResourceName(), "chicken/rising_02");
    EXPECT_EQ(a->getContentSize(), Size(40, 50));
}

TEST_F(ArmatureTest, LoopingRepeatsEventsAndSpeedScaleStretchesTime) {
    Armature* a = watched("chicken");
    a->getAnimation()->play("idle", true);
    a->getAnimation()->setSpeedScale(2);
    step(0);
    // Animation time reads 0.25, 0.5, 0.75, 1.0 and 1.25 s in frames 2 to 6, so the loops fall in
    // frames 3 and 5. 0.125 is exact in binary, which keeps rounding from moving a loop into the
    // next frame.
    for (int i = 0; i < 5; ++i) step(0.125f);  // 0.25 s of animation per frame
    EXPECT_EQ(log, (std::vector<std::string>{"start:idle@1", "blink@1", "tap@1", "loop:idle@3", "blink@3", "tap@3",
                                             "loop:idle@5", "blink@5", "tap@5"}));
    EXPECT_FALSE(a->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, InstantEffectsFinishPlayOnceAtTheNextUpdate) {
    Director::getInstance()->setInstantEffects(true);
    Armature* a = watched("chicken");
    // Uses up frame 1 before play(), so the @2 entries show that the events wait for the following
    // update.
    step(0);
    a->getAnimation()->play("rising");
    // Far shorter than the 0.4 s animation: completion comes from the instant setting, not from
    // elapsed time, and the events in between still fire in order.
    step(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:rising@2", "hit@2", "complete:rising@2"}));
}

TEST_F(ArmatureTest, CallbackMayStartAnotherAnimationOrRemoveTheArmature) {
    Armature* a = watched("chicken");
    a->getAnimation()->setFrameEventCallFunc([&](Armature* self, const std::string& e, int) {
        log.push_back(e);
        // Step 1 already reaches 0.1 s and fires hit. The new animation starts in step 2, and the
        // rising animation it replaces never reports completion.
        if (e == "hit") self->getAnimation()->play("idle");
        // Removes the armature from inside its own update, so the update must not rely on still
        // having a parent once a callback returns.
        if (e == "tap") self->removeFromParent();
    });
    a->getAnimation()->play("rising");
    for (int i = 0; i < 4; ++i) step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:rising@1", "hit", "start:idle@2", "blink", "tap"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One more step after the removal checks that nothing still tries to update the removed
    // armature.
    step(0.1f);
}

TEST_F(ArmatureTest, MissingOrBrokenArmaturesAreErrorsNotCrashes) {
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c :
         {Case{"nobody", "armatures/nobody/skeleton.xml: armature 'nobody' not found"},
          Case{"badframe", "frame 'badframe/pop_99' of animation 'pop' is not in armatures/badframe/texture.xml"}}) {
        Result<Armature*> loaded = Armature::load(c.name);
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
        Armature* empty = Armature::create(c.name);
        // create() gives a node even when loading fails, so callers need no null check. The
        // badframe skeleton does name an animation 'pop', yet it cannot be played: one bad frame
        // rejects the whole armature.
        EXPECT_FALSE(empty->getAnimation()->play("pop"));
    }
    EXPECT_FALSE(Armature::create("chicken")->getAnimation()->play("nosuch"));
    EXPECT_EQ(AssetReport::missingList().size(), 5u);
}

TEST_F(ArmatureTest, SkeletonErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<armature name=\"a\">\n<animation name=\"x\">\n<frame image=\"i\" duration=\"0\"/></animation></armature>",
         "s:3: 'duration' must be a positive"},
        {"<armature name=\"a\">\n<animation name=\"x\"/>\n</armature>", "s:2: animation 'x' has no frames"},
        {"<armature name=\"a\">\n<animation name=\"x\"><frame image=\"i\" duration=\"1\"/></animation>\n"
         "<animation name=\"x\"><frame image=\"i\" duration=\"1\"/></animation></armature>",
         "s:3: animation 'x' is defined twice"},
        {"<armature>\n</armature>", "s:1: <armature> has no 'name'"},
        {"<armature name=\"a\">\n<frame/>\n</armature>", "s:2: unexpected <frame> in <armature>"},
    };
    for (const Case& c : cases) {
        Result<ArmatureData> data = parseArmatureData(c.text, "s", nullptr);
        ASSERT_FALSE(data.ok()) << c.text;
        // rfind with position 0 matches only at the start, so each message must open with the
        // source name and line, while its tail may change freely.
        EXPECT_EQ(data.error().rfind(c.error, 0), 0u) << data.error();
    }
}

TEST_F(ArmatureTest, InMemoryDescriptions) {
    ArmatureData data{"spark", {{"burst", {{"f0", 0.05, {}}, {"f1", 0.05, {"peak"}}}}}};
    ArmatureDataManager::getInstance()->addArmatureData(data);
    Armature* a = watched("spark");
    ASSERT_TRUE(a->getAnimation()->play("burst"));
    // Step 1 ends at 0.05 s, just where f1 begins, so peak fires in frame 1. Step 2 reaches 0.1 s
    // and completes; step 3 must add nothing.
    for (int i = 0; i < 3; ++i) step(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:burst@1", "peak@1", "complete:burst@2"}));
}

TEST_F(ArmatureTest, AFailedPlayFiresNothingLater) {
    // Callers finish their effect themselves when play() returns false, so
    // nothing may arrive afterwards as well.
    for (const char* name : {"nobody", "chicken"}) {
        // Gives each name a fresh Director and scene; on the first pass this repeats what the test
        // framework has already done. The names cover an armature that failed to load and a good
        // one lacking the animation.
        SetUp();
        Armature* a = watched(name);
        step(0);
        EXPECT_FALSE(a->getAnimation()->play("nosuch"));
        step(0.1f);
        step(0.1f);
        EXPECT_TRUE(log.empty()) << name;
        // SetUp() does not touch the log, so it is emptied by hand.
        log.clear();
    }
}

TEST_F(ArmatureTest, LoopingShowsEachFrameForItsLengthUnderSmallSteps) {
    Armature* a = watched("chicken");
    a->getAnimation()->play("rising", true);
    step(0);
    // Frames start at 0, 0.1 and 0.2 and the loop is 0.4 long; one entry per 0.05 s step.
    const std::vector<int> shown = {0, 1, 1, 2, 2, 2, 2, 0, 0, 1, 1, 2};
    std::vector<int> got;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Step i ends at (i + 1) * 0.05 s: the second reaches 0.1 s and shows frame 1, the eighth
        // reaches 0.4 s and wraps to frame 0. Frame 2 therefore lasts four steps, the others two.
        step(0.05f);
        got.push_back(a->getAnimation()->getCurrentFrameIndex());
    }
    EXPECT_EQ(got, shown);
    EXPECT_EQ(log, (std::vector<std::string>{"start:rising@1", "hit@3", "loop:rising@9", "hit@11"}));
}

TEST_F(ArmatureTest, FramesAreLookedUpAgainWhenTheSpriteFramesChange) {
    Armature* a = watched("chicken");
    a->getAnimation()->play("rising", true);
    step(0);
    auto* frames = SpriteFrameCache::getInstance();
    // The 7 by 9 size differs from the original frame's, so the content size shows that the
    // replacement was really picked up in mid-play.
    SpriteFrame* replacement = SpriteFrame::create("chicken/rising_01", "other.webp", {0, 0, 7, 9});
    frames->addSpriteFrame(replacement, "chicken/rising_01");
    step(0.1f);
    EXPECT_EQ(a->getSpriteFrame(), replacement);
    EXPECT_EQ(a->getContentSize(), Size(7, 9));

    // Gone from the cache: the next frame is reported missing, not shown from memory.
    frames->removeSpriteFrames();
    // Cleared so that the count below covers only what the next step reports.
    AssetReport::clear();
    step(0.1f);
    EXPECT_EQ(a->getSpriteFrame(), nullptr);
    EXPECT_EQ(a->getContentSize(), Size::ZERO);
    EXPECT_EQ(AssetReport::missingList().size(), 1u);
}

// An armature's update idles in its place while nothing plays.
bool updateIdle(const Armature* a) { return Director::getInstance()->getScheduler()->isUpdateIdle(a); }

TEST_F(ArmatureTest, UpdateIdlesWhileNothingPlays) {
    Armature* a = watched("chicken");
    EXPECT_TRUE(updateIdle(a)) << "never played";
    a->getAnimation()->play("idle", true);
    EXPECT_FALSE(updateIdle(a));
    a->getAnimation()->pause();
    EXPECT_TRUE(updateIdle(a));
    a->getAnimation()->resume();
    EXPECT_FALSE(updateIdle(a));
    a->getAnimation()->stop();
    EXPECT_TRUE(updateIdle(a));
    a->getAnimation()->resume();
    EXPECT_TRUE(updateIdle(a)) << "resuming with nothing to play";

    for (bool instant : {false, true}) {
        Director::getInstance()->setInstantEffects(instant);
        log.clear();
        a->getAnimation()->play("rising");
        for (int i = 0; i < 5; ++i) step(0.1f);
        // Start, hit and complete, once each in both modes. With instant effects they all arrive
        // in the first step and the other four add nothing.
        EXPECT_EQ(log.size(), 3u) << instant;
        EXPECT_TRUE(a->getAnimation()->isComplete());
        EXPECT_TRUE(updateIdle(a)) << "played to the end, instant " << instant;
    }
}

TEST_F(ArmatureTest, PlayedOutsideTheSceneItPlaysOnceItEnters) {
    Armature* a = Armature::create("chicken");
    // The test holds its own reference because the armature has no parent for part of the time;
    // release() at the end pairs with it.
    a->retain();
    a->getAnimation()->play("rising");
    step(0.1f);
    scene->addChild(a);
    EXPECT_FALSE(updateIdle(a));
    step(0.0f);
    step(0.1f);
    a->removeFromParent();
    step(0.1f);  // out of the scene: paused, not idle
    scene->addChild(a);
    EXPECT_FALSE(updateIdle(a));
    // Only time spent in the scene counts: 0.1 s before the removal plus these 0.3 s make the 0.4
    // s the animation needs, so completion falls on the last step.
    for (int i = 0; i < 3; ++i) step(0.1f);
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_TRUE(updateIdle(a));
    a->release();
}

TEST_F(ArmatureTest, AnEndCallbackThatPlaysAgainKeepsTheUpdateAwake) {
    Armature* a = watched("chicken");
    int completions = 0;
    a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType type, const std::string&) {
        // Plays again only on the first completion; otherwise the animation would restart forever
        // and never idle. Going idle at the end must not override a play() made in this callback.
        if (type == MovementEventType::COMPLETE && ++completions == 1) self->getAnimation()->play("rising");
    });
    a->getAnimation()->play("rising");
    step(0);
    for (int i = 0; i < 4; ++i) step(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(updateIdle(a));
    // The second run needs four of these steps to reach 0.4 s; the fifth checks that it neither
    // repeats nor wakes again.
    for (int i = 0; i < 5; ++i) step(0.1f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(updateIdle(a));
}

}  // namespace
