#include <cmath>
#include <cstdio>

#include "Art.h"
#include "Cells.h"

namespace artgen {

namespace {

// Board tiles are drawn at scale 0.9 over a 97-unit cell, so 108 pixels cover it.
constexpr int kTile = 108;
// Corner radius of the board's outer bends; drawHoleTile uses 0.8 of it, 16 units.
constexpr double kCorner = 20;
const Rgb kBoard = hex(0x2b3a67);
constexpr double kBoardAlpha = 0.78;

// Corner bits in the tile's own frame (before the game rotates it): 8 top-right,
// 4 bottom-right, 2 bottom-left, 1 top-left; the piece number picks a set of them.
int pieceCorners(int piece) {
    // Piece 5 rounds two opposite corners, bottom-right and top-left. Piece 0 falls to the default
    // and has none, which makes its board tile a full square and its hole tile blank.
    switch (piece) {
    case 1: return 8;
    case 2: return 8 | 1;
    case 3: return 8 | 4 | 1;
    case 4: return 15;
    case 5: return 4 | 1;
    default: return 0;
    }
}

void drawBoardTile(cairo_t* cr, int piece) {
    const int corners = pieceCorners(piece);
    const double s = kTile, r = kCorner;
    cairo_new_path(cr);
    // The outline runs clockwise and ends where it began. With a rounded top-left corner the last
    // arc finishes at (r, 0), so the path has to start there instead of at (0, 0).
    cairo_move_to(cr, (corners & 1) ? r : 0, 0);
    // cairo_arc first draws a straight line from the current point to the arc's start, which
    // supplies the tile's edges. For piece 1 the top edge runs to (88, 0), the arc bends to (108,
    // 20), and the other corners stay square.
    if (corners & 8) cairo_arc(cr, s - r, r, r, -M_PI / 2, 0); else cairo_line_to(cr, s, 0);
    if (corners & 4) cairo_arc(cr, s - r, s - r, r, 0, M_PI / 2); else cairo_line_to(cr, s, s);
    if (corners & 2) cairo_arc(cr, r, s - r, r, M_PI / 2, M_PI); else cairo_line_to(cr, 0, s);
    if (corners & 1) cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2); else cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    setColor(cr, kBoard, kBoardAlpha);
    cairo_fill(cr);
}

// A hole's piece fills its corners where the board bends around it, so inner corners look rounded too.
void drawHoleTile(cairo_t* cr, int piece) {
    const int corners = pieceCorners(piece);
    const double s = kTile, r = kCorner * 0.8;
    struct Corner { int bit; double x, y, cx, cy; };
    // Each entry holds the bit, the top-left of an r by r square in that corner, and the circle's
    // centre at the square's innermost point.
    const Corner all[] = {
        {8, s - r, 0, s - r, r},
        {4, s - r, s - r, s - r, s - r},
        {2, 0, s - r, r, s - r},
        {1, 0, 0, r, r},
    };
    for (const Corner& c : all) {
        if (!(corners & c.bit)) continue;
        cairo_save(cr);
        cairo_rectangle(cr, c.x, c.y, r, r);
        // The clip uses up the path, so the rectangle has to be added again for the fill. Clips
        // can only shrink, so without the restore at the end of the pass the next corner would
        // come out empty.
        cairo_clip(cr);
        cairo_rectangle(cr, c.x, c.y, r, r);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.cx, c.cy, r, 0, 2 * M_PI);
        // Inside both square and circle the count is two and nothing is painted; the square's part
        // outside the circle is filled. The circle's remainder would be filled too, but the clip
        // removes it.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, kBoard, kBoardAlpha);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawCellInlay(cairo_t* cr) {
    roundedRect(cr, 7, 7, kTile - 14, kTile - 14, 14);
    setColor(cr, hex(0x8fa6e8), 0.22);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xc8d6ff), 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Points left; the game rotates it for the other directions.
void drawBridgeArrow(cairo_t* cr, int w, int h) {
    // Seven corners starting at the tip on the left edge, with a 3-unit inset that leaves room for
    // the outline. At 30 by 26 the tip is at (3, 13) and the head ends at x = 18.6.
    const double xy[] = {3, h / 2.0, w * 0.62, 3, w * 0.62, h * 0.3, w - 3.0, h * 0.3,
                         w - 3.0, h * 0.7, w * 0.62, h * 0.7, w * 0.62, h - 3.0};
    polygonPath(cr, xy, 7);
    fillOutline(cr, hex(0xffffff), hex(0x6b3fa0), 3);
}

void drawSpawnerBar(cairo_t* cr, int w, int h) {
    // A radius of half the bar's height makes the ends half circles.
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillOutline(cr, hex(0x7fe0a0), hex(0x1f7a45), 2.5);
    for (int i = 1; i < 6; ++i) {
        ellipsePath(cr, w * i / 6.0, h / 2.0, 2.5, 2.5);
        fillOnly(cr, hex(0xffffff), 0.8);
    }
}

void drawSpawnerArrow(cairo_t* cr, int w, int h) {
    // Same seven-corner shape pointing down: at 36 by 34 the tip is at (18, 31).
    const double xy[] = {w / 2.0, h - 3.0, w - 3.0, h * 0.45, w * 0.68, h * 0.45, w * 0.68, 3,
                         w * 0.32, 3, w * 0.32, h * 0.45, 3, h * 0.45};
    polygonPath(cr, xy, 7);
    fillOutline(cr, hex(0x7fe0a0), hex(0x1f7a45), 3);
}

// The mark of a cell a chosen prop will hit: a bright frame round the cell,
// open in the middle so the bird keeps its colour.
void drawPropTarget(cairo_t* cr, int w, int h) {
    const double inset = 7;
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 18);
    setColor(cr, hex(0xff9f1c), 0.55);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xfff3b0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

}  // namespace

void addBoardPictures(std::vector<Picture>& out) {
    for (int piece = 0; piece <= 5; ++piece) {
        char name[32];
        std::snprintf(name, sizeof name, "di%02d.webp", piece);
        out.push_back({name, "stars", kTile, kTile, [piece](cairo_t* cr, int, int) { drawBoardTile(cr, piece); }});
        std::snprintf(name, sizeof name, "bian%02d.webp", piece);
        out.push_back({name, "stars", kTile, kTile, [piece](cairo_t* cr, int, int) { drawHoleTile(cr, piece); }});
    }
    out.push_back({"boardpiece.webp", "stars", kTile, kTile, [](cairo_t* cr, int, int) { drawCellInlay(cr); }});
    out.push_back({"glue.webp", "stars", 100, 100,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, [](cairo_t* c) { drawGlue(c); }); }});
    out.push_back({"starcloud.webp", "stars", 110, 110,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, [](cairo_t* c) { drawCloud(c); }, 0.95); }});
    out.push_back({"bridgeArrow.webp", "stars", 30, 26, drawBridgeArrow});
    out.push_back({"propTarget.webp", "stars", 100, 100, drawPropTarget});
    out.push_back({"jiantou002.webp", "stars", 100, 16, drawSpawnerBar});
    out.push_back({"jiantou001.webp", "stars", 36, 34, drawSpawnerArrow});
}

}  // namespace artgen
