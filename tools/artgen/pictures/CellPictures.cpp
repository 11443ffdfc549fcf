/*
 * Turns the board-cell drawers into a list of named 100 x 100 pictures for the "stars" sheet.
 * stills() pairs each file name with a closure that draws around the origin, and addCellPictures
 * wraps those closures in inCellBox, which fits the centred box to the picture's pixels. The
 * finished-goal pictures reuse the same closures, found by file name, with a tick painted on top.
 * The drawing happens later, when a picture's closure is called, so the closures hold copies of
 * what they need.
 */
#include <cmath>
#include <string>

#include "Art.h"
#include "Cells.h"

namespace artgen {

namespace {

// Indexed by colour 0 to 4 in the order birdColour uses; the rainbow colour 5 has no word here, so
// loops over this table stop at 5.
const char* const kColourWords[] = {"yellow", "green", "blue", "purple", "red"};

// A green tick badge over a goal picture once its goal is met.
void drawCompleteBadge(cairo_t* cr) {
    // Centre 28 plus radius 17 reaches 45, which leaves room for the outline inside the box edge
    // at 50.
    ellipsePath(cr, 28, 28, 17, 17);
    fillOutline(cr, hex(0x4cc35a), hex(0x1f6b2a), 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 19, 28);
    cairo_line_to(cr, 26, 35);
    cairo_line_to(cr, 38, 20);
    cairo_stroke(cr);
}

void drawHappyBadge(cairo_t* cr) {
    ellipsePath(cr, 0, 0, 40, 40);
    fillOutline(cr, hex(0xffd84d), hex(0xb07d00), 4);
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 14, -10, 5, 7);
        fillOnly(cr, hex(0x4a3200));
        ellipsePath(cr, side * 24, 8, 6, 4);
        fillOnly(cr, hex(0xff8a8a), 0.6);
    }
    setColor(cr, hex(0x4a3200));
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y pointing down, the sweep from 0.2 pi to 0.8 pi passes through the lowest point of the
    // circle, which makes a smile.
    cairo_arc(cr, 0, 4, 18, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);
    markPath(cr, Mark::Heart, 30, -30, 20);
    fillOutline(cr, hex(0xff5a7a), hex(0x9c1f3a), 2);
}

// Goal pictures that are cells are the cells' still pictures, so both lists share one drawer.
struct Still {
    std::string name;
    std::function<void(cairo_t*)> draw;
};

std::vector<Still> stills() {
    std::vector<Still> out;
    const Pose pose;
    for (int c = 0; c < 6; ++c)
        out.push_back({std::string(birdColour(c).name) + ".webp",
                       [c, pose](cairo_t* cr) { drawBird(cr, c, BirdKind::Plain, pose); }});
    for (int c = 0; c < 5; ++c) {
        out.push_back({std::string("s-") + kColourWords[c] + ".webp",
                       [c, pose](cairo_t* cr) { drawBird(cr, c, BirdKind::Jumper, pose); }});
        out.push_back({std::string("wood") + kColourWords[c] + ".webp",
                       [c, pose](cairo_t* cr) { drawBird(cr, c, BirdKind::Wood, pose); }});
    }
    out.push_back({"eagle.webp", [pose](cairo_t* cr) { drawEagle(cr, 3, pose); }});
    out.push_back({"egg.webp", [pose](cairo_t* cr) { drawEgg(cr, pose); }});
    out.push_back({"wood.webp", [pose](cairo_t* cr) { drawCage(cr, 1, pose); }});
    out.push_back({"ice.webp", [pose](cairo_t* cr) { drawSnowBlock(cr, 3, 1, pose); }});
    // 31 is 16 + 8 + 4 + 2 + 1, so the crown is shown with all five feathers.
    out.push_back({"feathercrown.webp", [pose](cairo_t* cr) { drawFeatherCrown(cr, 31, pose); }});
    out.push_back({"owl.webp", [pose](cairo_t* cr) { drawOwl(cr, pose); }});
    // The rabbit goal counts jumpers of every colour.
    out.push_back({"fullcolour.webp", [pose](cairo_t* cr) { drawBird(cr, 5, BirdKind::Jumper, pose); }});
    out.push_back({"kaixinjiuhao.webp", [](cairo_t* cr) { drawHappyBadge(cr); }});
    return out;
}

// Names without extension; each must match a still, because an unmatched one leaves an empty
// function that throws when the picture is drawn. For example, "egg" finds "egg.webp" and produces
// "complete_egg.webp".
const char* const kGoalPictures[] = {"kaixinjiuhao", "yellow", "green",  "blue", "purple", "red",         "egg",
                                     "fullcolour",   "wood",   "eagle",  "ice",  "rainbow", "feathercrown", "owl"};

}  // namespace

void inCellBox(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& draw, double fill) {
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    // The shorter side decides the scale, so the box stays square. At 100 x 100 with fill 0.96 the
    // box covers 96 pixels, leaving 2 on each side.
    const double s = std::fmin(width, height) / 100.0 * fill;
    cairo_scale(cr, s, s);
    draw(cr);
    cairo_restore(cr);
}

void addCellPictures(std::vector<Picture>& out) {
    const std::vector<Still> all = stills();
    for (const Still& still : all) {
        out.push_back({still.name, "stars", 100, 100,
                       [draw = still.draw](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, draw, 0.96); }});
    }
    out.push_back({"emptystar.webp", "stars", 100, 100, [](cairo_t*, int, int) {}});
    // The English "have fun" goal shows the same badge; it carries no text.
    out.push_back({"kaixinjiuhaoEN.webp", "stars", 100, 100,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, drawHappyBadge, 0.96); }});
    for (const char* goal : kGoalPictures) {
        std::function<void(cairo_t*)> base;
        for (const Still& still : all)
            if (still.name == std::string(goal) + ".webp") base = still.draw;
        out.push_back({std::string("complete_") + goal + ".webp", "stars", 100, 100,
                       [base](cairo_t* cr, int w, int h) {
                           // The badge is drawn second and inside the same box, so it lies over
                           // the picture and scales with it.
                           inCellBox(cr, w, h, [base](cairo_t* c) {
                               base(c);
                               drawCompleteBadge(c);
                           }, 0.96);
                       }});
    }
}

}  // namespace artgen
