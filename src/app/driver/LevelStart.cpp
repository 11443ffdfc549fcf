/*
 * Brings the process into a known state for a level: the profile, the values a replay recorded,
 * the random seeds, then the running scene. The profile functions work on the shared UserZindo,
 * and applyReplayStart adjusts what it holds, so that call belongs after startFreshProfile and
 * before startLevelScene.
 */
#include "app/driver/LevelStart.h"

#include <cstdlib>

#include "app/driver/Replay.h"
#include "board/GameLayer.h"
#include "core/Random.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"
#include "profile/MemoryUserZindoStorage.h"
#include "profile/UserZindo.h"

void seedLevelRandom(std::uint32_t seed) {
    Utils::seedRandState(seed);
    StarSprite::seedColorGenerator(seed);
}

engine::Result<GameLayer*> startLevelScene(int level, std::uint32_t seed) {
    // Seeding comes first so that numbers drawn while the scene is built repeat too.
    seedLevelRandom(seed);
    auto scene = GameLayer::createScene(level, 0);
    if (!scene) return engine::fail(scene.error());
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(*scene);
    } else {
        director->runWithScene(*scene);
    }
    // The layer has to be the scene's first child; the cast gives null for a child of another
    // type.
    return dynamic_cast<GameLayer*>((*scene)->getChildren().front());
}

void startFreshProfile(const std::filesystem::path& dataDir, bool keep, bool tutorials) {
    engine::FileUtils::getInstance().setWritablePath(dataDir.string());
    if (!keep) UserZindo::inst()->setStorage(std::make_shared<MemoryUserZindoStorage>());
    UserZindo::inst()->loadLocalUser();
    if (!tutorials) UserZindo::inst()->setTutorialLevel(UserZindo::MaxLevels, true);
}

void applyReplayStart(const Replay& replay) {
    UserZindo* user = UserZindo::inst();
    // The profile is changed by differences, so the amounts held now count: 3 recorded with 5 held
    // passes -2. The diamonds below work the same way.
    if (replay.items)
        for (const auto& [prop, count] : *replay.items) user->addItem(prop, count - user->countItem(prop), true);
    if (replay.diamonds) user->rewardWatching(*replay.diamonds - user->getDiamond());
    engine::Director* director = engine::Director::getInstance();
    if (replay.frameSize) director->setFrameSize(*replay.frameSize);
    director->setInstantEffects(replay.instant);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

engine::Status ScratchDir::create(const std::string& program) {
    std::string pattern = "/tmp/" + program + "-XXXXXX";
    // mkdtemp writes the name it chose over the X's in place. m_path is set only on success, so
    // after a failure the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return engine::fail(program + ": cannot make a temporary directory");
    m_path = pattern;
    return engine::success();
}
