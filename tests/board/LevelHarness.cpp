/*
 * Gives a test fresh engine singletons, fixed random seeds and a temporary directory placed first
 * in the asset roots. Building writes the level's JSON there, creates the scene, hands it to the
 * director and steps one frame. The level kept in layer is what settling reads, so a build or run
 * has to come first.
 */
#include "LevelHarness.h"

#include <fstream>
#include <random>

#include "FakeArmatures.h"
#include "core/Random.h"
#include "fx/StarSprite.h"
#include "engine/ArmatureData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace boardtest {

void LevelHarness::SetUp() {
    engine::Director::resetInstance();
    engine::FileUtils::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::ArmatureDataManager::resetInstance();
    Utils::seedRandState(5489);
    StarSprite::seedColorGenerator(5489);

    // Random on purpose, unlike the seeds above: test processes running side by side must not
    // write into or delete one another's level directory.
    std::random_device device;
    levelDir = std::filesystem::temp_directory_path() / ("pindora-board-" + std::to_string(device()));
    std::filesystem::create_directories(levelDir / "levels");
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> roots = {levelDir.string()};
    for (const auto& root : files.getAssetRoots()) roots.push_back(root);
    files.setAssetRoots(roots);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    registerCellArmatures();
}

void LevelHarness::TearDown() {
    engine::Director::resetInstance();
    std::filesystem::remove_all(levelDir);
}

GameLayer* LevelHarness::build(const std::string& levelText, int level) {
    std::ofstream(levelDir / "levels" / (std::to_string(level) + ".json")) << levelText;
    if (!run(GameLayer::createScene(level, 0))) return nullptr;
    runFrames(1);
    return layer;
}

GameLayer* LevelHarness::run(engine::Result<engine::Scene*> scene) {
    if (!scene) {
        ADD_FAILURE() << scene.error();
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(*scene);
    // The scene must have a child, as front() on an empty list is undefined; the cast gives null
    // when that child is no GameLayer.
    layer = dynamic_cast<GameLayer*>((*scene)->getChildren().front());
    return layer;
}

void LevelHarness::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) driver.step();
}

void LevelHarness::settle() {
    // ASSERT_TRUE returns from this helper alone, so the calling test carries on after a failure
    // here.
    ASSERT_TRUE(driver.runUntil([this] { return layer->effects.boardEntryAnims == 0; }, 600))
        << "the board-entry animations end";
}

}  // namespace boardtest
