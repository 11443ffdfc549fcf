#include "app/sim/SimPlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "app/driver/LevelDriver.h"
#include "app/driver/LevelReport.h"
#include "app/driver/LevelStart.h"
#include "app/driver/Replay.h"
#include "app/driver/TapList.h"
#include "app/sim/SimBot.h"
#include "app/sim/SimItems.h"
#include "app/sim/SimPropBot.h"
#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "core/Random.h"
#include "core/TutorialData.h"
#include "core/TutorialScripts.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "fx/StarSprite.h"
#include "level/LevelManager.h"
#include "profile/MemoryUserZindoStorage.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"

namespace {

// About an hour and a half of play: a run still going then is stuck.
constexpr long maxFrames = 60L * 60 * 90;
constexpr int exitStuck = 1;
constexpr int exitUsage = 2;

// Where the sim keeps its profile (and a copied level file) for this process.
class SimEnvironment {
public:
    ~SimEnvironment() {
        engine::Director::resetInstance();
        UserZindo::resetInstance();
        engine::UserDefault::destroyInstance();
    }

    // Asset roots, search paths, data directory and a fresh profile.
    engine::Status prepare(const SimOptions& options) {
        auto& files = engine::FileUtils::getInstance();
        std::vector<std::string> roots;
        if (options.assetDir) {
            std::error_code ec;
            if (!std::filesystem::is_directory(*options.assetDir, ec))
                return engine::fail("pindora-sim: --assets " + *options.assetDir + ": no such directory");
            roots.push_back(*options.assetDir);
        } else {
            roots = files.getAssetRoots();
        }
        if (engine::Status made = scratch.create("pindora-sim"); !made) return made;
        if (options.levelFile) roots.insert(roots.begin(), (scratch.path() / "assets").string());
        files.setAssetRoots(roots);
        for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);

        std::filesystem::path data = options.dataDir ? std::filesystem::path(*options.dataDir) : scratch.path() / "data";
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        if (ec) return engine::fail("pindora-sim: --data-dir " + data.string() + ": " + ec.message());
        dataPath = data;
        loadProfile(options);
        return engine::success();
    }

    // Without --data-dir every run starts on the same fresh profile, so that
    // a run's line does not hang on what the runs before it recorded; a kept
    // profile goes on from run to run, as a player's does from attempt to attempt.
    // --items are credited to each fresh profile, or once to a kept one.
    engine::Status startRun(const SimOptions& options, int run) {
        if (run > 0 && options.dataDir) return engine::success();
        if (run > 0) {
            // A copy of the profile run 0 started on: loading a new one writes every key again.
            *UserZindo::inst() = fresh->profile;
            UserZindo::inst()->setStorage(std::make_shared<MemoryUserZindoStorage>(fresh->store));
        }
        return options.items ? creditItems(*options.items) : engine::success();
    }

    // Copies a level file to levels/<level>.json of the sim's own asset root,
    // after checking that it loads.
    engine::Status installLevelFile(const std::string& given, int level) {
        // The loader searches the asset roots; a path on the command line means the working directory.
        std::error_code ec;
        const std::string path = std::filesystem::absolute(given, ec).string();
        if (ec) return engine::fail("pindora-sim: " + given + ": " + ec.message());
        LevelManager check;
        if (engine::Status loaded = check.loadLevelFile(path); !loaded) return loaded;
        const auto target = scratch.path() / "assets" / "levels" / (std::to_string(level) + ".json");
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return engine::fail("pindora-sim: " + path + ": " + ec.message());
        return engine::success();
    }

private:
    // Without --data-dir the store lives in memory, and the loaded profile
    // and its store are kept for the runs after the first.
    void loadProfile(const SimOptions& options) {
        std::shared_ptr<MemoryUserZindoStorage> store;
        if (!options.dataDir) {
            store = std::make_shared<MemoryUserZindoStorage>();
            UserZindo::inst()->setStorage(store);
        }
        startFreshProfile(dataPath, true, options.tutorials);
        if (store) fresh = std::make_unique<FreshProfile>(FreshProfile{*UserZindo::inst(), *store});
    }

    struct FreshProfile {
        UserZindo profile;
        MemoryUserZindoStorage store;
    };
    ScratchDir scratch;
    std::filesystem::path dataPath;
    std::unique_ptr<FreshProfile> fresh;
};

// The entry as the tap list writes it, so a replay file can hold it.
TapEntry entryOf(const std::string& text) { return parseTapList(text)->front(); }

std::string cellText(int index) { return std::to_string(index / BoardWidth) + "," + std::to_string(index % BoardWidth); }

