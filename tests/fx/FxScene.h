#pragma once
// A running headless scene for effect tests, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace fxtest {

// A frame of that name in the cache, cut from a sheet no test draws.
inline engine::SpriteFrame* addFrame(const std::string& name) {
    auto* frame = engine::SpriteFrame::create(name, "fx-test-sheet.webp", {0, 0, 10, 10});
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

class FxScene : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step(0);
    }
    void TearDown() override { reset(); }
    static void reset() {
        engine::Director::resetInstance();
        engine::SpriteFrameCache::resetInstance();
        engine::AssetReport::clear();
    }
    // Advances `seconds` in frames of at most `frame` seconds.
    static void run(float seconds, float frame = 1.0f / 60) {
        while (seconds > 1e-6f) {
            const float dt = seconds < frame ? seconds : frame;
            step(dt);
            seconds -= dt;
        }
    }
    static void step(float dt) { engine::Director::getInstance()->step(dt); }

    engine::Scene* scene = nullptr;
};

}  // namespace fxtest
