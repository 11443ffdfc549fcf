#pragma once
// A fresh Director with a running scene for every test.
#include <gtest/gtest.h>

#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    static void step(float dt) { engine::Director::getInstance()->step(dt); }
    static std::uint64_t frame() { return engine::Director::getInstance()->getTotalFrames(); }
    // A running node added to the scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    engine::Scene* scene = nullptr;
};

// EngineTest reading its assets (layouts, atlases, armatures, particles) from
// tests/fixtures/engine, with the asset report cleared.
class EngineAssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance().setAssetRoots({PINDORA_FIXTURE_DIR "/engine"});
        engine::FileUtils::getInstance().setSearchPaths({"ui"});
        engine::AssetReport::clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::resetInstance();
    }
};