// An open tutorial dialog is closed through its own button, as a player would.
std::optional<TapEntry> closeTutorialDialog(GameLayer& layer) {
    engine::Node* dialog = layer.root()->getChildByName(GameLayer::tutorialDialogName);
    if (!dialog) return std::nullopt;
    std::vector<engine::Node*> pending = {dialog};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (node->getName() == "exitButton" && node->isVisibleInTree()) return entryOf("press:exitButton");
        for (engine::Node* child : node->getChildren()) pending.push_back(child);
    }
    return std::nullopt;
}

// The running step's free prop on the cell the step points at, as the step
// asks a player to; none when the step hands out none or it is spent.
std::optional<TapEntry> useTutorialProp(GameLayer& layer) {
    const TutorialScript* script = layer.tutorialScript();
    if (!script || !script->prop) return std::nullopt;
    const auto counts = layer.status().itemCounts;
    const auto held = counts.find(*script->prop);
    if (held == counts.end() || held->second <= 0) return std::nullopt;
    int target = script->fingerRow * BoardWidth + script->fingerCol;
    if (script->finger != TutorialScript::Finger::OnCell || !layer.tutorialAllows(target)) {
        target = 0;
        while (target < BoardCells && !layer.tutorialAllows(target)) ++target;
    }
    if (!Utils::find(layer.root(), Global::PropNamePrefix.at(*script->prop) + "Button") || target == BoardCells)
        return std::nullopt;
    return entryOf(Global::propToStr(*script->prop) + "@" + cellText(target));
}

// A bot's move on a board that waits for a tap: a tutorial step's panel is
// closed and its free prop used first, as a player would. With props, a held
// prop goes before the tap when its use scores more than the best tap.
std::optional<TapEntry> botMove(GameLayer& layer, SimBot& bot, PropBot* props) {
    if (auto close = closeTutorialDialog(layer)) return close;
    if (auto prop = useTutorialProp(layer)) return prop;
    StarSprite* cell = bot.choose(layer);
    if (props) {
        const std::optional<PropUse> use = props->choose(layer, bot.bestPoints());
        if (use && Utils::find(layer.root(), Global::PropNamePrefix.at(use->prop) + "Button")) {
            bot.withdraw();
            return entryOf(Global::propToStr(use->prop) + "@" + cellText(use->target));
        }
    }
    if (!cell) return std::nullopt;
    for (int index = 0; index < BoardCells; ++index)
        if (layer.cellAt(index) == cell) return entryOf(cellText(index));
    return std::nullopt;
}

// Plays the bot's move, if it has one, and notes it for a replay.
void playBotMove(GameLayer& layer, SimBot& bot, LevelDriver& driver, std::vector<Replay::Entry>* taken,
                 PropBot* props = nullptr) {
    const std::optional<TapEntry> move = botMove(layer, bot, props);
    if (!move) return;
    if (taken) taken->push_back({driver.frames(), *move});
    driver.perform(layer, *move);
}

// A person looks at the board a while before each tap: once the level waits
// for a tap, the bot waits a time drawn from its own generator (so neither the
// game's nor the bot's draws move) before it plays.
class ThinkTime {
public:
    ThinkTime(float least, float most, std::uint32_t seed) : m_seconds(least, most), m_random(seed ^ 0x7417u) {}

    // Whether the bot taps in this frame, the level waiting or not.
    bool ready(bool waiting) {
        if (!waiting) {
            m_framesLeft = -1;
            return false;
        }
        if (m_framesLeft < 0) m_framesLeft = std::lround(m_seconds(m_random) * framesPerSecond);
        if (m_framesLeft-- > 0) return false;
        m_framesLeft = -1;
        return true;
    }

private:
    static constexpr float framesPerSecond = 60;
    std::uniform_real_distribution<float> m_seconds;
    std::mt19937 m_random;
    long m_framesLeft = -1;
};

// Either layer is set or the start failed. The layer belongs to its scene, not to this struct.
struct StartedLevel {
    GameLayer* layer = nullptr;
    std::string error;
};

StartedLevel startLevel(int level, std::uint32_t seed) {
    MobClickCpp::reset();
    auto layer = startLevelScene(level, seed);
    if (!layer) return {nullptr, layer.error()};
    return {*layer, {}};
}

void printRun(int level, std::uint32_t seed, const std::string& bot, const GameLayer::Status& status, long frames) {
    std::fputs(runLine(level, seed, bot, status, frames).c_str(), stdout);
}

void printDump(const GameLayer& layer) { std::fputs(levelDump(layer).c_str(), stdout); }

// What a fresh profile and the Director hold as a recorded run starts.
void noteStart(Replay& replay) {
    std::map<PropType, int> items;
    for (const auto& [prop, prefix] : Global::PropNamePrefix) items[prop] = UserZindo::inst()->countItem(prop);
    replay.items = std::move(items);
    replay.diamonds = UserZindo::inst()->getDiamond();
    replay.frameSize = engine::Director::getInstance()->getFrameSize();
}

}  // namespace

