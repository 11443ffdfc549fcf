#pragma once
// Starting the game: the start-up code (GameApp) runs the login scene; with
// --level N the loading scene then leads straight into level N, as the
// login's start button does for a new player; with --map it leads to the
// map at the profile's next level.
#include "app/game/GameOptions.h"
#include "engine/Result.h"

class GameApp;

engine::Status startGame(GameApp& app, const GameOptions& options);
