/*
 * Launches the app first and stops with an error if that fails, then leads to the given level, to
 * the map at the profile's next level, or, with neither asked for, to the resume offer.
 */
#include "app/game/FirstScene.h"

#include "core/LoadTarget.h"
#include "profile/UserZindo.h"
#include "shell/GameApp.h"
#include "shell/SceneFlow.h"

engine::Status startGame(GameApp& app, const GameOptions& options) {
    if (!app.applicationDidFinishLaunching()) return engine::fail("the game failed to start");
    if (options.level) SceneFlow::gotoLoading(LoadTarget::Game, *options.level, *options.level, false, false);
    if (!options.level && !options.map) app.offerResume();
    if (options.map) {
        const int next = UserZindo::inst()->getNextLevel();
        SceneFlow::gotoLoading(LoadTarget::Map, next, next, false, false);
    }
    return engine::success();
}
