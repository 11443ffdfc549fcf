#pragma once
// Every change of scene. Each one replaces the running scene (there is no
// scene stack) and empties the texture cache first unless it says it keeps
// it; the map and the level are only reached through the loading scene.
#include "core/LoadTarget.h"

#include <functional>

namespace engine {
class Node;
}

struct LevelSnapshot;

namespace SceneFlow {

// Shows a loading scene that leads to target. When everything was already
// cached the next scene is shown straight away instead.
void gotoLoading(LoadTarget target, int fromLevel, int toLevel, bool starsImproved, bool autoEnter,
                 bool keepCache = false);

// The saved attempt plays on (through a loading scene), stamina already paid.
void resumeLevel(const LevelSnapshot& snapshot);

// Starting (or replaying) a level: pays staminaCost and goes to the level.
// False, with nothing changed, when stamina is short; the caller then opens
// the stamina dialog.
bool startLevel(int level, int staminaCost);

// Where the next-level button of a victory leads: the first level after
// currentLevel, up to the next level to play, with fewer than three stars;
// currentLevel + 1 when there is none.
int nextLevelTarget(int currentLevel);

// Leaving a level for the map, whose camera moves from currentLevel to toLevel.
void gameMap(int currentLevel, int toLevel, bool starsImproved, bool autoEnter);

// Called just before the loading scene builds a level scene: the game seeds
// the level's random generators there and starts recording it.
using LevelStartHook = std::function<void(int level)>;
void setLevelStartHook(LevelStartHook hook);
void levelStarting(int level);

// After the player picked a language: every listener goes, the dialog closes,
// the login scene is rebuilt and the back key is installed again. Keeps the cache.
void languageChanged(engine::Node* dialog);

}  // namespace SceneFlow
