/*
 * Checks the audio engine through its headless back end, which records calls instead of making
 * sound. Tests call audio() to act and recorder() to see the outcome: the state of an effect by
 * id, the list of played files, and the log of events that got through. Calls that change nothing,
 * such as resuming something stopped, must leave no event. The engine is a single shared instance,
 * so it is destroyed around each test to start with an empty recorder.
 */
#include "engine/AudioEngine.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::HeadlessAudioBackend;
using Action = HeadlessAudioBackend::Action;
using State = HeadlessAudioBackend::EffectState;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    // Destroyed before as well as after, so an instance left by other code in the same process
    // cannot leak its events into the first test.
    void SetUp() override { AudioEngine::destroyInstance(); }
    void TearDown() override { AudioEngine::destroyInstance(); }
    AudioEngine& audio() { return AudioEngine::getInstance(); }
    // Fetched anew on each call rather than stored, since destroying the engine would leave a kept
    // reference dangling.
    HeadlessAudioBackend& recorder() { return *AudioEngine::getInstance().getHeadlessBackend(); }
};

TEST_F(AudioEngineTest, EffectsAreControlledByTheirOwnId) {
    unsigned tick = audio().playEffect("res/sound/tonk/countdown_normal.mp3", true);
    unsigned pop = audio().playEffect("res/sound/tonk/pop_0.mp3", false, 1.0f, 0.0f, 0.5f);
    // 0 is never the id of a successful play, so callers can use it to mean that no effect is
    // held.
    ASSERT_NE(tick, 0u);
    ASSERT_NE(tick, pop);

    audio().pauseEffect(tick);
    EXPECT_EQ(recorder().effect(tick)->state, State::Paused);
    EXPECT_EQ(recorder().effect(pop)->state, State::Playing);
    // The last argument of playEffect() arrives as the gain. 0.5 is exact in binary, so comparing
    // with == is sound.
    EXPECT_EQ(recorder().effect(pop)->gain, 0.5f);
    audio().resumeEffect(tick);
    EXPECT_EQ(recorder().effect(tick)->state, State::Playing);
    audio().stopEffect(tick);
    audio().resumeEffect(tick);  // a stopped playback stays stopped
    EXPECT_EQ(recorder().effect(tick)->state, State::Stopped);
    audio().stopEffect(0xFFFFFFFFu);  // the id of a refused play names nothing

    EXPECT_EQ(recorder().playedEffects(),
              (std::vector<std::string>{"res/sound/tonk/countdown_normal.mp3", "res/sound/tonk/pop_0.mp3"}));
    std::vector<Action> actions;
    for (const auto& e : recorder().events()) actions.push_back(e.action);
    // Seven control and play calls were made but five events are logged: resuming the stopped
    // effect and stopping the unknown id are dropped before they are recorded.
    EXPECT_EQ(actions, (std::vector<Action>{Action::PlayEffect, Action::PlayEffect, Action::PauseEffect,
                                             Action::ResumeEffect, Action::StopEffect}));
}

TEST_F(AudioEngineTest, PauseAllAndResumeAllLeaveStoppedEffectsAlone) {
    unsigned a = audio().playEffect("a.mp3");
    unsigned b = audio().playEffect("b.mp3");
    unsigned c = audio().playEffect("c.mp3");
    audio().stopEffect(b);
    // Paused on its own before the pause of all. No memory of that is kept, so resumeAllEffects()
    // wakes it together with the others.
    audio().pauseEffect(c);
    audio().pauseAllEffects();
    EXPECT_EQ(recorder().effect(a)->state, State::Paused);
    audio().resumeAllEffects();
    EXPECT_EQ(recorder().effect(a)->state, State::Playing);
    EXPECT_EQ(recorder().effect(b)->state, State::Stopped);
    EXPECT_EQ(recorder().effect(c)->state, State::Playing);
    audio().end();
    // end() stops the effects but does not forget them: their ids can still be looked up
    // afterwards.
    for (unsigned id : {a, b, c}) EXPECT_EQ(recorder().effect(id)->state, State::Stopped);
}

