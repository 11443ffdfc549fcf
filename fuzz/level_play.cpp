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

#include "board/GameLayer.h"
#include "board/StarSprite.h"
#include "core/GlobalPropTables.h"
#include "core/Random.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "level/LevelManager.h"
#include "profile/MemoryUserZindoStorage.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60;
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

void touchAt(const engine::Vec2& point) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, point);
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, point);
}

engine::Vec2 worldPosition(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool animating(const GameLayer& layer) {
    return layer.boardEntryAnims > 0 || layer.movingStars > 0 || layer.explosions > 0 || layer.behaviourAnims > 0 ||
           layer.recolourAnims > 0 || layer.goalFlights > 0;
}

bool ended(const GameLayer& layer) {
    const bool outcome = layer.gameState == GameState::VictoryShown || layer.gameState == GameState::LossShown;
    // A dialog the player must answer holds the level; that is a wait, not a hang.
    const bool heldByDialog = layer.gameState == GameState::Paused && !animating(layer);
    return outcome || heldByDialog;
}

bool waitingForTap(const GameLayer& layer) {
    return layer.gameState == GameState::Playing && layer.touchEnabled && layer.touchReady && !animating(layer) &&
           layer.pendingScore == 0 && !layer.goalsComplete;
}

void step() { engine::Director::getInstance()->step(kFrameTime); }

long frameBudget(const LevelManager& level) {
    const auto conditions = level.getConditions();
    long budget = kStartAndEndFrames;
    if (auto time = conditions.find(ConditionType::Time); time != conditions.end())
        return budget + kFramesPerSecond * time->second;
    if (auto steps = conditions.find(ConditionType::Steps); steps != conditions.end())
        return budget + kFramesPerStep * steps->second;
    return budget + kFramesPerSecond * kLongestChosenTime;
}

// A prop's button, then the cell; nothing when none is left or the level does not take it up.
void useProp(GameLayer& layer, PropType prop, StarSprite* cell) {
    if (layer.itemCounts[prop] <= 0) return;
    engine::Node* button = Utils::find(layer.rootNode, Global::PropNamePrefix.at(prop) + "Button");
    if (!button) return;
    touchAt(worldPosition(button));
    step();
    if (layer.propSelected == toInt(prop) && waitingForTap(layer)) touchAt(worldPosition(cell));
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
    GameLayer& layer = *dynamic_cast<GameLayer*>((*scene)->getChildren().front());

    long frames = 0;
    int nextCell = 0;
    while (!ended(layer) && frames < budget) {
        step();
        ++frames;
        if (!waitingForTap(layer)) continue;
        const int kind = play.size() >= 2 ? byte() % 8 : 0;
        const int cell = play.empty() ? nextCell++ % 81 : byte() % 81;
        StarSprite* target = layer.board(cell / 9, cell % 9);
        if (kind < 3)
            touchAt(worldPosition(target));
        else
            useProp(layer, kProps[kind - 3], target);
    }
    if (!ended(layer)) {
        std::fprintf(stderr, "level_play: no outcome in %ld frames (state %d, steps left %d, time left %.1f)\n", frames,
                     static_cast<int>(layer.gameState), layer.stepsLeft, layer.timeLeft);
        std::abort();
    }
    engine::Director::resetInstance();
    UserZindo::resetInstance();
    fs::remove(file);
    return 0;
}
