#pragma once
// A fresh program state for the shell's scenes: director, files, caches, a
// profile on its own store in a temporary data directory, English texts, and
// an asset root of its own where a test can drop stand-in pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Scene.h"

class LoadingLayer;

namespace shelltest {

class ShellTest : public ::testing::Test {
public:
    static engine::Scene* runningScene();
    // The layer of that kind in the running scene, or nullptr.
    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s.
    void runFrames(int frames);
    void runSeconds(float seconds);
    // A 4x4 PNG under the test's asset root, found through the search paths.
    void writePicture(const std::string& name);
    void writePictures(const std::vector<std::string>& names);
    // Puts pictures (written first) into the texture cache.
    void cachePictures(const std::vector<std::string>& names);
    // A player who has won levels 1 to n with the given stars (1 to 3 each).
    void winLevels(const std::vector<int>& stars);

    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
};

}  // namespace shelltest
