#pragma once
// A running scene for the economy dialogs: director, files, a fresh profile in
// a temporary data directory, English texts and a fixed clock. Helpers tap
// buttons through the touch dispatcher, as a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/NodeFind.h"
#include "engine/Scene.h"

namespace economytest {

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void runFrames(int frames);
    void runSeconds(float seconds);
    // Touches down and up at the centre of the named node under root.
    static void tap(engine::Node* root, const std::string& name);
    // Sets the diamonds to exactly `diamonds`.
    static void setDiamonds(int diamonds);
    // Adds the dialog to the running scene at z-order 100.
    void show(engine::Node* dialog);
    static std::string text(engine::Node* root, const std::string& name);

    // The first node of that kind anywhere under the running scene, or nullptr.
    template <class T>
    T* findOpen() const {
        return findOpenUnder<T>(scene);
    }

    engine::Scene* scene = nullptr;
    std::filesystem::path dataDir;

private:
    template <class T>
    static T* findOpenUnder(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
            if (auto* deeper = findOpenUnder<T>(child)) return deeper;
        }
        return nullptr;
    }
};

}  // namespace economytest
