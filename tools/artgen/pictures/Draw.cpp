/*
 * Wraps cairo in path builders, paint helpers, text drawing and a small number generator. The path
 * functions only add a shape to the context's current path, and a later call to fillOutline,
 * fillOnly or fillRainbow paints that path and clears it. So a caller builds a path, paints it,
 * then starts the next one. The cairo context is the shared state: colour, line width and line
 * join set by the paint helpers stay in force after they return.
 */
#include "Draw.h"

#include <cmath>

namespace artgen {

// Linear blend per channel: t = 0 gives a and t = 1 gives b. t isn't clamped, so values outside 0
// to 1 overshoot. darker on white with 0.35 gives red 1 + (0.05 - 1) * 0.35 = 0.6675.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb darker(Rgb c, double amount) { return mix(c, Rgb{0.05, 0.03, 0.08}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, Rgb{1, 1, 1}, amount); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so a 10 by 40 box
    // asked for r = 8 gets 5.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the previous point to the first arc.
    // The straight sides come from the same rule, as each arc is joined to the last.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices are half a point apart, and -M_PI / 2 puts the first at the top because y grows
        // downward. Five points give ten vertices 36 degrees apart, outer and inner in turn.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale can't be inverted and would put the context into an error state, so an empty
    // ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scale doesn't, so a later stroke has even width all
    // round.
    cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const double* xy, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha) {
    setColor(cr, fill, alpha);
    // The fill must keep the path for the stroke, which then clears it. Half the line width falls
    // outside the shape.
    cairo_fill_preserve(cr);
    setColor(cr, outline, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, Rgb fill, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

void markPath(cairo_t* cr, Mark mark, double cx, double cy, double s) {
    switch (mark) {
    case Mark::Circle:
        ellipsePath(cr, cx, cy, s * 0.5, s * 0.5);
        break;
    case Mark::Triangle: {
        const double xy[] = {cx, cy - s * 0.55, cx + s * 0.56, cy + s * 0.42, cx - s * 0.56, cy + s * 0.42};
        polygonPath(cr, xy, 3);
        break;
    }
    case Mark::Square:
        roundedRect(cr, cx - s * 0.43, cy - s * 0.43, s * 0.86, s * 0.86, s * 0.1);
        break;
    case Mark::Diamond: {
        const double xy[] = {cx, cy - s * 0.6, cx + s * 0.45, cy, cx, cy + s * 0.6, cx - s * 0.45, cy};
        polygonPath(cr, xy, 4);
        break;
    }
    case Mark::Star:
        starPath(cr, cx, cy + s * 0.04, s * 0.6, s * 0.25, 5);
        break;
    case Mark::Heart:
        cairo_new_sub_path(cr);
        // Starts at the bottom tip, climbs the left lobe to the notch at cy - s * 0.25, then
        // mirrors the curve back down the right.
        cairo_move_to(cr, cx, cy + s * 0.5);
        cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.35, cy - s * 0.75, cx, cy - s * 0.25);
        cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.5);
        cairo_close_path(cr);
        break;
    }
}

static void selectBannerFont(cairo_t* cr, double size, const char* family) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text, double size, const char* family) {
    selectBannerFont(cr, size, family);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  Rgb outline, double outlineWidth, const char* family) {
    cairo_save(cr);
    selectBannerFont(cr, size, family);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the advance width. With cx = 100, width 40 and bearing 3 the
    // origin is 77, so ink runs from 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The fill painted afterwards covers the inner half of the stroke, so doubling the width
        // leaves outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fillRainbow(cairo_t* cr, double x, double y, double w, double h, bool vertical) {
    static constexpr unsigned bands[] = {0xff5a5f, 0xffa94d, 0xffe066, 0x69db7c, 0x4dabf7, 0x9775fa};
    cairo_save(cr);
    // Clipping consumes the caller's path, and the restore at the end lifts the clip again.
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        setColor(cr, hex(bands[i]));
        // Each band is 0.5 longer than its sixth, so the next one overlaps it and no seam shows.
        if (vertical)
            cairo_rectangle(cr, x + w * i / 6.0, y, w / 6.0 + 0.5, h);
        else
            cairo_rectangle(cr, x, y + h * i / 6.0, w, h / 6.0 + 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

double Scatter::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Keeps the low 24 bits and divides by 2^24, so the largest result is 16777215 / 16777216,
    // just below 1.
    return (m_state & 0xffffff) / 16777216.0;
}

}  // namespace artgen
