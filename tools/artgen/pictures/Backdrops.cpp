/*
 * Paints five full-screen landscapes and queues them as lossy pictures. A scene is built back to
 * front with opaque layers: sky first, then sun, clouds or mountains, then bands of ground that
 * overlap one another, with small details near the end. Order therefore stands in for depth, and
 * moving a call changes what hides what. The scenes use fixed coordinates in a kWidth x kHeight
 * canvas, with y growing downwards, and share the small helpers for sky, hills, sun, clouds and
 * trees.
 */
#include <cmath>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

// Sized for the tallest portrait screen the game fills (9:21 at 960 units wide).
constexpr int kWidth = 960;
constexpr int kHeight = 2240;

void sky(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this releases just the one
    // made here.
    cairo_pattern_destroy(p);
}

// A band of rolling ground whose top edge is a sum of two waves, filled down to the bottom.
void hills(cairo_t* cr, double baseY, double amp, double wave, double phase, Rgb colour) {
    // The outline starts and ends on the bottom edge, which makes the band solid below its crest.
    // A later band with a larger baseY therefore covers the lower part of an earlier one.
    cairo_move_to(cr, 0, kHeight);
    for (int x = 0; x <= kWidth; x += 8) {
        // The second wave has 0.4 of the amplitude and a shorter period, so the crest looks
        // irregular and stays within 1.4 * amp of baseY: amp 30 at 1640 keeps it between 1598 and
        // 1682.
        const double y = baseY + amp * std::sin(x / wave + phase) + amp * 0.4 * std::sin(x / (wave * 0.37) + phase * 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    fillOnly(cr, colour);
}

void sun(cairo_t* cr, double x, double y, double r, Rgb colour) {
    // The halo goes down first at a quarter opacity, half as wide again as the disc, so the solid
    // disc stays crisp on top.
    ellipsePath(cr, x, y, r * 1.5, r * 1.5);
    fillOnly(cr, colour, 0.25);
    ellipsePath(cr, x, y, r, r);
    fillOnly(cr, colour);
}

void puffyCloud(cairo_t* cr, double x, double y, double s, double alpha) {
    static constexpr double puffs[][3] = {{-1.0, 0.2, 0.7}, {0, -0.2, 1}, {1.0, 0.2, 0.7}, {0.5, 0.4, 0.6}, {-0.5, 0.4, 0.6}};
    // The puffs are gathered into one path and filled once. Filling them separately would make the
    // overlaps more opaque than the rest of a translucent cloud.
    for (const auto& p : puffs) ellipsePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.8);
    fillOnly(cr, hex(0xffffff), alpha);
}

// The trunk stands on y and leans right, ending h above it. Only the trunk scales with h; the
// fronds keep one size.
void palm(cairo_t* cr, double x, double y, double h) {
    cairo_move_to(cr, x - 12, y);
    cairo_curve_to(cr, x - 10, y - h * 0.5, x + 20, y - h * 0.8, x + 30, y - h);
    cairo_line_to(cr, x + 44, y - h);
    cairo_curve_to(cr, x + 30, y - h * 0.8, x + 10, y - h * 0.5, x + 14, y);
    cairo_close_path(cr);
    fillOnly(cr, hex(0x9a6536));
    for (int i = 0; i < 6; ++i) {
        // Spreads six fronds evenly about straight up: i = 0 and i = 5 lie 1.375 radians, about 79
        // degrees, to either side. The extra 60 and 80 added to y below make the tips droop.
        const double a = -M_PI / 2 + (i - 2.5) * 0.55;
        // The crown sits at the middle of the trunk's top edge, which runs from x + 30 to x + 44.
        const double tx = x + 37, ty = y - h;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + 110 * std::cos(a - 0.3), ty + 110 * std::sin(a - 0.3), tx + 170 * std::cos(a),
                       ty + 170 * std::sin(a) + 60, tx + 180 * std::cos(a), ty + 180 * std::sin(a) + 80);
        cairo_curve_to(cr, tx + 120 * std::cos(a + 0.2), ty + 120 * std::sin(a + 0.2) + 30, tx + 60 * std::cos(a),
                       ty + 60 * std::sin(a) + 20, tx, ty);
        fillOnly(cr, i % 2 ? hex(0x2e9e57) : hex(0x3fbf6b));
    }
}

