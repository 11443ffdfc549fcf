// The SDL_mixer back end on SDL's dummy audio driver: no sound card needed,
// channels play (silently) as they would on a real device.
#include <gtest/gtest.h>

#include "TestTemp.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace {

// A short mono 16-bit WAV of silence.
std::string writeWav(const std::string& name) {
    const std::string path = testTempPath(name);
    // 2205 samples at 22050 Hz last 0.1 s and take 4410 bytes, so the file is tiny and a single
    // pass ends almost at once. The tests below that check for playing loop it.
    const std::uint32_t rate = 22050, samples = 2205, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte start: 36 further header bytes plus 4410 of data
    // give 4446. The format part says PCM, one channel, 44100 bytes a second, 2 bytes per frame.
    // The helpers write integers in the host's byte order, which is WAV's order on little-endian
    // machines.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
    return path;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its audio driver when audio is initialised, so the variable has to be set
        // before open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = engine::sdl::SdlAudioBackend::open();
        ASSERT_TRUE(opened) << opened.error();
        backend = std::move(*opened);
    }
    std::unique_ptr<engine::sdl::SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, EveryPlayGetsItsOwnIdAndStopsOnlyItself) {
    const std::string pop = writeWav("sdl_pop.wav");
    const unsigned a = backend->playEffect(pop, true, 1, 0, 1);
    const unsigned b = backend->playEffect(pop, true, 1, 0, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->isEffectPlaying(a));
    EXPECT_TRUE(backend->isEffectPlaying(b));
    backend->stopEffect(a);
    EXPECT_FALSE(backend->isEffectPlaying(a));
    EXPECT_TRUE(backend->isEffectPlaying(b));
    // A stopped id stays stopped even when its channel plays something new.
    const unsigned c = backend->playEffect(pop, true, 1, 0, 1);
    // Channel reuse is the trap here: c may have taken the channel a had. Resuming by the old id
    // must reach neither a nor c.
    backend->resumeEffect(a);
    EXPECT_FALSE(backend->isEffectPlaying(a));
    EXPECT_TRUE(backend->isEffectPlaying(c));
    backend->stopAllEffects();
    EXPECT_FALSE(backend->isEffectPlaying(b));
    EXPECT_FALSE(backend->isEffectPlaying(c));
}

TEST_F(SdlAudioBackendTest, PauseAndResumeById) {
    const std::string tick = writeWav("sdl_tick.wav");
    const unsigned id = backend->playEffect(tick, true, 1, 0, 1);
    backend->pauseEffect(id);
    EXPECT_TRUE(backend->isEffectPaused(id));
    backend->resumeEffect(id);
    EXPECT_FALSE(backend->isEffectPaused(id));
    EXPECT_TRUE(backend->isEffectPlaying(id));
}

TEST_F(SdlAudioBackendTest, MissingFilesAreSilentButStillStoppable) {
    // Callers can keep and stop an id without asking whether the file existed: a failed play still
    // gives a nonzero one.
    const unsigned id = backend->playEffect("no_such_sound.mp3", false, 1, 0, 1);
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(backend->isEffectPlaying(id));
    backend->stopEffect(id);
    // Music has no id to check, so these two calls only have to return normally.
    backend->playMusic("no_such_music.mp3", true);
    backend->stopMusic();
}

TEST_F(SdlAudioBackendTest, UnloadingStopsEffectsOfThatFile) {
    const std::string a = writeWav("sdl_a.wav"), b = writeWav("sdl_b.wav");
    // Only a is preloaded; b is first loaded by its play, so both ways into the cache are covered.
    backend->preloadEffect(a);
    const unsigned ida = backend->playEffect(a, true, 1, 0, 1);
    const unsigned idb = backend->playEffect(b, true, 1, 0, 1);
    // A channel reads the loaded samples while it plays, so they can't be freed under it.
    // Unloading therefore has to end the plays of this file, and leave b's alone.
    backend->unloadEffect(a);
    EXPECT_FALSE(backend->isEffectPlaying(ida));
    EXPECT_TRUE(backend->isEffectPlaying(idb));
}

TEST_F(SdlAudioBackendTest, GeneratedMp3SoundsDecode) {
    engine::FileUtils::getInstance().addSearchPath("res");
    const std::string effect = "sound/tonk/countdown_normal.mp3";
    if (engine::FileUtils::getInstance().fullPathForFilename(effect).empty())
        GTEST_SKIP() << "generated sounds are not built (target pindora_sounds)";
    // The id proves nothing here, since a missing file gets one too. The playing state is what
    // shows that the MP3 was found and decoded.
    const unsigned id = backend->playEffect(effect, true, 1, 0, 1);
    EXPECT_TRUE(backend->isEffectPlaying(id)) << "the mixer could not decode " << effect;
    backend->stopEffect(id);
    engine::FileUtils::resetInstance();
}

}  // namespace
