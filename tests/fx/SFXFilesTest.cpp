// The sound files the build generates: one real MP3 per name the game plays,
// of a length that suits its use, and nothing else in the sound folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fx/SFX.h"

namespace fs = std::filesystem;

namespace {

// The names in SFX already start with "res/sound/", so the tests append them to this root
// unchanged.
const fs::path kGenerated = PINDORA_BUILD_ASSET_DIR;

// What readMp3 learns about one file. A fault found inside the walk returns at once and leaves
// samples at 0; a stream that ends inside a frame sets both problem and samples.
struct Mp3Facts {
    std::string problem;  // empty when the stream reads cleanly to its end
    int frames = 0;
    bool gaplessTag = false;
    long samples = 0;     // after the encoder's delay and padding are taken off
};

// Walks the MPEG-1 Layer III frames of a whole file; any byte that is not part of a frame is a fault.
Mp3Facts readMp3(const fs::path& path) {
    // A file that cannot be opened gives empty data. The walk then never starts, problem stays
    // empty and samples is 0, so a caller has to check existence or length itself.
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Plain char may be signed, and then 0xFF would read as -1 and the comparisons and shifts
    // below would go wrong.
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(data[i]); };
    // Indexed by the top four bits of the third header byte. The first and last entries are 0,
    // which the walk refuses as a bad rate.
    static const int kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    Mp3Facts facts;
    int delay = 0, padding = 0;
    size_t pos = 0;
    while (pos + 4 <= data.size()) {
        // The mask drops the lowest bit, which only tells whether a checksum follows, so both 0xFA
        // and 0xFB pass as the second byte.
        if (byte(pos) != 0xFF || (byte(pos + 1) & 0xFE) != 0xFA) {
            facts.problem = "no MPEG-1 Layer III frame at byte " + std::to_string(pos);
            return facts;
        }
        const int rate = kbps[byte(pos + 2) >> 4];
        // Sample rate bits of 0 mean 44100 Hz in MPEG-1. Nothing else is accepted, because the
        // frame length below and the tests' seconds are worked out with that rate.
        if (rate == 0 || ((byte(pos + 2) >> 2) & 3) != 0) {
            facts.problem = "bad bit rate or sample rate at byte " + std::to_string(pos);
            return facts;
        }
        // The division must round down, and the padding bit then adds one byte. At 128 kbps,
        // 18432000 / 44100 gives 417, so a frame takes 417 or 418 bytes.
        const size_t length = 144 * 1000 * static_cast<size_t>(rate) / 44100 + ((byte(pos + 2) >> 1) & 1);
        const bool mono = (byte(pos + 3) >> 6) == 3;
        // The tag sits behind the 4 header bytes and the side information, which is 17 bytes for
        // mono and 32 otherwise: offset 21 or 36 in the frame.
        const size_t tag = pos + 4 + (mono ? 17 : 32);
        // Looked for only while no sound frame has been counted. The last byte read below is tag +
        // 143, hence the 144. A frame with the tag carries no sound, so it is stepped over but not
        // counted.
        if (facts.frames == 0 && tag + 144 <= data.size() &&
            (data.compare(tag, 4, "Info") == 0 || data.compare(tag, 4, "Xing") == 0)) {
            facts.gaplessTag = data.compare(tag + 120, 4, "LAME") == 0;
            const size_t delays = tag + 120 + 21;
            // Delay and padding are two 12-bit numbers packed into three bytes. Bytes 0x24 0x04
            // 0x50 give a delay of 0x240 = 576 and a padding of 0x450 = 1104.
            delay = (byte(delays) << 4) | (byte(delays + 1) >> 4);
            padding = ((byte(delays + 1) & 0x0F) << 8) | byte(delays + 2);
        } else {
            ++facts.frames;
        }
        pos += length;
    }
    // A cut last frame carries pos past the end, while one to three stray bytes leave it short of
    // the end; both differ from the size.
    if (pos != data.size()) facts.problem = "stream ends inside a frame";
    // Each frame holds 1152 samples per channel. With 40 frames, a delay of 576 and a padding of
    // 1104, 46080 - 1680 = 44400 samples remain, just over one second.
    facts.samples = static_cast<long>(facts.frames) * 1152 - delay - padding;
    return facts;
}

bool isMusic(const std::string& file) { return file == SFX::BGM_map || file == SFX::BGM_battle; }

