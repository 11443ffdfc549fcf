/*
 * Puts a level of the caller's own on screen without a window: it resets the director, builds the
 * scene for level 1, runs it and hands back its GameLayer, or the error if the scene could not be
 * built.
 */
#pragma once
// Plays level 1 from `dir`/levels/1.json (written by the benchmark) in a fresh
// headless director with instant effects, after three frames of set-up.
#include <filesystem>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Result.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"

inline engine::Result<GameLayer*> startBenchLevel(const std::filesystem::path& dir) {
    engine::Director::resetInstance();
    auto& files = engine::FileUtils::getInstance();
    // `dir` goes ahead of the roots already set, which stay in the list behind it.
    std::vector<std::string> roots = {dir.string()};
    for (const auto& root : files.getAssetRoots()) roots.push_back(root);
    files.setAssetRoots(roots);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    // A fixed seed, set before the scene is created.
    StarSprite::seedColorGenerator(1);
    auto scene = GameLayer::createScene(1, 0);
    if (!scene) return engine::fail(scene.error());
    engine::Director::getInstance()->runWithScene(*scene);
    engine::Director::getInstance()->setInstantEffects(true);
    for (int i = 0; i < 3; ++i) engine::Director::getInstance()->step(1.0f / 60);
    return dynamic_cast<GameLayer*>((*scene)->getChildren().front());
}