void pine(cairo_t* cr, double x, double y, double h, Rgb colour) {
    cairo_rectangle(cr, x - h * 0.05, y - h * 0.15, h * 0.1, h * 0.15);
    fillOnly(cr, hex(0x6b4226));
    for (int i = 0; i < 3; ++i) {
        // Tiers widen downwards and overlap, so in one colour they merge into a single silhouette.
        // With h = 420 the first runs from y - 420 to y - 193.2 with half-width 92.4, the last
        // from y - 210 to y - 42 with half-width 159.6, covering the top of the trunk.
        const double top = y - h + i * h * 0.25, bottom = y - h * 0.1 - (2 - i) * h * 0.18;
        const double half = h * (0.22 + i * 0.08);
        const double xy[] = {x, top, x + half, bottom, x - half, bottom};
        polygonPath(cr, xy, 3);
        fillOnly(cr, colour);
    }
}

void beach(cairo_t* cr) {
    sky(cr, hex(0x6cc8ff), hex(0xd9f3ff));
    sun(cr, 780, 300, 90, hex(0xfff1a8));
    puffyCloud(cr, 200, 420, 90, 0.9);
    puffyCloud(cr, 640, 620, 70, 0.8);
    cairo_rectangle(cr, 0, 1350, kWidth, 300);
    fillOnly(cr, hex(0x2fa6d9));
    for (int i = 0; i < 6; ++i) {
        setColor(cr, hex(0xffffff), 0.5);
        cairo_set_line_width(cr, 6);
        // The i % 3 steps the wavelets through y = 1420, 1480 and 1540, so they don't line up in
        // one row.
        cairo_move_to(cr, 60 + i * 150, 1420 + (i % 3) * 60);
        cairo_rel_curve_to(cr, 20, -14, 40, -14, 60, 0);
        cairo_stroke(cr);
    }
    hills(cr, 1640, 30, 180, 0.4, hex(0xf6dca0));
    hills(cr, 1880, 24, 140, 1.7, hex(0xeec784));
    palm(cr, 90, 1700, 520);
    palm(cr, 820, 1900, 420);
    for (int i = 0; i < 4; ++i) {
        starPath(cr, 250 + i * 170, 2050 + (i % 2) * 70, 22, 10, 5, i * 0.3);
        fillOutline(cr, hex(0xff8f6b), hex(0xc4553a), 3);
    }
}

void desert(cairo_t* cr) {
    sky(cr, hex(0xffb562), hex(0xffe9b8));
    sun(cr, 220, 360, 110, hex(0xfff4c2));
    hills(cr, 1250, 60, 260, 1.0, hex(0xf0b46a));
    hills(cr, 1500, 50, 200, 2.4, hex(0xe39d52));
    hills(cr, 1800, 40, 150, 0.2, hex(0xd68840));
    for (const double x : {140.0, 800.0}) {
        // The left cactus stands lower on the canvas, at 1850, and so looks nearer than the right
        // one at 1560.
        const double base = x < 500 ? 1850 : 1560;
        // A trunk, two upright arms and two bars joining them to the trunk share one path, so a
        // single fill gives a shape without seams.
        roundedRect(cr, x - 22, base - 260, 44, 260, 22);
        roundedRect(cr, x - 80, base - 190, 30, 100, 15);
        roundedRect(cr, x + 50, base - 230, 30, 90, 15);
        roundedRect(cr, x - 80, base - 110, 80, 26, 13);
        roundedRect(cr, x, base - 150, 80, 26, 13);
        fillOnly(cr, hex(0x4f9a52));
    }
    for (int i = 0; i < 5; ++i) {
        ellipsePath(cr, 100 + i * 190, 2100 + (i % 2) * 60, 36, 18);
        fillOnly(cr, hex(0xb8743a));
    }
}

void forest(cairo_t* cr) {
    sky(cr, hex(0x9fe0c2), hex(0xe6fbe9));
    sun(cr, 760, 260, 70, hex(0xfffbe0));
    puffyCloud(cr, 260, 380, 70, 0.8);
    // The far row is shorter, paler and drawn first; the next hills and the 520-unit pines then go
    // over it.
    for (int i = 0; i < 9; ++i) pine(cr, 40 + i * 115, 1300 + (i % 2) * 40, 420, hex(0x6fbf86));
    hills(cr, 1330, 30, 160, 0.8, hex(0x5aa96f));
    for (int i = 0; i < 7; ++i) pine(cr, 70 + i * 150, 1620 + (i % 3) * 30, 520, hex(0x2f8a4d));
    hills(cr, 1700, 26, 130, 2.0, hex(0x3f9a4f));
    hills(cr, 1950, 20, 110, 0.5, hex(0x338a44));
    Scatter rng(3);
    for (int i = 0; i < 14; ++i) {
        // Separate initialisers run in order, so x takes its value from rng before y. Adding or
        // removing a draw here shifts the flowers that follow.
        const double x = rng.range(30, 930), y = rng.range(1980, 2200);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            ellipsePath(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7, 7);
            fillOnly(cr, i % 2 ? hex(0xffffff) : hex(0xffd6e8));
        }
        // The petals sit 9 units out with radius 7, leaving a hole of radius 2 that this disc
        // covers; it has to come after them.
        ellipsePath(cr, x, y, 6, 6);
        fillOnly(cr, hex(0xffcf3f));
    }
}

