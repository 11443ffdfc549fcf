/*
 * Builds a new scene around one login layer, passing on the language-change flag.
 */
#include "engine/Scene.h"
#include "shell/LoginLayer.h"
#include "shell/MapLayer.h"

engine::Scene* MapLayer::createSceneLogin(bool afterLanguageChange) {
    auto* scene = engine::Scene::create();
    scene->addChild(LoginLayer::create(afterLanguageChange));
    return scene;
}
