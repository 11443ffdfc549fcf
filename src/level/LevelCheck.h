#pragma once
// Loads every level file under an asset root, for level designers and CI.
#include <string>
#include <vector>

namespace LevelCheck {

// Every problem with the files in `assetRoot`/levels/, each "file: what": load
// failures, ignored members, names the game never reads, a few plain design
// faults (see docs/level-format.md) and tutorial boards that do not fit their
// tutorial (LevelTutorialCheck.h). Empty when every file is sound.
std::vector<std::string> checkLevelDirectory(const std::string& assetRoot);

}  // namespace LevelCheck
