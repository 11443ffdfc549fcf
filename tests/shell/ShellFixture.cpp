/*
 * Gives each test a program state of its own and supplies the steps the tests share. SetUp clears
 * what an earlier test left, creates two temporary directories, points file lookup at them and
 * fixes the clock and the device language; TearDown undoes this. In between, the helpers advance
 * the director, write small pictures and fill the profile with wins.
 */
#include "ShellFixture.h"

#include "ProgramState.h"

#include <fstream>
#include <random>

#include "engine/ArmatureData.h"
#include "engine/AssetReport.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "ui/LanguageSetting.h"

namespace shelltest {

namespace {
// 2024-01-02 12:00:00 UTC.
constexpr std::int64_t kNow = 1704196800;

// PNG stores its numbers with the highest byte first, so 13 becomes the bytes 0, 0, 0, 13.
std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
}  // namespace

void ShellTest::SetUp() {
    resetProgramState();
    std::random_device device;
    // A random tag keeps test processes that run at the same time out of each other's directories.
    const std::string tag = std::to_string(device());
    dataDir = std::filesystem::temp_directory_path() / ("pindora-shell-data-" + tag);
    assetDir = std::filesystem::temp_directory_path() / ("pindora-shell-assets-" + tag);
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(assetDir);

    engine::FileUtils::resetInstance();
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> roots = {assetDir.string()};
    // setAssetRoots is given the whole list, so the existing roots are copied in behind the test's
    // own one.
    for (const auto& root : files.getAssetRoots()) roots.push_back(root);
    files.setAssetRoots(roots);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    files.setWritablePath(dataDir.string());
    // A fixed time makes everything derived from the clock come out the same in each run.
    engine::Clock::setNow(kNow);
    LanguageSetting::setDeviceLanguageSource([] { return static_cast<int>(LanguageSetting::English); });
}

void ShellTest::TearDown() {
    // Comes before the directories are deleted, while the files that the state refers to still
    // exist.
    resetProgramState();
    engine::FileUtils::resetInstance();
    engine::Clock::useSystemTime();
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(assetDir);
}

void ShellTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60);
}

// Adding a half rounds to the nearest frame; the cast alone would lose one when the product falls
// just below a whole number. 0.55 s gives 33 frames.
void ShellTest::runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

void ShellTest::writePicture(const std::string& name) {
    const std::filesystem::path path = assetDir / name;
    std::filesystem::create_directories(path.parent_path());
    // Width and height are 4, followed by 8 bits per channel and colour type 6, which is RGBA. The
    // explicit length 5 is needed because the text contains zero bytes.
    std::string ihdr = "IHDR" + bigEndian(4) + bigEndian(4) + std::string("\x08\x06\x00\x00\x00", 5);
    // The chunk length 13 covers the two sizes and the five bytes after them, but not the four
    // letters of the chunk's name.
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << bigEndian(13) << ihdr
                                          << bigEndian(0);
}

void ShellTest::writePictures(const std::vector<std::string>& names) {
    for (const auto& name : names) writePicture(name);
}

void ShellTest::cachePictures(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        writePicture(name);
        // Loaded by its bare name, so the picture is found through the asset root. The ASSERT ends
        // only this helper, at the first picture that fails.
        ASSERT_NE(engine::TextureCache::getInstance()->addImage(name), nullptr) << name;
    }
}

void ShellTest::winLevels(const std::vector<int>& stars) {
    UserZindo* user = UserZindo::inst();
    // Index 0 is level 1. The levels are completed in ascending order, as a player would win them.
    for (std::size_t i = 0; i < stars.size(); ++i) user->completeLevel(static_cast<int>(i) + 1, stars[i], 1000, {});
}

engine::Scene* ShellTest::runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace shelltest