TEST_F(AudioEngineTest, MusicStateAndVolumes) {
    struct Step {
        const char* what;
        void (*act)(AudioEngine&);
        bool playing;
        const char* file;
    };
    // The rows run in order on one engine, each starting from the state the previous row left, so
    // they cannot be reordered. Pausing keeps the file name and stopping clears it.
    const Step steps[] = {
        {"play", [](AudioEngine& a) { a.playBackgroundMusic("map.mp3", true); }, true, "map.mp3"},
        {"pause", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, false, "map.mp3"},
        {"resume", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, true, "map.mp3"},
        {"replace", [](AudioEngine& a) { a.playBackgroundMusic("battle.mp3", true); }, true, "battle.mp3"},
        {"stop", [](AudioEngine& a) { a.stopBackgroundMusic(); }, false, ""},
        {"resume after stop", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, false, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(audio());
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), s.playing);
        EXPECT_EQ(audio().getBackgroundMusicFile(), s.file);
    }
    // Must come before the volume calls, which log events of their own. Replacing the music counts
    // as one event, with no separate stop.
    EXPECT_EQ(recorder().events().size(), 5u);  // resuming stopped music reaches no back end

    audio().setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    audio().setEffectsVolume(-0.2f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_EQ(recorder().events().back().action, Action::EffectsVolume);
    // The back end receives the clamped value, not the -0.2 that was passed in.
    EXPECT_EQ(recorder().events().back().volume, 0.0f);
}

// A long simulation plays effects by the hundred thousand: the recorder keeps
// the live loops and a window of recent effects and events, nothing more.
TEST_F(AudioEngineTest, TheRecorderStaysBoundedAndKeepsLiveLoops) {
    const unsigned loop = audio().playEffect("tick.mp3", true);
    const unsigned stoppedLoop = audio().playEffect("music-box.mp3", true);
    audio().stopEffect(stoppedLoop);
    const std::size_t plays = 4 * HeadlessAudioBackend::kEventLogLimit;
    // Relies on ids being handed out one after another; the window checks below count back from
    // the last id in the same way.
    const unsigned firstOneShot = stoppedLoop + 1;
    unsigned last = 0;
    // Enough plays to overflow the event log several times, so the early entries must have been
    // dropped.
    for (std::size_t i = 0; i < plays; ++i) last = audio().playEffect("pop_" + std::to_string(i % 7) + ".mp3");

    EXPECT_EQ(recorder().events().size(), HeadlessAudioBackend::kEventLogLimit);
    EXPECT_EQ(recorder().events().back().id, last);
    EXPECT_EQ(recorder().playedEffects().size(), HeadlessAudioBackend::kEventLogLimit);
    ASSERT_NE(recorder().effect(loop), nullptr) << "a live loop is never forgotten";
    EXPECT_EQ(recorder().effect(loop)->state, State::Playing);
    EXPECT_EQ(recorder().effect(stoppedLoop), nullptr) << "a stopped loop leaves with the old one-shots";
    // The window holds the newest kRecentEffectLimit ids, counting the last one. With a limit of
    // 100 and a last id of 500, 400 is gone and 401 is still there.
    EXPECT_EQ(recorder().effect(last - HeadlessAudioBackend::kRecentEffectLimit), nullptr);
    ASSERT_NE(recorder().effect(last - HeadlessAudioBackend::kRecentEffectLimit + 1), nullptr);

    // Controls still reach what is kept and ignore what was forgotten.
    audio().pauseAllEffects();
    EXPECT_EQ(recorder().effect(loop)->state, State::Paused);
    EXPECT_EQ(recorder().effect(last)->state, State::Paused);
    audio().stopEffect(firstOneShot);  // long forgotten
    EXPECT_EQ(recorder().effect(firstOneShot), nullptr);
    audio().end();
    EXPECT_EQ(recorder().effect(loop)->state, State::Stopped);
    EXPECT_EQ(recorder().effect(last)->state, State::Stopped);
    // The counter survives end(), so an id held from before can never control a newer effect.
    EXPECT_GT(audio().playEffect("after.mp3"), last) << "ids are never reused";
}

}  // namespace
