#pragma once
// What the generator knows how to make: one recipe per file name the game uses.
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Recipe {
    std::string file;   // relative to the asset root, as the game names it
    Buffer (*make)();
    double peak = 0.8;  // loudness of the finished sound, as a peak level
    int kbps = 96;
};

std::vector<Recipe> boardRecipes();      // cells, props and the board's moments
std::vector<Recipe> interfaceRecipes();  // buttons, dialogs, the map, level end, the mascots
std::vector<Recipe> musicRecipes();      // the two looping tracks

// Building blocks shared by the effect recipes.
void addPop(Buffer& out, double start, double freq, double gain);
void addKnock(Buffer& out, double start, double freq, double gain, uint32_t seed);
void addThud(Buffer& out, double start, double freq, double gain);
void addWhoosh(Buffer& out, double start, double length, double from, double to, double gain, uint32_t seed);
void addSparkle(Buffer& out, double start, double length, int count, double gain, uint32_t seed);
// Bell notes one after another, semitones from A4.
void addArpeggio(Buffer& out, double start, const std::vector<double>& notes, double spacing, double gain,
                 double decay);

}  // namespace soundgen
