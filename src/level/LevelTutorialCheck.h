#pragma once
// Checks a tutorial level's board against the tutorial the game plays on it
// (Global::tutorialData and the step scripts of core/TutorialScripts.h): a
// board redrawn without its tutorial in mind teaches the wrong thing or leaves
// a step the player cannot finish.
#include <string>
#include <vector>

class LevelManager;

namespace LevelCheck {

// Problems of `description`, read as level `level`, each
// "`fileName`: tutorial step S ("TextKey"): what". A step's named cells must be
// on the board, each of its highlight rules must pick a cell, a step that ends
// with a tap must highlight something to tap, and the cells must hold what the
// step's text talks about. Empty for a level without a tutorial.
std::vector<std::string> checkTutorialBoard(int level, const LevelManager& description, const std::string& fileName);

}  // namespace LevelCheck
