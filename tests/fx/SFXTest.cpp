// SFX through the headless audio back end: what was played, when, and how loud.
#include "fx/SFX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using engine::AudioEngine;
using engine::Director;
using engine::HeadlessAudioBackend;
using Recorded = HeadlessAudioBackend::Action;
using State = HeadlessAudioBackend::EffectState;

namespace {

// One frame at 60 per second; the expected frame numbers in the fade tests depend on it.
constexpr float kFrame = 1.0f / 60;

// Director, AudioEngine and SFX keep their state in statics that outlive a test, so each test is
// reset on both sides: a failed one leaves nothing behind for the next.
class SFXTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The volumes are set before the engine is destroyed, so whatever the setters do to it goes
    // away with it and the test starts with a new engine. mPlayFrame belongs to neither instance
    // and has to be emptied by hand, as frame counting starts again with a new Director.
    static void reset() {
        Director::resetInstance();
        SFX::setBGMVolume(1);
        SFX::setEffectsVolume(1);
        AudioEngine::destroyInstance();
        SFX::mPlayFrame.clear();
    }
    // Fetched through the engine on each call, so no reference to a back end is kept across a
    // reset.
    HeadlessAudioBackend& recorder() { return *AudioEngine::getInstance().getHeadlessBackend(); }
    std::vector<std::string> played() { return recorder().playedEffects(); }
    // Picks the volume changes out of the event log in the order they were made, which lets the
    // fade tests check every step and not just the last volume.
    std::vector<float> musicVolumes() {
        std::vector<float> volumes;
        for (const auto& e : recorder().events())
            if (e.action == Recorded::MusicVolume) volumes.push_back(e.volume);
        return volumes;
    }
    // One frame is stepped before the caller adds its action, so the frames a test counts
    // afterwards all belong to the fade.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(kFrame);
        return scene;
    }
};

// The rows form one story and cannot be reordered: each starts with the plays and frames the rows
// before it left behind.
TEST_F(SFXTest, OncePerFrameLimitRefusesTheSameFileInTheSameFrameOnly) {
    const std::string& pop = SFX::SFX_pop_normal[0];
    const std::string& box = SFX::SFX_pop_box;
    struct Case {
        // Director steps taken before the call; 0 stays in the same frame as the row above.
        int framesBefore;
        const std::string& file;
        bool oncePerFrame;
        bool plays;
    };
    const Case cases[] = {
        {0, pop, true, true},
        {0, pop, true, false},   // second in the frame: refused
        {0, box, true, true},    // the limit is per file
        {0, pop, false, true},   // without the limit it always plays
        {0, pop, true, false},   // and does not lift the limit
        {1, pop, true, true},    // next frame plays again
        {0, pop, true, false},
        {3, pop, true, true},
    };
    // Grows only with the accepted plays, so comparing it after each row also shows that a refused
    // call leaves no trace in the recorder.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        for (int i = 0; i < c.framesBefore; ++i) Director::getInstance()->step(kFrame);
        const unsigned id = SFX::sound(c.file, c.oncePerFrame);
        SCOPED_TRACE(c.file + " at frame " + std::to_string(Director::getInstance()->getTotalFrames()));
        if (c.plays) {
            expected.push_back(c.file);
            ASSERT_NE(id, SFX::kRefused);
            // Fatal, since the next line reads through this pointer.
            ASSERT_NE(recorder().effect(id), nullptr);
            EXPECT_EQ(recorder().effect(id)->file, c.file);
        } else {
            EXPECT_EQ(id, SFX::kRefused);
            // Pins the value itself: kept in an int, a refused id becomes -1, which pauseEffect,
            // resumeEffect and stopEffect have to ignore.
            EXPECT_EQ(id, static_cast<unsigned>(-1));
        }
        EXPECT_EQ(played(), expected);
    }
}

TEST_F(SFXTest, EffectsPlayAtFullGainWithTheirLoopFlag) {
    const unsigned once = SFX::sound(SFX::SFX_goal_get);
    // The second argument is the once-per-frame limit and the third the loop flag; the call above
    // relies on the defaults and must not loop.
    const unsigned looped = SFX::sound(SFX::SFX_countdown_normal, false, true);
    EXPECT_FALSE(recorder().effect(once)->loop);
    EXPECT_TRUE(recorder().effect(looped)->loop);
    EXPECT_EQ(recorder().effect(once)->gain, 1.0f);

    SFX::bgm(SFX::BGM_battle, true);
    EXPECT_EQ(AudioEngine::getInstance().getBackgroundMusicFile(), SFX::BGM_battle);
    EXPECT_EQ(recorder().events().back().action, Recorded::PlayMusic);
    EXPECT_TRUE(recorder().events().back().loop);
}

