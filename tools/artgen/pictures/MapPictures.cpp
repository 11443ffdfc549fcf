/*
 * Draws the level map with cairo: the five scrolling backgrounds, level buttons, animated scenery,
 * clouds, the overlay's boards and buttons, and three kinds of armature animation. The two
 * functions at the end append records to the caller's vector; each record pairs a name and pixel
 * size with a draw function, so registering a picture draws nothing yet. The helpers above them do
 * the drawing and take their proportions mostly from the width and height they are given.
 * Scattered details come from Scatter with fixed seeds. Scenery frames are numbered from 1, while
 * armature frames are numbered from 0, and the timing formulas depend on that difference.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"
#include "Cells.h"
#include "Icons.h"

namespace artgen {

namespace {

// The five map themes follow the level backgrounds: beach, desert, forest, snow, volcano.
struct Theme {
    // mapSegment paints ground over the whole picture, lays groundDark over it as faint blotches,
    // and uses path for the road. The road's border is not stored, because it is derived from path
    // with darker().
    Rgb ground, groundDark, path;
};
// The order is fixed by use: the index is the theme number in mapSegment and in the switch of
// decoration, and index + 1 becomes the background's file name. Moving a row without moving its
// case would put, say, cacti on snow.
const Theme kThemes[] = {
    {hex(0xf6dca0), hex(0x7fd1e8), hex(0xfff3d6)},
    {hex(0xf0b46a), hex(0xd68840), hex(0xffe3b3)},
    {hex(0x7cc46a), hex(0x3f9a4f), hex(0xe8d3a0)},
    {hex(0xeef6ff), hex(0xb9d3ee), hex(0xffffff)},
    {hex(0x8a4a4a), hex(0x5a3040), hex(0xd9a07a)},
};

// The point x, y is the foot of the trunk, and the tree grows 70 units up from it, since y runs
// downwards.
void palmTree(cairo_t* cr, double x, double y) {
    roundedRect(cr, x - 6, y - 70, 12, 70, 5);
    fillOnly(cr, hex(0x9a6536));
    // The fronds fan out from the trunk's top at -2.4, -1.8, -1.2, -0.6 and 0 radians, from upper
    // left round to level right. Each ellipse is centred 26 along with a half-length of 28, so it
    // reaches 2 units back past the pivot and leaves no gap at the crown.
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y - 70);
        cairo_rotate(cr, -2.4 + k * 0.6);
        ellipsePath(cr, 26, 0, 28, 9);
        fillOnly(cr, hex(0x3fbf6b));
        cairo_restore(cr);
    }
}

// Draws one roadside object for the theme, mostly standing upwards from y. The variant is the
// object's index in mapSegment, where even numbers go left and odd ones right. On the beach this
// puts the stars on the left and the palms on the right; in the forest it puts the lighter trees
// left and the darker ones right. A theme outside 0 to 3 gets the volcano's rock.
void decoration(cairo_t* cr, int theme, double x, double y, int variant) {
    switch (theme) {
    case 0:
        if (variant % 2) palmTree(cr, x, y);
        else { starPath(cr, x, y, 16, 7, 5, variant); fillOutline(cr, hex(0xff8f6b), hex(0xc4553a), 2.5); }
        break;
    case 1:
        roundedRect(cr, x - 12, y - 60, 24, 60, 12);
        roundedRect(cr, x - 34, y - 44, 16, 30, 8);
        roundedRect(cr, x + 18, y - 50, 16, 30, 8);
        fillOnly(cr, hex(0x4f9a52));
        break;
    case 2: {
        const double xy[] = {x, y - 90, x + 32, y - 10, x - 32, y - 10};
        polygonPath(cr, xy, 3);
        fillOnly(cr, variant % 2 ? hex(0x2f8a4d) : hex(0x46a35f));
        cairo_rectangle(cr, x - 5, y - 12, 10, 12);
        fillOnly(cr, hex(0x6b4226));
        break;
    }
    case 3:
        ellipsePath(cr, x, y - 16, 18, 16);
        ellipsePath(cr, x, y - 42, 12, 11);
        fillOutline(cr, hex(0xffffff), hex(0x9fb3c8), 2.5);
        break;
    default:
        ellipsePath(cr, x, y - 12, 26, 14);
        fillOnly(cr, hex(0x3b2430));
        ellipsePath(cr, x + 4, y - 14, 8, 4);
        fillOnly(cr, hex(0xff7a2e), 0.8);
        break;
    }
}

// One map segment: ground with a winding path up the screen for its ten level buttons.
void mapSegment(cairo_t* cr, int w, int h, int theme) {
    const Theme& t = kThemes[theme];
    setColor(cr, t.ground);
    cairo_paint(cr);
    // One generator feeds both the blotches and the decorations, and each theme has its own seed.
    // The six blotches take 24 numbers first, so changing their count also moves every decoration
    // below.
    Scatter rng(theme + 1);
    for (int i = 0; i < 6; ++i) {
        ellipsePath(cr, rng.range(0, w), rng.range(0, h), rng.range(90, 180), rng.range(50, 110));
        fillOnly(cr, t.groundDark, 0.35);
    }
    // The path crosses both edges straight up at mid-width, so it runs on into the next segment without a kink.
    cairo_move_to(cr, w * 0.5, h + 80);
    cairo_line_to(cr, w * 0.5, h - 50);
    // One full sine wave in steps of an eighth of the height. In a 960 x 1280 picture i = 2 gives
    // x = 749 at y = 960, i = 4 is back in the middle at 480, and i = 6 gives x = 211 at y = 320,
    // so the road bends right in the lower half and left in the upper one.
    for (int i = 1; i <= 7; ++i) {
        const double y = h - h * i / 8.0;
        cairo_line_to(cr, w * (0.5 + 0.28 * std::sin(i * M_PI / 4)), y);
    }
    cairo_line_to(cr, w * 0.5, 50);
    cairo_line_to(cr, w * 0.5, -80);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, darker(t.path, 0.2));
    cairo_set_line_width(cr, 70);
    // The path has to survive this stroke, because the same line is stroked again at 56. The
    // difference leaves a darker border 7 wide on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, t.path);
    cairo_set_line_width(cr, 56);
    cairo_stroke(cr);
    // Decorations keep to the outer margins, so the road stays mostly clear. With h = 1280 they
    // stand at y = 94, 222 and so on down to 1246, one every 128, alternating left and right.
    for (int i = 0; i < 10; ++i) {
        const bool left = i % 2 == 0;
        decoration(cr, theme, left ? rng.range(40, 180) : rng.range(w - 180, w - 40), h * (i + 0.5) / 10.0 + 30, i);
    }
}

// Shared by the map's button pictures and by the lock-opening armature, which passes locked as
// false and draws its own flying lock. When locked, only the disc turns grey; the rim and the
// lower shadow still come from face.
void levelButton(cairo_t* cr, int w, int h, Rgb face, bool locked) {
    ellipsePath(cr, w / 2.0, h / 2.0 + 5, w / 2.0 - 4, h / 2.0 - 8);
    fillOnly(cr, darker(face, 0.55));
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 8);
    fillOutline(cr, locked ? hex(0xadb5bd) : face, darker(face, 0.6), 4);
    ellipsePath(cr, w / 2.0, h * 0.34, w * 0.3, h * 0.12);
    fillOnly(cr, hex(0xffffff), 0.35);
    if (locked) {
        roundedRect(cr, w * 0.36, h * 0.46, w * 0.28, h * 0.24, 5);
        fillOutline(cr, hex(0x868e96), hex(0x343a40), 2.5);
        setColor(cr, hex(0x343a40));
        cairo_set_line_width(cr, 5);
        cairo_new_path(cr);
        // From pi to 2 pi is the upper half of the circle in cairo's downward y, which gives the
        // shackle. Its centre lies on the top edge of the lock's body, so both ends meet the body.
        // The path is cleared first because cairo_arc would otherwise draw a line from an existing
        // current point.
        cairo_arc(cr, w / 2.0, h * 0.46, w * 0.09, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
}

// Draws one frame of a loop with the origin moved to the picture's centre. That move is not undone
// here, so a caller that draws more afterwards must save and restore the context itself. A kind
// that matches no branch is drawn as the boat.
void sceneryLoop(cairo_t* cr, int w, int h, const std::string& kind, int frame) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Frame 1 has phase 0 and frame 8 has 315 degrees, so the step from 8 back to 1 is the same 45
    // degrees as every other step and the loop has no jump. The 8 must match the frame count in
    // addMapPictures.
    const double phase = 2 * M_PI * (frame - 1) / 8.0;
    if (kind == "haitanyi") {  // a crab waving its claws
        ellipsePath(cr, 0, 10, 26, 16);
        fillOutline(cr, hex(0xff6b6b), hex(0x8a1f1f), 3);
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, side * 26, -4);
            // The claw's angle runs between 0 and 0.6 radians, and multiplying by side mirrors it,
            // so both claws swing outwards together.
            cairo_rotate(cr, side * (0.3 + 0.3 * std::sin(phase)));
            ellipsePath(cr, 0, -12, 8, 11);
            fillOutline(cr, hex(0xff6b6b), hex(0x8a1f1f), 2.5);
            cairo_restore(cr);
            ellipsePath(cr, side * 8, -6, 4, 4);
            fillOutline(cr, hex(0xffffff), hex(0x3a2a3e), 1.5);
        }
    } else if (kind == "muxiang") {  // a treasure chest whose lid lifts
        roundedRect(cr, -30, -4, 60, 34, 5);
        fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 3);
        cairo_save(cr);
        // Moving the origin to the chest's upper left corner makes that corner the hinge. The
        // angle goes from 0 to -0.25 radians: half open in frame 1, fully open in frame 3, shut in
        // frame 7.
        cairo_translate(cr, -30, -4);
        cairo_rotate(cr, -0.25 * (1 + std::sin(phase)) / 2);
        roundedRect(cr, 0, -20, 60, 20, 8);
        fillOutline(cr, hex(0xd9a86c), hex(0x6e4522), 3);
        cairo_restore(cr);
        ellipsePath(cr, 0, 10, 5, 5);
        fillOutline(cr, hex(0xffd43b), hex(0x8a5a00), 2);
    } else if (kind == "huo") {  // a campfire
        for (int k = 0; k < 3; ++k) {
            // The offset k * 2 puts the three flames out of step, while each still repeats after
            // eight frames. The scale s stays between 0.85 and 1.15, so a tip moves between about
            // 29 and 39 above the centre.
            const double s = 1 + 0.15 * std::sin(phase + k * 2);
            cairo_move_to(cr, (k - 1) * 12, 24);
            cairo_curve_to(cr, (k - 1) * 12 - 16 * s, 0, (k - 1) * 8, -20 * s, (k - 1) * 6, -34 * s);
            cairo_curve_to(cr, (k - 1) * 8 + 16 * s, -8, (k - 1) * 12 + 14 * s, 10, (k - 1) * 12, 24);
            fillOnly(cr, k == 1 ? hex(0xffd43b) : hex(0xff7a2e), 0.9);
        }
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 0, 28);
            cairo_rotate(cr, side * 0.35);
            roundedRect(cr, -30, -5, 60, 10, 4);
            fillOutline(cr, hex(0x9a6536), hex(0x5a3a1e), 2);
            cairo_restore(cr);
        }
    } else if (kind == "niaoyi" || kind == "niaoer" || kind == "niaosan") {  // birds flapping past
        const int colour = kind == "niaoyi" ? 2 : kind == "niaoer" ? 0 : 4;
        Pose p;
        // Both fields follow the same sine: in frame 3 wing is 1 and dy is -6, in frame 7 wing is
        // 0 and dy is 6.
        p.wing = 0.5 + 0.5 * std::sin(phase);
        p.dy = -6 * std::sin(phase);
        cairo_scale(cr, 0.6, 0.6);
        drawBird(cr, colour, BirdKind::Plain, p);
    } else if (kind == "xueren") {  // a snowman waving
        ellipsePath(cr, 0, 18, 24, 22);
        ellipsePath(cr, 0, -16, 16, 15);
        fillOutline(cr, hex(0xffffff), hex(0x7fa6c9), 2.5);
        const double nose[] = {0, -16, 14, -13, 0, -11};
        polygonPath(cr, nose, 3);
        fillOnly(cr, hex(0xff922b));
        setColor(cr, hex(0x6b4226));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 20, 10);
        cairo_line_to(cr, 40, -6 + 8 * std::sin(phase));
        cairo_stroke(cr);
        roundedRect(cr, -14, -40, 28, 12, 3);
        fillOnly(cr, hex(0x343a40));
    } else {  // "chuan": a boat rocking on waves
        cairo_rotate(cr, 0.08 * std::sin(phase));
        cairo_move_to(cr, -36, 4);
        cairo_line_to(cr, 36, 4);
        cairo_line_to(cr, 24, 22);
        cairo_line_to(cr, -24, 22);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 3);
        const double sail[] = {0, -36, 24, 0, 0, 0};
        polygonPath(cr, sail, 3);
        fillOutline(cr, hex(0xffffff), hex(0x868e96), 2);
    }
}

// The side boards' rope: twisted strands, drawn vertically.
void twistedRope(cairo_t* cr, double x, double y0, double y1, double width) {
    const Rgb hemp = hex(0xd9a86c), hempDark = hex(0x8a5a2b);
    roundedRect(cr, x - width / 2, y0, width, y1 - y0, width / 2);
    fillOutline(cr, hemp, hempDark, 2);
    setColor(cr, hempDark, 0.8);
    cairo_set_line_width(cr, 1.8);
    // The loop ends 0.8 widths before y1, so no slanted strand runs out past the rope's end. For a
    // width of 12 a strand drops 9.6 and the next starts 10.8 lower, which leaves a small gap
    // between them.
    for (double y = y0 + 2; y < y1 - width * 0.8; y += width * 0.9) {
        cairo_move_to(cr, x - width / 2 + 1.5, y);
        cairo_line_to(cr, x + width / 2 - 1.5, y + width * 0.8);
    }
    cairo_stroke(cr);
}

// The rope's end that the player pulls: a knot and a wooden toggle.
void ropePull(cairo_t* cr, int w, int h) {
    // The three parts overlap so that no gap shows. At h = 110 the rope ends at 68, the knot
    // covers 58 to 74 and the toggle starts at 70. Draw order matters, since the knot hides the
    // rope's end.
    twistedRope(cr, w / 2.0, 0, h * 0.62, 12);
    ellipsePath(cr, w / 2.0, h * 0.6, 10, 8);
    fillOutline(cr, hex(0xd9a86c), hex(0x8a5a2b), 2.5);
    roundedRect(cr, w / 2.0 - 9, h * 0.64, 18, h * 0.34, 9);
    fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 3);
    roundedRect(cr, w / 2.0 - 4, h * 0.68, 5, h * 0.24, 2.5);
    fillOnly(cr, hex(0xffffff), 0.35);
}

// A round wooden badge that holds an overlay icon.
void badge(cairo_t* cr, int w, int h, Rgb face) {
    ellipsePath(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 4, h / 2.0 - 5);
    fillOnly(cr, hex(0x3a2410), 0.4);
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 5);
    fillOutline(cr, face, darker(face, 0.55), 4);
    ellipsePath(cr, w / 2.0, h * 0.36, w * 0.26, h * 0.1);
    fillOnly(cr, hex(0xffffff), 0.3);
}

// Fever: a flame whose tongues stand for the booster charges.
void boosterIcon(cairo_t* cr, int w, int h) {
    badge(cr, w, h, hex(0x7a3b1e));
    const double cx = w / 2.0, base = h * 0.78, top = h * 0.16;
    // Both the first and the last curve of the flame have their nearest control point level with
    // the base, so the bottom is a smooth round join instead of a corner.
    cairo_move_to(cr, cx, base);
    cairo_curve_to(cr, cx - w * 0.36, base, cx - w * 0.3, h * 0.45, cx - w * 0.12, top + h * 0.12);
    cairo_curve_to(cr, cx - w * 0.08, h * 0.42, cx, h * 0.36, cx + w * 0.02, top);
    cairo_curve_to(cr, cx + w * 0.22, h * 0.3, cx + w * 0.36, h * 0.5, cx + w * 0.28, h * 0.64);
    cairo_curve_to(cr, cx + w * 0.24, base, cx + w * 0.1, base, cx, base);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xff922b), hex(0xa33a00), 3);
    cairo_move_to(cr, cx, base - 2);
    cairo_curve_to(cr, cx - w * 0.18, base - 2, cx - w * 0.14, h * 0.52, cx - w * 0.02, h * 0.4);
    cairo_curve_to(cr, cx + w * 0.04, h * 0.52, cx + w * 0.18, h * 0.56, cx + w * 0.12, base - 6);
    cairo_close_path(cr);
    fillOnly(cr, hex(0xffe066));
}

// Six slots behind the booster bar, one per charge.
void boosterGrid(cairo_t* cr, int w, int h) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0);
    fillOutline(cr, hex(0x4a3220), hex(0x2a1a0e), 3);
    setColor(cr, hex(0x2a1a0e), 0.8);
    cairo_set_line_width(cr, 2);
    // Six slots need five dividers, because the plate's own ends close the outer slots. At w = 240
    // they stand at 40, 80, 120, 160 and 200.
    for (int k = 1; k < 6; ++k) {
        cairo_move_to(cr, w * k / 6.0, 5);
        cairo_line_to(cr, w * k / 6.0, h - 5);
    }
    cairo_stroke(cr);
}

// The booster bar's fill, cut into six segments so whole charges show.
void boosterFill(cairo_t* cr, int w, int h) {
    for (int k = 0; k < 6; ++k) {
        // Neighbouring segments each give up 2 units, so a gap of 4 separates them, while the
        // bar's two ends give up only 1. At w = 232 the first segment runs from 1 to 36.7 and the
        // second starts at 40.7.
        const double x0 = w * k / 6.0 + (k ? 2 : 1), x1 = w * (k + 1) / 6.0 - (k < 5 ? 2 : 1);
        roundedRect(cr, x0, 1, x1 - x0, h - 2, k == 0 || k == 5 ? (h - 2) / 2.0 : 5);
        fillOutline(cr, hex(0xff922b), hex(0xa33a00), 1.5);
        roundedRect(cr, x0 + 3, 4, x1 - x0 - 6, h * 0.28, h * 0.14);
        fillOnly(cr, hex(0xffffff), 0.4);
    }
}

// Star bonus: a gold star on a badge, tied with a gift ribbon.
void starsButton(cairo_t* cr, int w, int h) {
    badge(cr, w, h, hex(0x9a5b24));
    starPath(cr, w / 2.0, h * 0.5, w * 0.36, w * 0.16, 5);
    fillOutline(cr, hex(0xffd43b), hex(0xb36b00), 3);
    starPath(cr, w / 2.0, h * 0.47, w * 0.16, w * 0.07, 5);
    fillOnly(cr, hex(0xffffff), 0.4);
    for (int side : {-1, 1}) {
        const double tail[] = {w / 2.0, h * 0.8, w / 2.0 + side * w * 0.18, h * 0.98, w / 2.0 + side * w * 0.06, h * 0.96};
        polygonPath(cr, tail, 3);
        fillOutline(cr, hex(0xf25f5c), hex(0x8a1f1f), 2);
    }
}

// Replay levels: a circular arrow round a level button.
void resetButton(cairo_t* cr, int w, int h) {
    badge(cr, w, h, hex(0x4dabf7));
    const double cx = w / 2.0, cy = h / 2.0, r = w * 0.24;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same arc is stroked twice, dark at 11 and then white at 6, which leaves a dark edge of
    // 2.5 on each side. The order cannot be swapped, or the dark stroke would cover the white one.
    for (const auto& [width, colour] : {std::pair{11.0, hex(0x1c5d99)}, std::pair{6.0, hex(0xffffff)}}) {
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
        cairo_stroke(cr);
    }
    // The arc spans 306 degrees and leaves a gap at the top. This is its starting end, at -63
    // degrees, so the angle must stay equal to the arc's first angle for the arrowhead to sit on
    // the line.
    const double ex = cx + r * std::cos(-M_PI * 0.35), ey = cy + r * std::sin(-M_PI * 0.35);
    const double head[] = {ex - 10, ey - 8, ex + 10, ey - 10, ex + 4, ey + 10};
    polygonPath(cr, head, 3);
    fillOutline(cr, hex(0xffffff), hex(0x1c5d99), 2.5);
}

// Free diamonds: a gift box with a diamond on its front.
void giftBox(cairo_t* cr, int w, int h) {
    const Rgb box = hex(0xf25f5c), boxDark = hex(0x8a1f1f), band = hex(0xffd43b), bandDark = hex(0xb36b00);
    roundedRect(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.5, 8);
    fillOutline(cr, box, boxDark, 3.5);
    roundedRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.16, 6);
    fillOutline(cr, lighter(box, 0.15), boxDark, 3.5);
    // The band runs from the lid's top at 0.3 h to the box's bottom at 0.92 h, so it must be drawn
    // after both and adjusted if either one moves.
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
    fillOutline(cr, band, bandDark, 2);
    for (int side : {-1, 1}) {
        ellipsePath(cr, w / 2.0 + side * w * 0.14, h * 0.22, w * 0.14, h * 0.09);
        fillOutline(cr, band, bandDark, 2.5);
    }
    diamond(cr, w / 2.0, h * 0.7, w * 0.34);
}

// The canopy the side boards hang from: leafy clumps on a branch along the top edge.
void treetop(cairo_t* cr, int w, int h) {
    setColor(cr, hex(0x6e4522));
    cairo_set_line_width(cr, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The branch starts and ends 10 outside the picture, more than the 9 of its round caps, so it
    // seems to run on past both sides.
    cairo_move_to(cr, -10, h * 0.3);
    cairo_curve_to(cr, w * 0.3, h * 0.55, w * 0.7, h * 0.5, w + 10, h * 0.3);
    cairo_stroke(cr);
    Scatter rng(31);
    const Rgb leaves[] = {hex(0x2f9e44), hex(0x40c057), hex(0x69db7c)};
    for (int layer = 0; layer < 3; ++layer) {
        for (int k = 0; k < 14; ++k) {
            // Dividing by 13 for 14 clumps puts the first at the left edge and the last at the
            // right edge, apart from the jitter, so the foliage reaches both corners. Each later
            // layer hangs lower and is lighter and smaller.
            const double x = w * (k + rng.range(-0.2, 0.2)) / 13.0;
            const double y = h * (0.18 + layer * 0.12) + rng.range(-8, 8) - std::sin(k * 1.7) * 6;
            ellipsePath(cr, x, y, rng.range(46, 64) - layer * 6, rng.range(30, 40) - layer * 4);
            fillOutline(cr, leaves[layer], darker(leaves[layer], 0.45), 2.5);
        }
    }
    for (int k = 0; k < 9; ++k) {
        ellipsePath(cr, rng.range(20, w - 20), rng.range(h * 0.15, h * 0.5), 7, 4);
        fillOnly(cr, hex(0xffffff), 0.3);
    }
}

// Adapts an icon that draws round the origin in the 100 x 100 box to the width and height
// signature of a picture. The function is captured by value because the result outlives this call.
DrawFn sized(std::function<void(cairo_t*)> draw) {
    return [draw](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, draw, 0.96); };
}

}  // namespace

// Appends the map's still pictures and the scenery frames. The draw functions capture loop values
// and words by copy, since they are kept in the vector after those locals are gone.
void addMapPictures(std::vector<Picture>& out) {
    for (int t = 0; t < 5; ++t) {
        char name[48];
        std::snprintf(name, sizeof name, "LevelMapLayer/%04d.webp", t + 1);
        out.push_back({name, "", 960, 1280, [t](cairo_t* cr, int w, int h) { mapSegment(cr, w, h, t); }, false});
    }
    const std::string m = "LevelMapLayer/";
    out.push_back({m + "levelButton.webp", "LevelMapLayerPlist", 110, 110,
                   [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, hex(0x4dabf7), false); }});
    out.push_back({m + "levelButtonGold.webp", "LevelMapLayerPlist", 130, 130,
                   [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, hex(0xffc928), false); }});
    out.push_back({m + "levelButtonLocked.webp", "LevelMapLayerPlist", 110, 110,
                   [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, hex(0x4dabf7), true); }});
    out.push_back({m + "padding.webp", "LevelMapLayerPlist", 960, 120, [](cairo_t* cr, int, int h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.35, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.15, 1);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // cairo_set_source took its own reference to the pattern, so this drops only the one from
        // creating it. Without the call each drawing would leak a pattern.
        cairo_pattern_destroy(p);
    }});
    out.push_back({"scroll/scroll.webp", "scroll", 150, 54, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 6, w - 8, h - 12, 10);
        fillOutline(cr, hex(0xfff3d6), hex(0x9a5b24), 3);
        for (int side : {0, 1}) {
            roundedRect(cr, side ? w - 16.0 : 2.0, 2, 14, h - 4, 6);
            fillOutline(cr, hex(0xd9a86c), hex(0x6e4522), 2.5);
        }
    }});
    // Same geometry as the plain scroll with only the parchment's colour changed, so one can
    // replace the other in place. A change of shape belongs in both.
    out.push_back({"scroll/scrollUnlocked.webp", "scroll", 150, 54, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 6, w - 8, h - 12, 10);
        fillOutline(cr, hex(0xffe066), hex(0x9a5b24), 3);
        for (int side : {0, 1}) {
            roundedRect(cr, side ? w - 16.0 : 2.0, 2, 14, h - 4, 6);
            fillOutline(cr, hex(0xd9a86c), hex(0x6e4522), 2.5);
        }
    }});

    // Scenery loops of the five map themes, 8 frames each.
    const std::pair<const char*, int> loops[] = {{"haitanyi", 1}, {"muxiang", 1}, {"huo", 2}, {"niaoyi", 3},
                                                 {"niaoer", 3},   {"niaosan", 3}, {"xueren", 4}, {"chuan", 5}};
    // The number beside each kind picks its sheet, so several loops can share one: map3 receives
    // the 24 frames of the three birds, and map2 only the 8 of the fire.
    for (const auto& [kind, sheet] : loops) {
        for (int f = 1; f <= 8; ++f) {
            char name[48];
            std::snprintf(name, sizeof name, "%s_%02d.webp", kind, f);
            out.push_back({name, "map" + std::to_string(sheet), 110, 100,
                           [k = std::string(kind), f](cairo_t* cr, int w, int h) { sceneryLoop(cr, w, h, k, f); }});
        }
    }

    for (int c = 1; c <= 3; ++c) {
        char name[48];
        std::snprintf(name, sizeof name, "mapclouds/side_yun%03d.webp", c);
        out.push_back({name, "", 420, 260, [c](cairo_t* cr, int w, int h) {
            Scatter rng(c * 5);
            for (int p = 0; p < 7; ++p) {
                ellipsePath(cr, rng.range(w * 0.15, w * 0.85), rng.range(h * 0.35, h * 0.65), rng.range(60, 100),
                            rng.range(45, 70));
            }
            // One fill after the loop, not one per puff, keeps the 0.92 opacity even where puffs
            // overlap.
            fillOnly(cr, hex(0xffffff), 0.92);
        }});
    }
    out.push_back({"marker/guest.webp", "", 90, 116, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, w / 2.0, h - 2.0);
        cairo_curve_to(cr, 4, h * 0.55, 4, 4, w / 2.0, 4);
        cairo_curve_to(cr, w - 4.0, 4, w - 4.0, h * 0.55, w / 2.0, h - 2.0);
        fillOutline(cr, hex(0xff6b6b), hex(0x8a1f1f), 4);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.36);
        cairo_scale(cr, 0.5, 0.5);
        drawBird(cr, 0, BirdKind::Plain, Pose{});
        cairo_restore(cr);
    }});

    const std::string i = "MapInfoLayer/";
    const std::pair<std::string, std::string> shops[] = {{"shangcheng", "商城"}, {"shangchengEN", "Shop"}};
    for (const auto& [file, word] : shops) {
        const bool zh = file.find("EN") == std::string::npos;
        for (bool pressed : {false, true}) {
            // The first 10 characters are the whole of "shangcheng", so the word goes in before
            // the language suffix: "shangchengEN" becomes "shangchengPressedEN". A base name of
            // another length would need a different split.
            const std::string name = i + (pressed ? file.substr(0, 10) + "Pressed" + file.substr(10) : file) + ".webp";
            out.push_back({name, "MapInfoLayerPlist", 170, 80, [word, zh, pressed](cairo_t* cr, int w, int h) {
                // Pressing moves the face down by 4 and the word from -2 to +2, also 4, so the
                // word stays centred on the face. At h = 80 the face's middle goes from 38 to 42.
                roundedRect(cr, 4, pressed ? 8 : 4, w - 8, h - 12, 20);
                fillOutline(cr, pressed ? darker(kButtonGreen, 0.12) : kButtonGreen, darker(kButtonGreen, 0.55), 3.5);
                outlinedText(cr, word, w / 2.0, h / 2.0 + (pressed ? 2 : -2), 34, hex(0xffffff), darker(kButtonGreen, 0.55), 3,
                             zh ? kCjkFont : kLatinFont);
            }});
        }
    }
    const std::pair<std::string, std::string> frames[] = {{"chengjiudiban02", "成就"}, {"chengjiudiban02EN", "Achievement"}};
    for (const auto& [file, word] : frames) {
        const bool zh = file.find("EN") == std::string::npos;
        out.push_back({i + file + ".webp", "MapInfoLayerPlist", 260, 80, [word, zh](cairo_t* cr, int w, int h) {
            roundedRect(cr, 4, 4, w - 8, h - 8, 18);
            fillOutline(cr, hex(0xf6d9a4), hex(0x9a5b24), 3.5);
            outlinedText(cr, word, w / 2.0, h / 2.0, zh ? 34 : 28, hex(0xfff4d6), hex(0x8a4b12), 3, zh ? kCjkFont : kLatinFont);
        }});
    }
    out.push_back({i + "staminaPanel.webp", "MapInfoLayerPlist", 240, 70, [](cairo_t* cr, int w, int h) {
        // The pill starts at x = 30 and the icon is centred at 34, so the icon covers the pill's
        // left end. The diamond panel uses the same numbers, which keeps the two panels aligned.
        roundedRect(cr, 30, 12, w - 34, h - 24, (h - 24) / 2.0);
        fillOutline(cr, hex(0x5a3a1e), hex(0x3a2410), 3);
        cairo_save(cr);
        cairo_translate(cr, 34, h / 2.0);
        cairo_scale(cr, 0.6, 0.6);
        staminaIcon(cr);
        cairo_restore(cr);
    }});
    out.push_back({i + "diamondPanel.webp", "MapInfoLayerPlist", 240, 70, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 30, 12, w - 34, h - 24, (h - 24) / 2.0);
        fillOutline(cr, hex(0x5a3a1e), hex(0x3a2410), 3);
        diamond(cr, 34, h / 2.0, 50);
    }});
    // The overlay's side boards, their rope and the buttons around them.
    out.push_back({i + "treetop.webp", "MapInfoLayerPlist", 960, 160, treetop});
    // The width of 12 matches the rope drawn in ropePull, so the two pictures look like one rope.
    out.push_back({i + "rope.webp", "MapInfoLayerPlist", 16, 220,
                   [](cairo_t* cr, int w, int h) { twistedRope(cr, w / 2.0, 0, h, 12); }});
    out.push_back({i + "ropePull.webp", "MapInfoLayerPlist", 40, 110, ropePull});
    out.push_back({i + "boosterIcon.webp", "MapInfoLayerPlist", 86, 86, boosterIcon});
    out.push_back({i + "boosterGrid.webp", "MapInfoLayerPlist", 240, 40, boosterGrid});
    out.push_back({i + "boosterBarFill.webp", "MapInfoLayerPlist", 232, 30, boosterFill});
    out.push_back({i + "starsButton.webp", "MapInfoLayerPlist", 86, 86, starsButton});
    out.push_back({i + "reset.webp", "MapInfoLayerPlist", 100, 100, resetButton});
    out.push_back({i + "gift.webp", "MapInfoLayerPlist", 110, 110, giftBox});
    out.push_back({i + "bagButton.webp", "MapInfoLayerPlist", 100, 100, sized([](cairo_t* cr) {
        roundedRect(cr, -34, -24, 68, 62, 14);
        fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 4);
        roundedRect(cr, -18, -40, 36, 22, 10);
        setColor(cr, hex(0x6e4522));
        cairo_set_line_width(cr, 6);
        // The handle is only stroked, so the background shows through its loop.
        cairo_stroke(cr);
        roundedRect(cr, -12, 0, 24, 14, 4);
        fillOutline(cr, hex(0xffd43b), hex(0x8a5a00), 2.5);
    })});
    out.push_back({i + "settingsButton.webp", "MapInfoLayerPlist", 100, 100, sized([](cairo_t* cr) {
        starPath(cr, 0, 0, 40, 30, 8);
        fillOutline(cr, hex(0xadb5bd), hex(0x495057), 4);
        ellipsePath(cr, 0, 0, 13, 13);
        fillOutline(cr, hex(0xf1f3f5), hex(0x495057), 3);
    })});
}

// Appends the animated pieces. Their draw functions work round the origin, as the shift by half of
// the 110 button below shows, and take a frame index that starts at 0.
void addMapArmatures(std::vector<ArmatureArt>& out) {
    // A level button's lock springs open and flies off.
    for (const auto& [name, face] : {std::pair{"blue button", hex(0x4dabf7)}, std::pair{"yellow button", hex(0xffc928)}}) {
        const Rgb colour = face;
        out.push_back({name, "", 150, 150, {{"open", 12, 0.05, [colour](cairo_t* cr, int f) {
            cairo_save(cr);
            cairo_translate(cr, -55, -55);
            levelButton(cr, 110, 110, colour, false);
            cairo_restore(cr);
            // Twelve frames give t = 0 to 1 exactly, so the divisor must stay one less than the
            // frame count.
            const double t = f / 11.0;
            cairo_save(cr);
            // The lock drifts 30 to the right while it rises about 28 at t = 0.75 and sinks back
            // to 25 at the end.
            cairo_translate(cr, 30 * t, -50 * t * (1.5 - t));
            cairo_rotate(cr, t * 1.2);
            roundedRect(cr, -16, -6, 32, 26, 5);
            // Opacity falls slowly at first and then quickly: about 0.79 at frame 5 and 0 at frame
            // 11, so the last frame shows the bare button.
            fillOutline(cr, hex(0x868e96), hex(0x343a40), 3, 1 - t * t);
            setColor(cr, hex(0x343a40), 1 - t * t);
            cairo_set_line_width(cr, 5);
            cairo_new_path(cr);
            // The shackle springs up by 8 during the first third of the animation and is fully
            // raised from frame 4 on, while the body is still clearly visible.
            cairo_arc(cr, 0, -6 - 8 * std::min(1.0, t * 3), 10, M_PI, 2 * M_PI);
            cairo_stroke(cr);
            cairo_restore(cr);
        }, {}}}});
    }
    auto star = [](cairo_t* cr, double scale, bool lit, double alpha) {
        cairo_save(cr);
        cairo_scale(cr, scale, scale);
        starPath(cr, 0, 2, 22, 10, 5);
        fillOutline(cr, lit ? hex(0xff6b6b) : hex(0xb8a58a), lit ? hex(0x8a1f1f) : hex(0x6b5a44), 3, alpha);
        cairo_restore(cr);
    };
    out.push_back({"targetheart_redo", "", 64, 64, {
        {"empty", 1, 0.05, [star](cairo_t* cr, int) { star(cr, 1, false, 1); }, {}},
        {"red2_idle", 1, 0.05, [star](cairo_t* cr, int) { star(cr, 1, true, 1); }, {}},
        {"red2_arise", 10, 0.05, [star](cairo_t* cr, int f) {
            // One entry is needed per frame, so the table and the frame count of 10 must change
            // together. The star overshoots to 1.4 and settles at 1.0, where it matches red2_idle
            // without a jump.
            static constexpr double scale[10] = {0.2, 0.5, 0.9, 1.3, 1.4, 1.25, 1.05, 0.95, 1.0, 1.0};
            star(cr, 1, false, 1);
            // The lit star goes over the unlit one, which stays visible round it while it is
            // small. Its opacity runs 0.3, 0.55, 0.8 and is capped at 1 from frame 3.
            star(cr, scale[f], true, std::min(1.0, 0.3 + f * 0.25));
        }, {}},
    }});
    out.push_back({"halo", "", 160, 160, {{"idle", 12, 0.08, [](cairo_t* cr, int f) {
        // Each frame turns the halo by 5 degrees and the rays are 30 degrees apart, so twelve
        // frames turn it by exactly two ray spacings and the loop closes without a jump.
        cairo_rotate(cr, f * M_PI / 36);
        for (int k = 0; k < 12; ++k) {
            const double a0 = k * M_PI / 6;
            // Starting at the centre makes cairo_arc add the first straight side of the ray, and
            // closing the path adds the second.
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 76, a0, a0 + M_PI / 14);
            cairo_close_path(cr);
            fillOnly(cr, hex(0xfff3bf), 0.5);
        }
    }, {}}}});
}

}  // namespace artgen