TEST(SFXFiles, EveryNameIsOneFileInTheSoundFolders) {
    const std::vector<std::string> files = SFX::allFiles();
    const std::set<std::string> unique(files.begin(), files.end());
    EXPECT_EQ(unique.size(), files.size()) << "a file is named twice";
    for (const std::string& file : files) {
        const bool inFolder = file.rfind("res/sound/tonk/", 0) == 0 || file.rfind("res/sound/bgm/", 0) == 0;
        EXPECT_TRUE(inFolder && file.ends_with(".mp3")) << file;
        // Compares two truths, so it fails both for music outside the bgm folder and for an effect
        // inside it.
        EXPECT_EQ(isMusic(file), file.rfind("res/sound/bgm/", 0) == 0) << file;
    }
}

// The names that do not follow "tonk/" + constant name + ".mp3" are where a tidy-up would break the assets.
TEST(SFXFiles, IrregularNames) {
    // The numbering differs between the lists: index 2 of the pops is pop_2, but index 0 of the
    // combos is combo_level_1 and index 2 of the rainbow combos is rainbow_combo_3.
    const std::pair<std::string, std::string> cases[] = {
        {SFX::BGM_map, "res/sound/bgm/sunny-bird.mp3"},
        {SFX::BGM_battle, "res/sound/bgm/jungle-adventures.mp3"},
        {SFX::SFX_victory_bgm, "res/sound/tonk/victory.mp3"},
        {SFX::SFX_fail_breakglass, "res/sound/tonk/fail_break_glass.mp3"},
        {SFX::SFX_pop_normal.at(2), "res/sound/tonk/pop_2.mp3"},
        {SFX::SFX_combos.at(0), "res/sound/tonk/combo_level_1.mp3"},
        {SFX::SFX_rainbow_combos.at(2), "res/sound/tonk/rainbow_combo_3.mp3"},
        {SFX::SFX_chicken_emotions.at(ChickenState::Exciting1), "res/sound/tonk/chicken_excited_1.mp3"},
        {SFX::SFX_chicken_emotions.at(ChickenState::Exciting3), "res/sound/tonk/chicken_excited_3.mp3"},
        {SFX::SFX_chicken_emotions.at(ChickenState::Sleepy), "res/sound/tonk/chicken_sleepy.mp3"},
        {SFX::SFX_chicken_emotions.at(ChickenState::Anxious), "res/sound/tonk/chicken_anxious.mp3"},
    };
    for (const auto& [constant, file] : cases) EXPECT_EQ(constant, file);
    // Only four emotions are looked up above; the size catches a fifth that is lost or a sixth
    // that is added.
    EXPECT_EQ(SFX::SFX_chicken_emotions.size(), 5u);
}

TEST(SFXFiles, EveryNamedFileIsGeneratedAsARealMp3OfFittingLength) {
    for (const std::string& file : SFX::allFiles()) {
        SCOPED_TRACE(file);
        const fs::path path = kGenerated / file;
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing: " << path;
        const Mp3Facts facts = readMp3(path);
        // Fatal, because tag and length mean nothing once the walk has stopped at a fault.
        ASSERT_EQ(facts.problem, "");
        EXPECT_TRUE(facts.gaplessTag) << "no encoder delay tag, so players cannot trim the gap";
        const double seconds = static_cast<double>(facts.samples) / 44100.0;
        if (isMusic(file)) {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 40.0);
        } else {
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 5.0);
        }
    }
}

// The countdown starts a tick every second, so a tick must be over before the next one.
TEST(SFXFiles, CountdownTicksFitInOneSecond) {
    for (const std::string& file : {SFX::SFX_countdown_normal, SFX::SFX_countdown_fast}) {
        const Mp3Facts facts = readMp3(kGenerated / file);
        EXPECT_LT(facts.samples, 44100) << file;
    }
}

TEST(SFXFiles, SoundFoldersHoldOnlyNamedFiles) {
    const std::vector<std::string> named = SFX::allFiles();
    const std::set<std::string> expected(named.begin(), named.end());
    for (const char* folder : {"res/sound/tonk", "res/sound/bgm"}) {
        // Iterating over a missing folder would throw, so its absence is reported here first.
        ASSERT_TRUE(fs::is_directory(kGenerated / folder)) << folder;
        for (const auto& entry : fs::directory_iterator(kGenerated / folder)) {
            // Generic form has forward slashes on every platform, as the names in SFX do. The
            // iterator does not descend, so a subfolder would itself count as an unnamed entry.
            const std::string relative = fs::relative(entry.path(), kGenerated).generic_string();
            EXPECT_TRUE(expected.count(relative)) << "unnamed file " << relative;
        }
    }
}

}  // namespace