// The level's countdown tick is paused with the game and stopped when the level ends.
TEST_F(SFXTest, OneEffectIsPausedResumedAndStoppedByItsId) {
    // Ids come back unsigned but are held as int here, so that -1 can stand for no effect. The
    // second sound is there to show that controlling one id leaves the other playing.
    const int tick = static_cast<int>(SFX::sound(SFX::SFX_countdown_fast));
    const int other = static_cast<int>(SFX::sound(SFX::SFX_pop_ice));
    SFX::pauseEffect(tick);
    EXPECT_EQ(recorder().effect(tick)->state, State::Paused);
    EXPECT_EQ(recorder().effect(other)->state, State::Playing);
    SFX::resumeEffect(tick);
    EXPECT_EQ(recorder().effect(tick)->state, State::Playing);
    SFX::stopEffect(tick);
    EXPECT_EQ(recorder().effect(tick)->state, State::Stopped);
    EXPECT_EQ(recorder().effect(other)->state, State::Playing);

    // -1 is the level's "no tick playing" and also a refused play: nothing to control.
    const size_t events = recorder().events().size();
    // The length of the event log is compared afterwards, so even a call that changed no effect
    // but was passed on and recorded would fail.
    SFX::pauseEffect(-1);
    SFX::resumeEffect(-1);
    SFX::stopEffect(-1);
    EXPECT_EQ(recorder().events().size(), events);
}

TEST_F(SFXTest, SwitchingIsByVolume) {
    struct Case {
        int on;
        float volume;
    };
    // Any value other than 0 switches on, so 7 and -1 act like 1. The second 0 shows that
    // switching off works again after switching on.
    const Case cases[] = {{0, 0.0f}, {1, 1.0f}, {0, 0.0f}, {7, 1.0f}, {-1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        SFX::enableBGM(c.on);
        EXPECT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(SFX::isBGMEnabled(), c.volume == 1.0f);
        SFX::enableEffects(c.on);
        EXPECT_EQ(AudioEngine::getInstance().getEffectsVolume(), c.volume);
        EXPECT_EQ(SFX::isEffectsEnabled(), c.volume == 1.0f);
    }
    // Only the player's volume (full by default) counts as on.
    AudioEngine::getInstance().setBackgroundMusicVolume(0.5f);
    // These volumes are set on the engine directly, past SFX, so the player's volume is still 1
    // and even 0.99 does not match it.
    AudioEngine::getInstance().setEffectsVolume(0.99f);
    EXPECT_FALSE(SFX::isBGMEnabled());
    EXPECT_FALSE(SFX::isEffectsEnabled());
}

TEST_F(SFXTest, ThePlayersVolumeIsWhatASwitchedOnSoundPlaysAt) {
    // Function pointers let music and effects go through exactly the same steps. The lambdas
    // capture nothing, which is what allows them to convert to a plain pointer.
    struct Channel {
        void (*setVolume)(float);
        void (*enable)(int);
        bool (*enabled)();
        float (*engineVolume)();
    };
    const Channel channels[] = {
        {&SFX::setBGMVolume, &SFX::enableBGM, &SFX::isBGMEnabled,
         [] { return AudioEngine::getInstance().getBackgroundMusicVolume(); }},
        {&SFX::setEffectsVolume, &SFX::enableEffects, &SFX::isEffectsEnabled,
         [] { return AudioEngine::getInstance().getEffectsVolume(); }},
    };
    for (const Channel& c : channels) {
        c.setVolume(0.3f);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.3f) << "applied at once";
        EXPECT_TRUE(c.enabled());
        c.enable(0);
        // A volume set while the sound is off is remembered and not applied; enable(1) brings it
        // out four lines below.
        c.setVolume(0.6f);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.0f) << "a switched-off sound stays silent";
        EXPECT_FALSE(c.enabled());
        c.enable(1);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.6f);
        c.setVolume(0.0f);
        EXPECT_TRUE(c.enabled()) << "a volume of 0 is not off";
        // Out-of-range volumes are clamped to 0..1: 2 becomes 1 and -1 becomes 0.
        c.setVolume(2.0f);
        EXPECT_FLOAT_EQ(c.engineVolume(), 1.0f);
        c.setVolume(-1.0f);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.0f);
    }
}

TEST_F(SFXTest, FadeOutStartsFromThePlayersVolume) {
    engine::Scene* scene = runScene();
    SFX::setBGMVolume(0.5f);
    SFX::enableBGM(1);
    scene->runAction(SFX::fadeOutBGM(0.5f));
    Director::getInstance()->step(kFrame);
    // The first step comes on the first frame and takes a twentieth off the player's volume: 0.5 *
    // 19 / 20 = 0.475.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), 0.5f * 19 / 20);
    // Forty more frames are about 0.67 s, well past the fade's 0.5 s.
    for (int i = 0; i < 40; ++i) Director::getInstance()->step(kFrame);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(SFX::isBGMEnabled());
    // The fade changes what the engine plays at, not the player's volume, so switching on brings
    // back 0.5.
    SFX::enableBGM(1);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), 0.5f);
}

