#pragma once
// The screen the program opens on while the login and level scenes are
// still being written: the game's name and version on its background colour.
#include <string>

#include "engine/Scene.h"

engine::Scene* createStartScreen(const std::string& notice = {});
