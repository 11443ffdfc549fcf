#pragma once
// The listener every rewarded video of the game uses: music and effects go
// quiet while it plays and come back as the player's settings say when it ends.
#include <functional>

#include "services/AdManager.h"

AdManager::VideoListener mutingVideoListener(std::function<void()> onReward);
