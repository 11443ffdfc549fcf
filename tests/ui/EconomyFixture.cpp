/*
 * Puts a complete engine world around each economy test and drives it by hand. SetUp clears the
 * program state, points files and clock at controlled values, loads the profile and then starts a
 * scene; the helpers act on that scene and on the shared UserZindo. Time moves only when a test
 * steps the director, so animations and delays take the same number of frames on any machine.
 */
#include "EconomyFixture.h"

#include "DialogTouch.h"
#include "ProgramState.h"

#include <random>

#include "engine/ArmatureData.h"
#include "engine/AssetReport.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "ui/LanguageSetting.h"

namespace economytest {

namespace {
// 2024-01-02 12:00:00 UTC.
constexpr std::int64_t kNow = 1704196800;

}  // namespace

void EconomyTest::SetUp() {
    resetProgramState();
    // The random suffix keeps test processes that run at the same time out of each other's data.
    dataDir = std::filesystem::temp_directory_path() / ("pindora-economy-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dataDir);
    engine::FileUtils::resetInstance();
    auto& files = engine::FileUtils::getInstance();
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    files.setWritablePath(dataDir.string());
    engine::Clock::setNow(kNow);
    LanguageSetting::setDeviceLanguageSource([] { return static_cast<int>(LanguageSetting::English); });
    // The writable path, the clock and the device language are set before this call, so the
    // profile loads against them.
    UserZindo::inst()->loadLocalUser();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
}

// The directory is deleted last, after the program state and the file layer that used it have been
// reset.
void EconomyTest::TearDown() {
    resetProgramState();
    engine::FileUtils::resetInstance();
    engine::Clock::useSystemTime();
    std::filesystem::remove_all(dataDir);
}

void EconomyTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60);
}

void EconomyTest::runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

// A failed ASSERT leaves just this helper; the calling test records the failure and goes on.
void EconomyTest::tap(engine::Node* root, const std::string& name) {
    engine::Node* node = Utils::find(root, name);
    ASSERT_NE(node, nullptr) << name;
    pressNode(node);
}

void EconomyTest::setDiamonds(int diamonds) {
    // Adds the difference, which may be negative: with 10 in the profile and 3 wanted it adds -7.
    UserZindo::inst()->cheatAddDiamond(diamonds - UserZindo::inst()->getDiamond());
}

void EconomyTest::show(engine::Node* dialog) {
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 100);
    runSeconds(1);
}

std::string EconomyTest::text(engine::Node* root, const std::string& name) {
    auto* label = Utils::find<engine::Label>(root, name);
    // The marker makes a comparison fail with the label's name in the message instead of crashing
    // on null.
    return label ? label->getString() : "<no label " + name + ">";
}

}  // namespace economytest
