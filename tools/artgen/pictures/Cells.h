#pragma once
// Board cells drawn in a 100 x 100 box centred on the origin (y down); callers
// translate and scale. A Pose carries what the animation frames change.
#include "Draw.h"

namespace artgen {

struct Pose {
    double scaleX = 1, scaleY = 1;  // squash and stretch about the feet
    double dx = 0, dy = 0;
    double angle = 0;  // radians
    double alpha = 1;
    bool blink = false;
    int legs = -1;      // walking phase 0..3 on long legs; -1 keeps the short feet
    double glow = 0;    // magic aura, 0..1
    double wing = 0;    // wing lift, 0..1
};

// Colour index 0..4 is yellow, green, blue, purple, red; 5 is the rainbow bird.
struct BirdColour {
    const char* name;
    Rgb body;
    Mark mark;
};
const BirdColour& birdColour(int colorIndex);

enum class BirdKind { Plain, Jumper, Wood, Ice };

// Applies the pose about the cell's feet and its alpha group; pair with endPose.
void beginPose(cairo_t* cr, const Pose& pose);
void endPose(cairo_t* cr, const Pose& pose);

void drawBird(cairo_t* cr, int colorIndex, BirdKind kind, const Pose& pose, int iceLevel = 0);
void drawEagle(cairo_t* cr, int hitPoints, const Pose& pose);
void drawOwl(cairo_t* cr, const Pose& pose);
void drawEgg(cairo_t* cr, const Pose& pose);
void drawHatchery(cairo_t* cr, int colorIndex, const Pose& pose);
void drawCage(cairo_t* cr, int hitPoints, const Pose& pose);
void drawSnowBlock(cairo_t* cr, int hitPoints, double crackGrowth, const Pose& pose);
void drawGrass(cairo_t* cr, const Pose& pose);
void drawGlue(cairo_t* cr);
void drawCloud(cairo_t* cr, double puff = 0);
// featherMask: bit 16 yellow, 8 green, 4 blue, 2 purple, 1 red, as the crown counts them.
void drawFeatherCrown(cairo_t* cr, int featherMask, const Pose& pose);
void drawFeather(cairo_t* cr, int colorIndex, double cx, double cy, double length, double angle);

}  // namespace artgen
