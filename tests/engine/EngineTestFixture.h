#pragma once
// A fresh Director with a running scene for every test.
#include <gtest/gtest.h>

#include "engine/Director.h"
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