int playRuns(const SimOptions& options) {
    SimEnvironment environment;
    if (engine::Status ready = environment.prepare(options); !ready) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", ready.error().c_str());
        return exitUsage;
    }
    auto* director = engine::Director::getInstance();
    director->setInstantEffects(options.instant);
    const int level = *options.level;
    std::string levelHash;
    if (options.record) {
        auto hash = currentLevelHash(level);
        if (!hash) {
            engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", hash.error().c_str());
            return exitUsage;
        }
        levelHash = *hash;
    }
    int wins = 0;
    long totalSteps = 0;
    long long totalScore = 0;
    double seconds = 0;
    for (int run = 0; run < options.runs; ++run) {
        const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(run);
        const auto started = std::chrono::steady_clock::now();
        if (engine::Status credited = environment.startRun(options, run); !credited) {
            engine::logMessage(engine::LogLevel::Error, "%s\n", credited.error().c_str());
            return exitUsage;
        }
        // What the level will read from the profile, noted before it does.
        Replay replay;
        if (options.record) {
            replay.level = level;
            replay.levelHash = levelHash;
            replay.seed = seed;
            replay.instant = options.instant;
            replay.tutorials = options.tutorials;
            replay.player = options.bot;
            noteStart(replay);
        }
        StartedLevel scene = startLevel(level, seed);
        if (!scene.layer) {
            engine::logMessage(engine::LogLevel::Error, "%s\n", scene.error.c_str());
            return exitUsage;
        }
        SimBot bot(options.bot, seed);
        ThinkTime think(options.thinkLeast, options.thinkMost, seed);
        PropBot propBot;
        GameLayer& layer = *scene.layer;
        LevelDriver driver(LevelDriver::stepDirector, "pindora-sim");
        std::vector<Replay::Entry> taken;
        while (!layer.outcomeShown() && driver.frames() < maxFrames) {
            driver.step();
            if (think.ready(layer.waitingForTap()))
                playBotMove(layer, bot, driver, options.record ? &taken : nullptr, options.props ? &propBot : nullptr);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!layer.outcomeShown()) {
            engine::logMessage(engine::LogLevel::Error,
                               "pindora-sim: run %d (seed %u) reached no outcome in %ld frames\n", run, seed,
                               driver.frames());
            return exitStuck;
        }
        const GameLayer::Status status = layer.status();
        printRun(level, seed, options.bot, status, driver.frames());
        if (options.dump) printDump(layer);
        if (options.record) {
            replay.entries = std::move(taken);
            replay.outcome = outcomeOf(status, driver.frames());
            if (engine::Status saved = saveReplay(replay, *options.record); !saved) {
                engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", saved.error().c_str());
                return exitUsage;
            }
        }
        if (status.outcome == GameLayer::Outcome::Won) ++wins;
        totalSteps += status.stepCount;
        totalScore += status.score;
    }
    const double meanScore = static_cast<double>(totalScore) / options.runs;
    std::printf("runs=%d won=%d lost=%d mean_score=%.1f steps_per_s=%.0f\n", options.runs, wins, options.runs - wins,
                meanScore, seconds > 0 ? static_cast<double>(totalSteps) / seconds : 0.0);
    return 0;
}

int playTaps(const SimOptions& options) {
    auto taps = parseTapList(*options.taps);
    if (!taps) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", taps.error().c_str());
        return exitUsage;
    }
    // Keys reach the game's key controls, which start with the program's shell; the sim plays only the level.
    for (const TapEntry& entry : *taps)
        if (entry.kind == TapEntry::Kind::Key) {
            engine::logMessage(engine::LogLevel::Error, "pindora-sim: --taps: '%s': keys play only in pindora\n",
                               entry.text.c_str());
            return exitUsage;
        }
    SimEnvironment environment;
    if (engine::Status ready = environment.prepare(options); !ready) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", ready.error().c_str());
        return exitUsage;
    }
    if (options.items) {
        if (engine::Status credited = creditItems(*options.items); !credited) {
            engine::logMessage(engine::LogLevel::Error, "%s\n", credited.error().c_str());
            return exitUsage;
        }
    }
    const int level = options.level.value_or(1);
    if (engine::Status installed = environment.installLevelFile(*options.levelFile, level); !installed) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", installed.error().c_str());
        return exitUsage;
    }
    engine::Director::getInstance()->setInstantEffects(options.instant);
    StartedLevel scene = startLevel(level, options.seed);
    if (!scene.layer) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", scene.error.c_str());
        return exitUsage;
    }
    GameLayer& layer = *scene.layer;
    LevelDriver driver(LevelDriver::stepDirector, "pindora-sim");
    if (engine::Status played = driver.play(*taps, maxFrames); !played) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", played.error().c_str());
        return exitStuck;
    }
    if (!driver.settle(layer, maxFrames)) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: the board did not settle in %ld frames\n",
                           driver.frames());
        return exitStuck;
    }
    if (options.dump) printDump(layer);
    return 0;
}

