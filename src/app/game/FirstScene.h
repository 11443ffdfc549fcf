#pragma once
// The scene the program starts with; the one place where the start-up and
// level scenes plug in.
#include "app/game/GameOptions.h"
#include "engine/Result.h"
#include "engine/Scene.h"

engine::Result<engine::Scene*> createFirstScene(const GameOptions& options);
