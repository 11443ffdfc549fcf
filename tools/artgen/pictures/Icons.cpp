/*
 * Draws small icons with cairo in layers, so later calls lie on top of earlier ones. bigStar and
 * ribbon scale with a picture's width and height and diamond with a centre and size, while the
 * others use fixed coordinates around the origin, so the caller has to move the origin first. Y
 * grows downward, so negative values are up.
 */
#include "Icons.h"

#include <cmath>

namespace artgen {

void bigStar(cairo_t* cr, int w, int h, Rgb fill, Rgb edge) {
    starPath(cr, w / 2.0, h * 0.53, w * 0.46, w * 0.2, 5);
    // The outline is a twentieth of the width but at least 2: a width of 100 gives 5, and below 40
    // the minimum applies.
    fillOutline(cr, fill, edge, std::fmax(2.0, w * 0.05));
    starPath(cr, w / 2.0, h * 0.5, w * 0.22, w * 0.1, 5);
    fillOnly(cr, hex(0xffffff), 0.35);
}

void diamond(cairo_t* cr, double cx, double cy, double s) {
    const double outline[] = {cx - s * 0.5, cy - s * 0.15, cx - s * 0.25, cy - s * 0.42, cx + s * 0.25, cy - s * 0.42,
                              cx + s * 0.5, cy - s * 0.15, cx, cy + s * 0.48};
    polygonPath(cr, outline, 5);
    fillOutline(cr, hex(0x66d9ff), hex(0x1c6e99), s * 0.05);
    // Reuses the outline's two side corners and bottom tip, so the facet tints just the part below
    // the widest line; change both arrays together.
    const double facet[] = {cx - s * 0.5, cy - s * 0.15, cx + s * 0.5, cy - s * 0.15, cx, cy + s * 0.48};
    polygonPath(cr, facet, 3);
    fillOnly(cr, hex(0x2fa8e0), 0.6);
    const double shine[] = {cx - s * 0.22, cy - s * 0.38, cx - s * 0.05, cy - s * 0.38, cx - s * 0.2, cy - s * 0.18};
    polygonPath(cr, shine, 3);
    fillOnly(cr, hex(0xffffff), 0.8);
}

void refreshIcon(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        // Each arc stops 0.3 radians short of both ends of its half turn, from 0.3 to about 2.84
        // for k = 0, which leaves gaps for the arrowheads.
        const double a0 = k * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
        const Rgb c = k ? hex(0x4dabf7) : hex(0x69db7c);
        // The 16-wide dark stroke goes first, and the 10-wide colour over it leaves an edge of 3
        // on each side. The path is cleared because cairo_arc would otherwise draw a line from the
        // current point.
        setColor(cr, darker(c, 0.5));
        cairo_set_line_width(cr, 16);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 30, a0, a1);
        cairo_stroke(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 10);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 30, a0, a1);
        cairo_stroke(cr);
        // The arc's end point and the unit tangent there, in the direction the arc runs. The
        // head's tip lies 14 along the tangent, its base corners 13 to either side and 2 back.
        const double ex = 30 * std::cos(a1), ey = 30 * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);
        const double head[] = {ex + tx * 14, ey + ty * 14, ex - ty * 13 - tx * 2, ey + tx * 13 - ty * 2,
                               ex + ty * 13 - tx * 2, ey - tx * 13 - ty * 2};
        polygonPath(cr, head, 3);
        fillOutline(cr, c, darker(c, 0.5), 3);
    }
}

void hammerIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -6, -10, 12, 58, 5);
    fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 3);
    roundedRect(cr, -32, -38, 64, 30, 8);
    fillOutline(cr, hex(0x9aa5b1), hex(0x3f4a56), 3.5);
    roundedRect(cr, -32, -38, 12, 30, 4);
    fillOnly(cr, hex(0xc7d0d9));
    cairo_restore(cr);
}

void windmillIcon(cairo_t* cr) {
    roundedRect(cr, -4, 0, 8, 46, 3);
    fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 2.5);
    static constexpr unsigned blades[] = {0xff6b6b, 0xffd43b, 0x4dabf7, 0x69db7c};
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, k * M_PI / 2 + 0.3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -40);
        cairo_curve_to(cr, 18, -36, 20, -14, 0, 0);
        fillOutline(cr, hex(blades[k]), darker(hex(blades[k]), 0.55), 2.5);
        cairo_restore(cr);
    }
    ellipsePath(cr, 0, 0, 6, 6);
    fillOutline(cr, hex(0xffffff), hex(0x6e4522), 2);
}

void brushIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, 0.7);
    roundedRect(cr, -6, -4, 12, 50, 5);
    fillOutline(cr, hex(0xff8787), hex(0x8a1f1f), 3);
    roundedRect(cr, -10, -16, 20, 14, 3);
    fillOutline(cr, hex(0xced4da), hex(0x495057), 2.5);
    cairo_move_to(cr, -12, -16);
    cairo_curve_to(cr, -14, -34, -4, -46, 0, -50);
    cairo_curve_to(cr, 4, -46, 14, -34, 12, -16);
    cairo_close_path(cr);
    // Clips the rainbow to the bristles. The clip is lifted before the stroke because it would cut
    // away the outer half of the line.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillRainbow(cr, -14, -50, 28, 34, true);
    cairo_restore(cr);
    setColor(cr, hex(0x5f3dc4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void lightningIcon(cairo_t* cr) {
    const double boltShape[] = {6, -46, -24, 6, -4, 6, -12, 46, 24, -10, 4, -10, 16, -46};
    polygonPath(cr, boltShape, 7);
    fillOutline(cr, hex(0xffe066), hex(0x9c6b00), 4);
    const double shine[] = {6, -40, -14, 2, -6, 2};
    polygonPath(cr, shine, 3);
    fillOnly(cr, hex(0xffffff), 0.6);
}

void potionIcon(cairo_t* cr, int size) {
    // Gives scales 0.87, 0.99 and 1.11 for sizes 1 to 3. The scale stays on the context after the
    // return, so a caller that draws more saves and restores around the call.
    const double s = 0.75 + 0.12 * size;
    cairo_scale(cr, s, s);
    roundedRect(cr, -9, -44, 18, 14, 3);
    fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 2.5);
    cairo_move_to(cr, -8, -32);
    cairo_line_to(cr, -8, -18);
    cairo_curve_to(cr, -34, -8, -34, 40, 0, 40);
    cairo_curve_to(cr, 34, 40, 34, -8, 8, -18);
    cairo_line_to(cr, 8, -32);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xe7f5ff), hex(0x1c5d99), 3.5);
    // The liquid's top edge: 14, 2 and -10 for sizes 1 to 3. The 60-high rectangle still reaches
    // past the bottle's bottom at 40, and the repeated bottle path clips it to the glass.
    const double level = 26 - size * 12;
    cairo_save(cr);
    cairo_move_to(cr, -8, -32);
    cairo_line_to(cr, -8, -18);
    cairo_curve_to(cr, -34, -8, -34, 40, 0, 40);
    cairo_curve_to(cr, 34, 40, 34, -8, 8, -18);
    cairo_line_to(cr, 8, -32);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -40, level, 80, 60);
    fillOnly(cr, hex(0x4fd6ff));
    cairo_restore(cr);
    markPath(cr, Mark::Heart, 0, 16, 20);
    fillOutline(cr, hex(0xff6b8b), hex(0x9c1f3a), 2);
}

void staminaIcon(cairo_t* cr) {
    markPath(cr, Mark::Heart, 0, 2, 84);
    fillOutline(cr, hex(0x4fd6ff), hex(0x1c5d99), 4);
    const double boltShape[] = {4, -24, -14, 6, -2, 6, -8, 30, 14, -2, 2, -2, 10, -24};
    polygonPath(cr, boltShape, 7);
    fillOutline(cr, hex(0xfff3a0), hex(0x9c6b00), 2.5);
}

void ribbon(cairo_t* cr, int w, int h) {
    const Rgb red = hex(0xf25f5c), edge = hex(0x8a1f1f);
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 0 : w;
        // side mirrors the tail. Its inner edge lies 0.16 of the width from the picture's end and
        // the banner starts at 0.1, so the banner, drawn later, hides the join.
        const double tail[] = {x, h * 0.3, x - side * w * 0.16, h * 0.3, x - side * w * 0.16, h * 0.95,
                               x - side * w * 0.08, h * 0.78, x, h * 0.95};
        polygonPath(cr, tail, 5);
        fillOutline(cr, darker(red, 0.2), edge, 3);
    }
    cairo_move_to(cr, w * 0.1, h * 0.15);
    cairo_curve_to(cr, w * 0.35, h * 0.0, w * 0.65, h * 0.0, w * 0.9, h * 0.15);
    cairo_line_to(cr, w * 0.9, h * 0.75);
    cairo_curve_to(cr, w * 0.65, h * 0.6, w * 0.35, h * 0.6, w * 0.1, h * 0.75);
    cairo_close_path(cr);
    fillOutline(cr, red, edge, 3.5);
}

}  // namespace artgen