void freezing(cairo_t* cr) {
    sky(cr, hex(0x8fb8e8), hex(0xeaf4ff));
    for (int i = 0; i < 4; ++i) {
        // Peaks are 500 wide but 320 apart, so neighbours overlap by 180. The first starts at -60
        // and the last runs off the right edge, leaving no gap at the sides.
        const double x = i * 320 - 60, peak = 900 + (i % 2) * 160;
        const double xy[] = {x, 1500, x + 250, peak, x + 500, 1500};
        polygonPath(cr, xy, 3);
        fillOnly(cr, hex(0xa9c4e6));
        // The cap's points are offsets from the peak, so the snow follows when the height
        // alternates between 900 and 1060.
        const double cap[] = {x + 250, peak, x + 320, peak + 140, x + 280, peak + 110, x + 250, peak + 150,
                              x + 215, peak + 115, x + 180, peak + 140};
        polygonPath(cr, cap, 6);
        fillOnly(cr, hex(0xffffff));
    }
    hills(cr, 1480, 30, 200, 0.3, hex(0xdcebfb));
    hills(cr, 1760, 28, 150, 1.9, hex(0xeef6ff));
    hills(cr, 2000, 20, 120, 0.9, hex(0xffffff));
    Scatter rng(7);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(0, 1900), r = rng.range(6, 16);
        setColor(cr, hex(0xffffff), 0.8);
        cairo_set_line_width(cr, 2.5);
        // A line through the centre makes two arms, so three lines at 60-degree steps give a
        // six-armed flake. Stroking them together keeps the translucent crossing from doubling up.
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3;
            cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        cairo_stroke(cr);
    }
}

void volcanic(cairo_t* cr) {
    sky(cr, hex(0x3b1f4a), hex(0xd9644a));
    const double volcano[] = {80, 1500, 380, 760, 580, 760, 900, 1500};
    polygonPath(cr, volcano, 4);
    fillOnly(cr, hex(0x4a2c38));
    // The first two points are the crater rim of the cone above, so the two polygons must be moved
    // together.
    const double lava[] = {380, 760, 580, 760, 560, 820, 530, 1000, 500, 860, 470, 1100, 440, 840, 400, 820};
    polygonPath(cr, lava, 8);
    fillOnly(cr, hex(0xff7a2e));
    for (int i = 0; i < 5; ++i) {
        // Smoke rises, drifts right and swells: from (380, 640) with radii 50 x 38 to (580, 360)
        // with radii 98 x 70. Separate fills let the overlaps grow denser.
        ellipsePath(cr, 480 + (i - 2) * 50, 640 - i * 70, 50 + i * 12, 38 + i * 8);
        fillOnly(cr, hex(0x6b5060), 0.55);
    }
    hills(cr, 1480, 34, 170, 0.6, hex(0x5a3040));
    hills(cr, 1760, 30, 130, 2.2, hex(0x6e3a42));
    hills(cr, 2000, 22, 110, 1.1, hex(0x7d4446));
    Scatter rng(11);
    for (int i = 0; i < 18; ++i) {
        ellipsePath(cr, rng.range(0, kWidth), rng.range(300, 1400), 4, 4);
        fillOnly(cr, hex(0xffb347), 0.8);
    }
}

}  // namespace

void addBackdropPictures(std::vector<Picture>& out) {
    const std::pair<const char*, void (*)(cairo_t*)> scenes[] = {
        {"Scene_beach.webp", beach}, {"Scene_gobi.webp", desert},        {"Scene_forest.webp", forest},
        {"Scene_freezing.webp", freezing}, {"Scene_volcanic.webp", volcanic},
    };
    // The canvas size passed to the lambda is ignored because the scenes paint in fixed
    // coordinates; changing the size here alone would crop or leave blank space, not rescale. The
    // final false turns off lossless storage.
    for (const auto& [name, draw] : scenes)
        out.push_back({name, "", kWidth, kHeight, [draw](cairo_t* cr, int, int) { draw(cr); }, false});
}

}  // namespace artgen
