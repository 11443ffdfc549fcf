// A level file from anywhere, played to its end on the headless back end. The
// input is a level file, a NUL byte, then how to play it: an options byte
// (bit 0 instant effects, bits 1-3 the count of each prop held, bits 4-5 the
// level number, bits 6-7 and the next byte the seed), then two bytes per move
// (a kind: 0-2 a tap, 3-7 one of the five props; and a cell, 0-80). When the
// moves run out every cell is tapped in turn. A level that loads must show its
// outcome, or wait on a dialog, within a frame budget its limit sets: a level
// that never ends is a hang, and stops the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/driver/LevelDriver.h"
#include "board/GameLayer.h"
#include "core/Random.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"
#include "level/LevelManager.h"
#include "profile/MemoryUserZindoStorage.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels[] = {1, 16, 42, 200};
constexpr PropType kProps[] = {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::ColorBrush,
                               PropType::BombColor};
// The frames a level may take: the start and the end with its bonus, a
// tap's effects and falls, a second of its clock (with the bonus it turns
// into). The shipped levels stay far below these (at most 469 frames a step
// and 77 a second, with every effect shown).
constexpr long kStartAndEndFrames = 1200;
constexpr long kFramesPerStep = 600;
constexpr long kFramesPerSecond = 120;
// A level with no limit gets up to this many seconds.
constexpr long kLongestChosenTime = 420;
// Longer levels are skipped, so one input takes well under the fuzzer's time-out.
constexpr long kMostFrames = 30000;

fs::path gRoot;

// The level shows its outcome, waits on a dialog the player must answer, or has left.
bool ended() {
    const GameLayer* layer = LevelDriver::runningLevel();
    return !layer || layer->outcomeShown() || layer->heldByDialog();
}

long frameBudget(const LevelManager& level) {
    const auto conditions = level.getConditions();
    long budget = kStartAndEndFrames;
    if (auto time = conditions.find(ConditionType::Time); time != conditions.end())
        return budget + kFramesPerSecond * time->second;
    if (auto steps = conditions.find(ConditionType::Steps); steps != conditions.end())
        return budget + kFramesPerStep * steps->second;
    return budget + kFramesPerSecond * kLongestChosenTime;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz-level-play-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    gRoot = pattern;
    fs::create_directories(gRoot / "assets" / "levels");
    fs::create_directories(gRoot / "data");
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> roots = files.getAssetRoots();
    roots.insert(roots.begin(), (gRoot / "assets").string());
    files.setAssetRoots(roots);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    files.setWritablePath((gRoot / "data").string());
    // Refused taps are the fuzzer's daily bread; their warnings would only slow it.
    engine::setLogLevel(engine::LogLevel::Error);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gRoot, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string text(input.substr(0, split));
    std::string_view play = input.substr(std::min(split + 1, input.size()));

    LevelManager check;
    if (engine::Status loaded = check.loadLevelText(text, "fuzz.json"); !loaded) {
        if (!loaded.error().starts_with("fuzz.json:")) std::abort();
        return 0;
    }
    const long budget = frameBudget(check);
    if (budget > kMostFrames) return 0;

    const auto byte = [&play]() -> std::uint8_t {
        if (play.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(play.front());
        play.remove_prefix(1);
        return b;
    };
    const std::uint8_t options = byte();
    const bool instant = options & 1;
    const int held = (options >> 1) & 7;
    const int level = kLevels[(options >> 4) & 3];
    const std::uint32_t seed = static_cast<std::uint32_t>(options >> 6) << 8 | byte();
    const fs::path file = gRoot / "assets" / "levels" / (std::to_string(level) + ".json");
    std::ofstream(file, std::ios::binary) << text;

    engine::Director::resetInstance();
    UserZindo::resetInstance();
    MobClickCpp::reset();
    UserZindo* profile = UserZindo::inst();
    profile->setStorage(std::make_shared<MemoryUserZindoStorage>());
    profile->loadLocalUser();
    profile->setTutorialLevel(UserZindo::MaxLevels, true);
    for (PropType prop : kProps) profile->addItem(prop, held, true);

    Utils::seedRandState(seed);
    StarSprite::seedColorGenerator(seed);
    auto* director = engine::Director::getInstance();
    director->setInstantEffects(instant);
    auto scene = GameLayer::createScene(level, 0);
    // The same text loaded above; only a broken asset could fail here.
    if (!scene) std::abort();
    director->runWithScene(*scene);

    // The moves, each once the level waits for it; a prop none is left of is passed over,
    // since its button would only offer to buy one.
    LevelDriver driver(LevelDriver::stepDirector, "level_play");
    while (play.size() >= 2 && !ended() && driver.frames() < budget) {
        const int kind = byte() % 8;
        const int cell = byte() % 81;
        TapEntry entry;
        entry.text = std::to_string(cell);
        entry.row = cell / 9;
        entry.col = cell % 9;
        if (kind >= 3) {
            entry.kind = TapEntry::Kind::Prop;
            entry.prop = kProps[kind - 3];
            if (LevelDriver::runningLevel()->status().itemCounts[entry.prop] <= 0) continue;
        }
        if (!driver.play({entry}, budget - driver.frames())) break;
    }
    // Then every cell in turn until the level ends.
    for (int next = 0; !ended() && driver.frames() < budget; ++next) {
        if (!driver.runUntil([] { return ended() || LevelDriver::runningLevel()->waitingForTap(); },
                             budget - driver.frames()) ||
            ended())
            break;
        LevelDriver::touchCell(*LevelDriver::runningLevel(), next % 81 / 9, next % 9);
        driver.step();
    }
    if (!ended()) {
        const GameLayer::Status status = LevelDriver::runningLevel()->status();
        std::fprintf(stderr, "level_play: no outcome in %ld frames (state %d, steps left %d, time left %.1f)\n",
                     driver.frames(), static_cast<int>(status.gameState), status.stepsLeft, status.timeLeft);
        std::abort();
    }
    engine::Director::resetInstance();
    UserZindo::resetInstance();
    fs::remove(file);
    return 0;
}
