/*
 * Fills a list with the game screen, item and victory dialog pictures, each a record of a name, an
 * atlas name, a pixel size and a draw function. Nothing is painted here: run() in main.cpp later
 * makes a canvas of the stated size and calls the draw function with it. Shapes go down back to
 * front, shadow first and gloss or symbols last, so the order of calls inside a draw function
 * decides what stays visible. Records with an atlas name are also packed into that atlas, while an
 * empty one leaves just the separate file.
 */
#include <cmath>
#include <string>

#include "Art.h"
#include "Cells.h"
#include "Icons.h"

namespace artgen {

namespace {

// These have namespace scope, so the draw functions below can use them without capturing them,
// even though they run long after addUiPictures has returned.
const Rgb kWoodPanel = hex(0xf6d9a4), kWoodEdge = hex(0x9a5b24), kCream = hex(0xfff6e2);

// The height h includes a 5 pixel drop shadow: the body is h - 5 high and the shadow is the same
// shape moved down by 5. For levelPlate, y = 3 and h = 70 put the body at 3 to 68 and the shadow
// at 8 to 73.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge) {
    roundedRect(cr, x, y + 5, w, h - 5, r);
    fillOnly(cr, darker(edge, 0.3), 0.45);
    roundedRect(cr, x, y, w, h - 5, r);
    fillOutline(cr, fill, edge, 4);
    // The gloss must follow the body fill or it would be covered. It spans about the top third of
    // the body, inset 8 pixels on each side, so w has to be well above 16.
    roundedRect(cr, x + 8, y + 6, w - 16, (h - 5) * 0.35, r * 0.6);
    fillOnly(cr, hex(0xffffff), 0.25);
}

// The radius gives up 4 pixels so that the dark rim, drawn 4 lower, just reaches the canvas edge:
// at 124 pixels r is 58 and the rim ends at 62 + 4 + 58 = 124. Pressing moves the face down by 3
// and darkens it, which leaves 1 pixel of rim showing below.
void roundButton(cairo_t* cr, int w, int h, Rgb face, bool pressed) {
    const double r = std::fmin(w, h) / 2.0 - 4;
    ellipsePath(cr, w / 2.0, h / 2.0 + 4, r, r);
    fillOnly(cr, darker(face, 0.5));
    ellipsePath(cr, w / 2.0, h / 2.0 + (pressed ? 3 : 0), r, r);
    fillOutline(cr, pressed ? darker(face, 0.15) : face, darker(face, 0.55), 3.5);
    // The gloss takes the same 3 pixel shift as the face, otherwise it would seem to slide over
    // the button when pressed.
    ellipsePath(cr, w / 2.0, h / 2.0 - r * 0.4 + (pressed ? 3 : 0), r * 0.6, r * 0.3);
    fillOnly(cr, hex(0xffffff), 0.3);
}

void badge(cairo_t* cr, int w, int h, Rgb face) {
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
    fillOutline(cr, face, hex(0xffffff), 3);
}

// Each ray fills half of its share of the circle, so rays and gaps are equally wide: 18 rays give
// a step of 20 degrees and a wedge of 10. The radius comes from the width alone, which suits a
// square canvas.
void rays(cairo_t* cr, int w, int h, int count, Rgb colour, double alpha) {
    for (int k = 0; k < count; ++k) {
        const double a0 = k * 2 * M_PI / count;
        cairo_move_to(cr, w / 2.0, h / 2.0);
        // cairo_arc first draws a line from the current point, here the centre, to the start of
        // the arc, and closing the path adds the other straight side.
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.5, a0, a0 + M_PI / count);
        cairo_close_path(cr);
        fillOnly(cr, colour, alpha);
    }
}

// Adapts an icon that takes just a context to the signature with a width and height. The function
// is captured by value because the result is called after icon() has returned.
DrawFn icon(std::function<void(cairo_t*)> draw) {
    return [draw](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, draw, 0.96); };
}

}  // namespace

