/*
 * Builds the profile and the scene that the map tests start from. winUnlocked goes first, because
 * showMap creates the map from the profile as it stands.
 */
#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "ShellFixture.h"
#include "engine/Director.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"

namespace shelltest {

void winUnlocked(const std::vector<int>& stars) {
    UserZindo* user = UserZindo::inst();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        user->completeLevel(level, stars[i], 1000, {});
        // The next level is touched before this one is unlocked; the level after the last win gets
        // its own unlock below the loop.
        user->getUnlocked(level + 1);
        user->unlockLevel(level);
    }
    user->unlockLevel(user->getNextLevel());
}

MapLayer* showMap(int from, int to, bool starsImproved, bool autoEnter) {
    engine::Result<engine::Scene*> scene = MapLayer::createScene(from, to, starsImproved, autoEnter);
    // EXPECT with a return is used because googletest's ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(scene) << (scene ? "" : scene.error());
    if (!scene) return nullptr;
    engine::Director::getInstance()->runWithScene(*scene);
    engine::Director::getInstance()->step(1.0f / 60);
    return ShellTest::runningLayer<MapLayer>();
}

void press(engine::Node* button) { pressNode(button); }

}  // namespace shelltest
