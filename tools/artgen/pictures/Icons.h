#pragma once
// Prop and reward icons and a few badges, shared by the level scene's layout
// pictures and the achievement logos. Icons draw in the 100 x 100 cell box.
#include "Draw.h"

namespace artgen {

void bigStar(cairo_t* cr, int w, int h, Rgb fill, Rgb edge);
void diamond(cairo_t* cr, double cx, double cy, double size);
void refreshIcon(cairo_t* cr);
void hammerIcon(cairo_t* cr);
void windmillIcon(cairo_t* cr);
void brushIcon(cairo_t* cr);
void lightningIcon(cairo_t* cr);
// Potions hold more the bigger they are: 1 small, 2 big, 3 full.
void potionIcon(cairo_t* cr, int size);
void staminaIcon(cairo_t* cr);
// A red banner with folded tails, the full size of its picture.
void ribbon(cairo_t* cr, int w, int h);

}  // namespace artgen
