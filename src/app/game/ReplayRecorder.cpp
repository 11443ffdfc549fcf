#include "app/game/ReplayRecorder.h"

#include <cstdio>
#include <filesystem>

#include "app/driver/LevelDriver.h"
#include "app/driver/LevelReport.h"
#include "app/driver/LevelStart.h"
#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "core/TutorialData.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "profile/UserZindo.h"
#include "shell/GameApp.h"
#include "shell/SceneFlow.h"
// GameApp's quit dialog is asked for; its type must be whole.
#include "ui/HintDialog.h"

ReplayRecorder::ReplayRecorder(std::function<std::uint32_t()> nextSeed) : m_nextSeed(std::move(nextSeed)) {}

void ReplayRecorder::install() {
    SceneFlow::setLevelStartHook([this](int level) { levelStarting(level); });
    engine::Director::getInstance()->getEventDispatcher()->setTouchObserver(
        [this](engine::EventTouch::EventCode code, int finger, engine::Vec2 point) { touched(code, finger, point); });
    m_installed = true;
}

ReplayRecorder::~ReplayRecorder() {
    if (!m_installed) return;
    SceneFlow::setLevelStartHook({});
    // The Director may have gone first, at the end of the run.
    if (engine::Director* director = engine::Director::peekInstance())
        director->getEventDispatcher()->setTouchObserver({});
}

std::string ReplayRecorder::replayPath(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%03d.replay", level);
    return (std::filesystem::path(engine::FileUtils::getInstance().getWritablePath()) / "replays" / name).string();
}

void ReplayRecorder::levelStarting(int level) {
    m_replay.reset();
    m_levelScene = nullptr;
    auto hash = currentLevelHash(level);
    if (!hash) {
        engine::logMessage(engine::LogLevel::Warning, "pindora: level %d is not recorded: %s\n", level,
                           hash.error().c_str());
        return;
    }
    Replay replay;
    replay.level = level;
    replay.levelHash = *hash;
    replay.seed = m_nextSeed();
    replay.player = "player";
    UserZindo* user = UserZindo::inst();
    replay.tutorials = Global::tutorialData.contains(level) && user->getTutorialLevel() < level;
    std::map<PropType, int> items;
    for (const auto& [prop, prefix] : Global::PropNamePrefix) items[prop] = user->countItem(prop);
    replay.items = std::move(items);
    replay.diamonds = user->getDiamond();
    engine::Director* director = engine::Director::getInstance();
    replay.frameSize = director->getFrameSize();
    replay.instant = director->isInstantEffects();
    // The level about to be built draws from both generators: from here on it plays as the sim's would.
    seedLevelRandom(replay.seed);
    m_replay = std::move(replay);
    m_sceneBefore = director->getRunningScene();
    m_frames = 0;
    m_fingers.clear();
}

void ReplayRecorder::touched(engine::EventTouch::EventCode code, int finger, engine::Vec2 point) {
    if (!m_replay || !m_levelScene) return;
    if (code == engine::EventTouch::EventCode::BEGAN) {
        // The quit dialog takes every touch while it is open, and a replay has no such dialog.
        GameApp* app = GameApp::current();
        if (app && app->getQuitDialog()) {
            m_fingers.erase(finger);
            return;
        }
        m_fingers.insert(finger);
    } else if (!m_fingers.contains(finger)) {
        return;
    }
    if (code == engine::EventTouch::EventCode::ENDED || code == engine::EventTouch::EventCode::CANCELLED)
        m_fingers.erase(finger);
    m_replay->entries.push_back({m_frames, touchEntry(code, finger, point)});
}

void ReplayRecorder::afterStep() {
    if (!m_replay) return;
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!m_levelScene) {
        // The step that made the level's scene the running one is its frame 1, as in the sim.
        if (running == m_sceneBefore || !LevelDriver::runningLevel()) return;
        // A resumed attempt plays on from a saved board, which no seed gives again.
        if (LevelDriver::runningLevel()->turn.resumeHeld) {
            m_replay.reset();
            return;
        }
        m_levelScene = running;
    } else if (running != m_levelScene) {
        m_replay.reset();  // left before its outcome
        return;
    }
    ++m_frames;
    // A loss may yet be continued (the loss dialog's offer) and won: the
    // recording goes on until a win shows or the level is left.
    const GameLayer* layer = LevelDriver::runningLevel();
    if (layer->outcome() == GameLayer::Outcome::Won) finish(layer->status());
}

void ReplayRecorder::finish(const GameLayer::Status& status) {
    Replay replay = std::move(*m_replay);
    m_replay.reset();
    replay.outcome = outcomeOf(status, m_frames);
    const std::string path = replayPath(replay.level);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (engine::Status saved = saveReplay(replay, path); !saved) {
        engine::logMessage(engine::LogLevel::Warning, "pindora: %s\n", saved.error().c_str());
        return;
    }
    engine::logMessage(engine::LogLevel::Info, "pindora: the run is kept as %s\n", path.c_str());
}
