#pragma once
// The shared random generator and the helpers built on it. Everything but cell
// colours draws from here, so a game started from the same seed replays exactly.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Utils {

// One process-wide MT19937 from the standard default seed (5489), created on first use.
std::mt19937& randState();

// Restarts the shared generator from `seed` and makes randBool, randFloat01
// and randSign take a fresh copy of it at their next use, so a level started
// from a seed plays the same again: the sim seeds every run, the game every
// level it starts (with a seed from the clock, kept in the level's replay).
void seedRandState(std::uint32_t seed);

// One MT19937's state as text (its standard stream form) and back; false,
// with the engine unchanged, for any other text.
std::string engineText(const std::mt19937& engine);
bool readEngineText(const std::string& text, std::mt19937& engine);

// The shared generator and the helpers' own engines as text, and back: a level
// saved between two taps plays on with the same numbers once it is loaded.
std::string randomStateText();
// False, with nothing changed, for a text randomStateText did not write.
bool restoreRandomState(const std::string& text);

// Uniform in [a, b]; a <= b. Draws from the shared generator.
int randInt(int a, int b);
// Uniform in [a, b); a < b. Draws from the shared generator.
float randReal(float a, float b);

// Each of these keeps its own engine, a copy of the shared generator's state
// taken at its first use, so drawing from them does not move the shared one.
bool randBool();
float randFloat01();  // [0, 1)
int randSign();       // -1 or 1

// Fisher-Yates with the shared generator: for i from 1 to n-1, swap element i
// with an index drawn uniformly from 0..i.
template <class T>
void shuffle(std::vector<T>& items) {
    for (int i = 1; i < static_cast<int>(items.size()); ++i) {
        int j = randInt(0, i);
        using std::swap;
        swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

}  // namespace Utils
