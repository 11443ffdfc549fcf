#pragma once
// The fingerprint of a level file, so a replay or a saved attempt made on
// another version of the level is told apart instead of played wrongly.
#include <string>

#include "engine/Result.h"

// FNV-1a, 64 bits, as 16 hex digits: it tells a changed level file, no more.
std::string levelFileHash(const std::string& bytes);

// "levels/<level>.json", the file the game reads for that level.
std::string levelFileName(int level);

// The hash of the level file the game reads for that level now.
engine::Result<std::string> currentLevelHash(int level);
