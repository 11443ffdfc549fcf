// The frames keyboard and gamepad play draws: the board cursor and the focus
// ring round a dialog's button. Both are hollow, so what they frame stays seen.
#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

const Rgb kGold = hex(0xffd23f), kGoldEdge = hex(0x8a4b12), kCream = hex(0xfff6e2);

// A rounded frame: dark rim, gold band, cream inner line.
void frame(cairo_t* cr, int w, int h, double band, double radius) {
    const double inset = band / 2 + 3;
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    setColor(cr, kGoldEdge);
    cairo_set_line_width(cr, band + 6);
    cairo_stroke_preserve(cr);
    setColor(cr, kGold);
    cairo_set_line_width(cr, band);
    cairo_stroke_preserve(cr);
    setColor(cr, kCream, 0.9);
    cairo_set_line_width(cr, band * 0.3);
    cairo_stroke(cr);
}

}  // namespace

void addControlsPictures(std::vector<Picture>& out) {
    out.push_back({"keys/cursor.webp", "", 112, 112, [](cairo_t* cr, int w, int h) {
        frame(cr, w, h, 9, 22);
        // Corner studs mark the frame even over a gold bird.
        for (double cx : {13.0, w - 13.0})
            for (double cy : {13.0, h - 13.0}) {
                ellipsePath(cr, cx, cy, 7, 7);
                fillOutline(cr, kCream, kGoldEdge, 3);
            }
    }});
    out.push_back({"keys/focusRing.webp", "", 240, 120, [](cairo_t* cr, int w, int h) {
        frame(cr, w, h, 8, 34);
    }});
}

}  // namespace artgen
