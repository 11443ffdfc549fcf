#pragma once
// The level map scene.
#include "engine/Layer.h"
#include "engine/Result.h"
#include "engine/Scene.h"

class MapLayer : public engine::Layer {
public:
    // The map with the camera starting at fromLevel and moving to toLevel;
    // starsImproved: the last win raised toLevel's star record; autoEnter: open
    // toLevel's goals dialog on arrival. Only the loading scene builds it.
    static engine::Result<engine::Scene*> createScene(int fromLevel, int toLevel, bool starsImproved, bool autoEnter);
    // The login (start) scene; afterLanguageChange is true when it is rebuilt
    // after the player picked a language.
    static engine::Scene* createSceneLogin(bool afterLanguageChange);
};
