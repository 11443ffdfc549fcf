#pragma once
// Tests over the level files the game ships: the source tree's assets only,
// found the way the game finds them.
#include <memory>

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "level/LevelManager.h"

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance().setAssetRoots({PINDORA_SOURCE_ASSET_DIR});
        engine::FileUtils::getInstance().addSearchPath("levels");
    }
    void TearDown() override { engine::FileUtils::resetInstance(); }

    static std::unique_ptr<LevelManager> level(int n) {
        auto manager = LevelManager::create(LoadMode::Local);
        auto status = manager->loadLevel(n);
        EXPECT_TRUE(status.ok()) << status.error();
        return manager;
    }
};
