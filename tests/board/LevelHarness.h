#pragma once
// Builds a level scene headless from a level file written for the test and
// runs it on the director, so set-up and search are tested through the real
// scene. Every test gets a fresh director, file lookup and caches.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/LevelDriver.h"
#include "board/GameLayer.h"

namespace boardtest {

class LevelHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes levels/<level>.json and builds the scene for it; null (with a
    // test failure) when the level does not build.
    GameLayer* build(const std::string& levelText, int level = 1);
    // Runs the scene on the director and keeps its level; null (with a test
    // failure) when there is no scene.
    GameLayer* run(engine::Result<engine::Scene*> scene);
    // Advances the director by whole frames of 1/60 s.
    void runFrames(int frames);
    // Until the board-entry animations have ended.
    void settle();

    std::filesystem::path levelDir;
    GameLayer* layer = nullptr;
    // The programs' level driver: frames, touches and settling.
    LevelDriver driver{LevelDriver::stepDirector, "test"};
};

}  // namespace boardtest