// Appends to out and leaves earlier entries alone. Names must be unique over the whole catalogue,
// since firstDuplicate() in main.cpp stops the run on a repeat.
void addUiPictures(std::vector<Picture>& out) {
    const std::string g = "GameLayer/";
    const std::string sheet = "GameLayerPlist";
    out.push_back({g + "topPanel.webp", sheet, 960, 250, [](cairo_t* cr, int w, int h) {
        // The panel starts 30 pixels above the canvas, so its top edge is cut off and it seems to
        // hang from the screen edge. Its shadow ends at -30 + 274 = 244, inside the 250 pixel
        // height.
        panel(cr, 6, -30, w - 12, h + 24, 40, kWoodPanel, kWoodEdge);
    }});
    out.push_back({g + "bottomPanel.webp", sheet, 960, 170, [](cairo_t* cr, int w, int h) {
        // Here the bottom runs off the canvas. The body ends at 6 + 205 = 211 and its 40 pixel
        // corners begin at 171, just past the 170 pixel height, so the sides leave the picture
        // straight.
        panel(cr, 6, 6, w - 12, h + 40, 40, kWoodPanel, kWoodEdge);
    }});
    out.push_back({g + "levelPlate.webp", sheet, 170, 76, [](cairo_t* cr, int w, int h) {
        panel(cr, 3, 3, w - 6, h - 6, 22, hex(0x8ecae6), hex(0x1d5f7a));
    }});
    out.push_back({g + "conditionPlate.webp", sheet, 150, 150, [](cairo_t* cr, int w, int h) {
        ellipsePath(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 4, h / 2.0 - 6);
        fillOnly(cr, darker(kWoodEdge, 0.3), 0.45);
        ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6);
        fillOutline(cr, kCream, kWoodEdge, 5);
    }});
    out.push_back({g + "goalSlot.webp", sheet, 124, 124, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 26);
        fillOutline(cr, kCream, hex(0xc48a4a), 3);
    }});
    out.push_back({g + "goalTick.webp", sheet, 48, 48, [](cairo_t* cr, int w, int h) {
        ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
        fillOutline(cr, hex(0x4cc35a), hex(0x1f6b2a), 3);
        setColor(cr, hex(0xffffff));
        cairo_set_line_width(cr, 5);
        // Round caps soften the two free ends of the tick. The points are fractions of the size, a
        // short stroke down and then a longer one up.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.28, h * 0.52);
        cairo_line_to(cr, w * 0.44, h * 0.68);
        cairo_line_to(cr, w * 0.74, h * 0.34);
        cairo_stroke(cr);
    }});
    out.push_back({g + "scorePlate.webp", sheet, 280, 64, [](cairo_t* cr, int w, int h) {
        // A radius of half the height turns both ends into half circles: 58 pixels high gives a
        // radius of 29.
        roundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
        fillOutline(cr, hex(0x5a3a1e), hex(0x3a2410), 3);
    }});
    out.push_back({g + "starBarBack.webp", sheet, 320, 34, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
        fillOutline(cr, hex(0x5a3a1e), hex(0x3a2410), 3);
    }});
    // The fill is 8 pixels smaller than starBarBack both ways, 312 by 26 against 320 by 34, which
    // leaves an even 4 pixel border when it is centred on it.
    out.push_back({g + "starBarFill.webp", sheet, 312, 26, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 0, 0, w, h, h / 2.0);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.9, 0.4);
        cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.62, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up just ours. Without
        // it each drawing would leak a pattern.
        cairo_pattern_destroy(p);
    }});
    out.push_back({g + "starBarStar.webp", sheet, 44, 44,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xb8a58a), hex(0x6b5a44)); }});
    out.push_back({g + "starBarStarLit.webp", sheet, 44, 44,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xffd43b), hex(0xb36b00)); }});
    out.push_back({g + "propButton.webp", sheet, 124, 124,
                   [](cairo_t* cr, int w, int h) { roundButton(cr, w, h, hex(0x8ecae6), false); }});
    out.push_back({g + "propButtonPressed.webp", sheet, 124, 124,
                   [](cairo_t* cr, int w, int h) { roundButton(cr, w, h, hex(0x8ecae6), true); }});
    // Just a ring with an open middle, to lie over a prop button. The 8 pixel line on a radius of
    // 62 covers 58 to 66, so it begins where the button's face of radius 58 ends.
    out.push_back({g + "propButtonSelected.webp", sheet, 136, 136, [](cairo_t* cr, int w, int h) {
        setColor(cr, hex(0xffe066));
        cairo_set_line_width(cr, 8);
        ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
        cairo_stroke(cr);
    }});
    out.push_back({g + "propCountBadge.webp", sheet, 44, 44,
                   [](cairo_t* cr, int w, int h) { badge(cr, w, h, hex(0xf25f5c)); }});
    out.push_back({g + "propBuyBadge.webp", sheet, 44, 44, [](cairo_t* cr, int w, int h) {
        badge(cr, w, h, hex(0x4cc35a));
        setColor(cr, hex(0xffffff));
        // Both bars go into one path. They run in the same direction, so cairo's default winding
        // rule keeps the crossing filled; the even-odd rule would cut a hole there.
        cairo_rectangle(cr, w / 2.0 - 3, h * 0.25, 6, h * 0.5);
        cairo_rectangle(cr, w * 0.25, h / 2.0 - 3, w * 0.5, 6);
        cairo_fill(cr);
    }});
    out.push_back({g + "pauseButton.webp", sheet, 96, 96, [](cairo_t* cr, int w, int h) {
        roundButton(cr, w, h, hex(0xffb347), false);
        // The bars cover 0.34 to 0.45 and 0.55 to 0.66 of the width, which mirrors them about the
        // centre.
        roundedRect(cr, w * 0.34, h * 0.3, w * 0.11, h * 0.4, 3);
        roundedRect(cr, w * 0.55, h * 0.3, w * 0.11, h * 0.4, 3);
        fillOnly(cr, hex(0xffffff));
    }});
    out.push_back({g + "pauseButtonPressed.webp", sheet, 96, 96, [](cairo_t* cr, int w, int h) {
        roundButton(cr, w, h, hex(0xffb347), true);
        // The extra 3 pixels match the shift that roundButton gives a pressed face; the two values
        // have to change together.
        roundedRect(cr, w * 0.34, h * 0.3 + 3, w * 0.11, h * 0.4, 3);
        roundedRect(cr, w * 0.55, h * 0.3 + 3, w * 0.11, h * 0.4, 3);
        fillOnly(cr, hex(0xffffff));
    }});
    out.push_back({g + "rope.webp", sheet, 14, 220, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 2, 0, w - 4, h, 5);
        fillOutline(cr, hex(0xd9a86c), hex(0x6e4522), 2);
        setColor(cr, hex(0x6e4522), 0.6);
        cairo_set_line_width(cr, 2);
        // The strands start at 6, 18 and so on up to 210, each dropping 6 pixels, so the last ends
        // at 216 of 220. They collect in one path and are stroked once after the loop.
        for (int y = 6; y < h; y += 12) {
            cairo_move_to(cr, 3, y);
            cairo_line_to(cr, w - 3, y + 6);
        }
        cairo_stroke(cr);
    }});
    out.push_back({g + "swingBoard.webp", sheet, 220, 96, [](cairo_t* cr, int w, int h) {
        panel(cr, 4, 4, w - 8, h - 8, 18, kWoodPanel, kWoodEdge);
        // The two bolts sit 0.36 of the width either side of the centre, at about 31 and 189 on
        // the 220 pixel board.
        for (int side : {-1, 1}) {
            ellipsePath(cr, w / 2.0 + side * w * 0.36, 16, 6, 6);
            fillOutline(cr, hex(0x9aa5b1), hex(0x3f4a56), 2);
        }
    }});
    for (int k = 1; k <= 2; ++k) {
        // k is captured by value because the draw function runs after this loop has ended.
        out.push_back({g + "cloud" + std::to_string(k) + ".webp", sheet, 320, 130, [k](cairo_t* cr, int w, int h) {
            const double s = k == 1 ? 60 : 48;
            for (int p = 0; p < 5; ++p) {
                const double x = w * (0.2 + 0.15 * p), y = h * (p % 2 ? 0.45 : 0.6);
                ellipsePath(cr, x, y, s * (p % 2 ? 1.0 : 0.8), s * (p % 2 ? 0.8 : 0.65));
            }
            // One fill for all five puffs keeps the cloud evenly translucent. Filling them one by
            // one would make the overlaps more opaque.
            fillOnly(cr, hex(0xffffff), 0.85);
        }});
    }
    out.push_back({g + "branch.webp", sheet, 360, 60, [](cairo_t* cr, int w, int h) {
        // The outline follows the upper edge from left to right and comes back along the lower
        // edge. Both ends lie on the canvas border, so the branch is cut straight there.
        cairo_move_to(cr, 0, h * 0.5);
        cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.7, w, h * 0.45);
        cairo_line_to(cr, w, h * 0.75);
        cairo_curve_to(cr, w * 0.7, h * 0.95, w * 0.3, h * 0.55, 0, h * 0.8);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x9a6536), hex(0x5a3a1e), 3);
        for (const double x : {0.25, 0.6, 0.85}) {
            ellipsePath(cr, w * x, h * 0.35, 16, 9);
            fillOutline(cr, hex(0x6bbf4e), hex(0x2f6b25), 2);
        }
    }});

    out.push_back({"items/refresh.webp", sheet, 100, 100, icon(refreshIcon)});
    out.push_back({"items/Hammer.webp", sheet, 100, 100, icon(hammerIcon)});
    out.push_back({"items/windmill.webp", sheet, 100, 100, icon(windmillIcon)});
    out.push_back({"items/brush.webp", sheet, 100, 100, icon(brushIcon)});
    // The name is what gets looked up, and it need not match the icon function: this one shows the
    // lightning icon.
    out.push_back({"items/chain.webp", sheet, 100, 100, icon(lightningIcon)});
    for (int p = 1; p <= 3; ++p)
        out.push_back({"items/potion" + std::to_string(p) + ".webp", sheet, 100, 100,
                       icon([p](cairo_t* cr) { potionIcon(cr, p); })});
    out.push_back({"items/diamond1.webp", sheet, 100, 100, icon([](cairo_t* cr) { diamond(cr, 0, 0, 80); })});
    out.push_back({"items/tilireward.webp", sheet, 100, 100, icon(staminaIcon)});
    // This one draws straight onto the canvas without inCellBox, so it gives the centre in pixels,
    // where diamond1 uses the origin.
    out.push_back({"commons/diamond.webp", sheet, 48, 48, [](cairo_t* cr, int w, int h) { diamond(cr, w / 2.0, h / 2.0, w * 0.9); }});

    // Victory dialog pictures, loaded as files before a level starts.
    out.push_back({"vic/guang.webp", "", 640, 640, [](cairo_t* cr, int w, int h) { rays(cr, w, h, 18, hex(0xfff3bf), 0.55); }});
    out.push_back({"vic/guangshu.webp", "", 240, 640, [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.8, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.97, 0.8, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.8, 0);
        // Four x, y pairs, matching the count passed to polygonPath: a beam 72 pixels wide at the
        // top and 240 at the bottom. The gradient spans the whole canvas, so the sides fade to
        // nothing at the bottom but still have an alpha of about 0.49 at the top. double(h) is
        // needed because braces reject an int variable as a narrowing conversion.
        const double beam[] = {w * 0.35, 0, w * 0.65, 0, w * 1.0, double(h), 0, double(h)};
        polygonPath(cr, beam, 4);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }});
    out.push_back({"vic/huangji.webp", "", 160, 160,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xffd43b), hex(0xb36b00)); }});
    out.push_back({"vic/ziji.webp", "", 160, 160,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xb197fc), hex(0x5f3dc4)); }});
    out.push_back({"vic/sidai.webp", "", 620, 150, ribbon});
    out.push_back({"vic/xingxing01.webp", "", 80, 80, [](cairo_t* cr, int w, int h) {
        // The second radius is a quarter of the first, which makes four thin spikes; the next
        // picture uses a fuller five-pointed star.
        starPath(cr, w / 2.0, h / 2.0, w * 0.48, w * 0.12, 4);
        fillOnly(cr, hex(0xffffff));
    }});
    out.push_back({"vic/xingxing02.webp", "", 60, 60, [](cairo_t* cr, int w, int h) {
        starPath(cr, w / 2.0, h / 2.0, w * 0.46, w * 0.2, 5);
        fillOutline(cr, hex(0xffe066), hex(0xb36b00), 2);
    }});
}

}  // namespace artgen