int playReplay(const SimOptions& options) {
    auto replay = loadReplay(*options.replay);
    if (!replay) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", replay.error().c_str());
        return exitUsage;
    }
    SimOptions settings = options;
    settings.tutorials = replay->tutorials;
    SimEnvironment environment;
    if (engine::Status ready = environment.prepare(settings); !ready) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", ready.error().c_str());
        return exitUsage;
    }
    if (engine::Status same = checkReplayLevel(*replay, *options.replay); !same) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s\n", same.error().c_str());
        return exitUsage;
    }
    applyReplayStart(*replay);
    StartedLevel scene = startLevel(replay->level, replay->seed);
    if (!scene.layer) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", scene.error.c_str());
        return exitUsage;
    }
    GameLayer& layer = *scene.layer;
    LevelDriver driver(LevelDriver::stepDirector, "pindora-sim");
    if (engine::Status played = playReplayEntries(driver, layer, *replay, maxFrames); !played) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s: %s\n", options.replay->c_str(),
                           played.error().c_str());
        return exitStuck;
    }
    const GameLayer::Status status = layer.status();
    printRun(replay->level, replay->seed, replay->player, status, driver.frames());
    if (options.dump) printDump(layer);
    const ReplayOutcome reached = outcomeOf(status, driver.frames());
    if (reached != replay->outcome) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %s: the replay ended %s, but was recorded %s\n",
                           options.replay->c_str(), reached.describe().c_str(), replay->outcome.describe().c_str());
        return exitStuck;
    }
    return 0;
}

std::vector<std::string> checkTutorialPlays(const std::string& assetRoot, int seeds) {
    SimOptions options;
    options.tutorials = true;
    SimEnvironment environment;
    if (engine::Status ready = environment.prepare(options); !ready) return {ready.error()};
    // The levels come from the given root; layouts and pictures wherever the game finds them.
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> roots = files.getAssetRoots();
    roots.insert(roots.begin(), std::filesystem::absolute(assetRoot).string());
    files.setAssetRoots(roots);
    engine::Director::getInstance()->setInstantEffects(true);
    // A tutorial is a handful of taps; one still running after this is stuck.
    constexpr long tutorialFrames = 60L * 60 * 5;
    std::vector<std::string> problems;
    for (const auto& [level, steps] : Global::tutorialData) {
        const std::filesystem::path file =
            std::filesystem::path(assetRoot) / "levels" / (std::to_string(level) + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::map<int, std::vector<std::uint32_t>> released;  // step to the seeds that had to release it
        std::vector<std::uint32_t> unfinished;
        for (int run = 0; run < seeds; ++run) {
            const auto seed = static_cast<std::uint32_t>(run);
            StartedLevel scene = startLevel(level, seed);
            if (!scene.layer) {
                problems.push_back(scene.error);
                break;
            }
            GameLayer& layer = *scene.layer;
            SimBot bot("random", seed);
            LevelDriver driver(LevelDriver::stepDirector, "pindora-sim");
            bool began = false;
            while (!layer.outcomeShown() && driver.frames() < tutorialFrames && !(began && !layer.tutorialRunning())) {
                driver.step();
                began = began || layer.tutorialRunning();
                if (layer.waitingForTap()) playBotMove(layer, bot, driver, nullptr);
            }
            if (layer.releasedTutorialStep() >= 0) released[layer.releasedTutorialStep()].push_back(seed);
            if (driver.frames() >= tutorialFrames) unfinished.push_back(seed);
        }
        for (const auto& [index, seedList] : released) {
            problems.push_back(file.string() + ": tutorial step " + std::to_string(index) + " (\"" +
                               steps[static_cast<std::size_t>(index)].textKey + "\"): in " +
                               std::to_string(seedList.size()) + " of " + std::to_string(seeds) +
                               " plays (first seed " + std::to_string(seedList.front()) +
                               ") no highlighted cell could be tapped when the step waited for a tap");
        }
        if (!unfinished.empty()) {
            problems.push_back(file.string() + ": the tutorial did not end in " + std::to_string(unfinished.size()) +
                               " of " + std::to_string(seeds) + " plays (first seed " +
                               std::to_string(unfinished.front()) + ")");
        }
    }
    return problems;
}
