/*
 * Replaces the running scene, going through a loading scene for the map and for levels. Starting a
 * level and leaving for the map both end in gotoLoading, while a resumed level takes the same
 * steps with its snapshot. A language change builds the map's login scene directly.
 */
#include "shell/SceneFlow.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextureCache.h"
#include "profile/UserZindo.h"
#include "shell/GameApp.h"
#include "shell/LoadingLayer.h"
#include "shell/MapLayer.h"

namespace SceneFlow {

namespace {
// Built on first use, so a hook can be set at any point of start-up. Until then it is empty and
// levelStarting does nothing.
LevelStartHook& levelStartHook() {
    static LevelStartHook hook;
    return hook;
}
}  // namespace

void setLevelStartHook(LevelStartHook hook) { levelStartHook() = std::move(hook); }

void levelStarting(int level) {
    if (levelStartHook()) levelStartHook()(level);
}

void gotoLoading(LoadTarget target, int fromLevel, int toLevel, bool starsImproved, bool autoEnter,
                 bool keepCache) {
    // This has to come before createScene, or textures requested while the loading scene is built
    // would be thrown out again.
    if (!keepCache) engine::TextureCache::getInstance()->removeAllTextures();
    engine::Scene* loading = LoadingLayer::createScene(target, fromLevel, toLevel, starsImproved, autoEnter);
    engine::Scene* next = LoadingLayer::fromScene(loading)->takeWaitingScene();
    engine::Director::getInstance()->replaceScene(next ? next : loading);
}

void resumeLevel(const LevelSnapshot& snapshot) {
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Scene* loading = LoadingLayer::createResumeScene(snapshot);
    engine::Scene* next = LoadingLayer::fromScene(loading)->takeWaitingScene();
    engine::Director::getInstance()->replaceScene(next ? next : loading);
}

bool startLevel(int level, int staminaCost) {
    if (!UserZindo::inst()->modStamina(-staminaCost, true)) return false;
    gotoLoading(LoadTarget::Game, level, level, false, false);
    return true;
}

int nextLevelTarget(int currentLevel) {
    UserZindo* user = UserZindo::inst();
    const int last = user->getNextLevel();
    // With currentLevel 5, last 8, three stars on level 6 and two on level 7, this returns 7. When
    // last is not beyond currentLevel the loop never runs.
    for (int level = currentLevel + 1; level <= last; ++level)
        if (user->getLevelStar(level) < 3) return level;
    return currentLevel + 1;
}

void gameMap(int currentLevel, int toLevel, bool starsImproved, bool autoEnter) {
    gotoLoading(LoadTarget::Map, currentLevel, toLevel, starsImproved, autoEnter);
}

void languageChanged(engine::Node* dialog) {
    engine::Director* director = engine::Director::getInstance();
    // Listeners go before the new scene is built, so those it registers during creation survive.
    director->getEventDispatcher()->removeAllEventListeners();
    if (dialog) dialog->removeFromParent();
    director->replaceScene(MapLayer::createSceneLogin(true));
    if (GameApp* app = GameApp::current()) app->handleBackButton();
}

}  // namespace SceneFlow