// Step i of 20 sets 1 - i/20 and then waits d/20, so with d = 0.5 a step falls every 0.025 s from
// the first frame on; the last one (silence) comes at 0.475 s and the fade ends at 0.5 s.
TEST_F(SFXTest, FadeOutReachesSilenceAndEndsAfterItsDuration) {
    engine::Scene* scene = runScene();
    SFX::bgm(SFX::BGM_battle, true);
    SFX::enableBGM(1);
    scene->runAction(SFX::fadeOutBGM(0.5f));
    struct Case {
        int frames;  // of 1/60 s since the fade started
        float volume;
        bool running;
    };
    // After n frames n/60 s have passed. At frame 15 that is 0.25 s, so ten waits of 0.025 s are
    // over and step 11 has set 1 - 11/20 = 0.45. At frame 28 it is 0.467 s, still step 19 with
    // 0.05, and frame 29 brings the silence.
    const Case cases[] = {
        {1, 0.95f, true},  {2, 0.90f, true}, {3, 0.85f, true}, {15, 0.45f, true},
        {28, 0.05f, true}, {29, 0.0f, true}, {30, 0.0f, false}, {40, 0.0f, false},
    };
    int frames = 0;
    for (const Case& c : cases) {
        // The rows count from the start of the fade, so only the difference from the previous row
        // is stepped.
        while (frames < c.frames) {
            Director::getInstance()->step(kFrame);
            ++frames;
        }
        SCOPED_TRACE("after " + std::to_string(frames) + " frames");
        EXPECT_NEAR(AudioEngine::getInstance().getBackgroundMusicVolume(), c.volume, 1e-5);
        // At frame 29 the music is silent but the action still runs its last wait. An action
        // queued behind the fade therefore starts after the full duration, not at the moment of
        // silence.
        EXPECT_EQ(scene->getNumberOfRunningActions() > 0, c.running);
    }
    EXPECT_EQ(musicVolumes().size(), 21u);  // enableBGM, then the 20 steps
    EXPECT_EQ(musicVolumes().back(), 0.0f);
    EXPECT_FALSE(SFX::isBGMEnabled());

    SFX::enableBGM(1);
    EXPECT_TRUE(SFX::isBGMEnabled());
}

TEST_F(SFXTest, FadeOutKeepsSwitchedOffMusicSilent) {
    engine::Scene* scene = runScene();
    SFX::enableBGM(0);
    // Drops the volume event of enableBGM(0), so the 20 zeros below can only come from the fade:
    // its steps still run, each setting silence.
    recorder().clearEvents();
    scene->runAction(SFX::fadeOutBGM(0.5f));
    for (int i = 0; i < 40; ++i) Director::getInstance()->step(kFrame);
    EXPECT_EQ(musicVolumes(), std::vector<float>(20, 0.0f));
}

// The simulator ends every effect at once; the fade must still take every step, in order.
TEST_F(SFXTest, FadeOutWithInstantEffectsEndsSilentInOneFrame) {
    engine::Scene* scene = runScene();
    Director::getInstance()->setInstantEffects(true);
    SFX::enableBGM(1);
    recorder().clearEvents();
    scene->runAction(SFX::fadeOutBGM(0.5f));
    Director::getInstance()->step(kFrame);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    const std::vector<float> volumes = musicVolumes();
    // Fatal, because front() and back() below are undefined on an empty vector.
    ASSERT_EQ(volumes.size(), 20u);
    EXPECT_FLOAT_EQ(volumes.front(), 0.95f);
    // Sorted when read backwards means the volume never rises from first to last, which holds only
    // if the steps ran in order.
    EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));
    EXPECT_EQ(volumes.back(), 0.0f);
}

TEST_F(SFXTest, RainbowEffectLayersByPlaceInTheChain) {
    const std::string& pop = SFX::SFX_pop_rainbow;
    const auto& layer = SFX::SFX_rainbow_combos;
    struct Case {
        int count;
        std::vector<std::string> files;
    };
    // Places 4 and 6 both add two layers, but not the same two. From 8 on all three sound, and 0
    // and negative places are treated the same way.
    const Case cases[] = {
        {1, {pop}},
        {2, {pop, layer[0]}},
        {4, {pop, layer[0], layer[1]}},
        {6, {pop, layer[0], layer[2]}},
        {8, {pop, layer[0], layer[1], layer[2]}},
        {20, {pop, layer[0], layer[1], layer[2]}},
        {0, {pop, layer[0], layer[1], layer[2]}},
        // A negative place gives all layers too, not the bits of its low byte.
        {-3, {pop, layer[0], layer[1], layer[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Leaves only this row's files in the list. No frame passes between the rows, so the
        // repeated files also show that rainbowEffect is not held back by the once-per-frame
        // limit.
        recorder().clearEvents();
        SFX::rainbowEffect(c.count);
        EXPECT_EQ(played(), c.files);
    }
}

}  // namespace
