#include <cmath>
#include <string>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

const Rgb kCream = hex(0xfff6e2), kWood = hex(0xc98f4e), kWoodDark = hex(0x6e4522);

// A shop row: a lighter plank with a soft drop shadow, inset into the dialog's board.
void shopRow(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 10, w - 8, h - 14, 26);
    fillOnly(cr, hex(0x3a2410), 0.25);
    roundedRect(cr, 4, 4, w - 8, h - 14, 26);
    fillOutline(cr, hex(0xf6e3bf), hex(0xb07a3e), 3.5);
    roundedRect(cr, 18, 12, w - 36, (h - 14) * 0.3, 16);
    fillOnly(cr, hex(0xffffff), 0.3);
}

// A sunken square where an item's picture sits.
void itemSlot(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 24);
    fillOutline(cr, hex(0xe8c48a), kWoodDark, 3.5);
    roundedRect(cr, 14, 14, w - 28, h - 28, 18);
    fillOutline(cr, kCream, hex(0xd9a86c), 2.5);
    roundedRect(cr, 14, 14, w - 28, 16, 8);
    fillOnly(cr, hex(0xb07a3e), 0.25);
}

// The shop's tab: an orange board with a flat bottom edge that meets the list.
void shopTab(cairo_t* cr, int w, int h) {
    const Rgb face = hex(0xff922b);
    cairo_move_to(cr, 4, h - 2.0);
    cairo_line_to(cr, 4, 28);
    cairo_arc(cr, 28, 28, 24, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, w - 28.0, 28, 24, 3 * M_PI / 2, 2 * M_PI);
    cairo_line_to(cr, w - 4.0, h - 2.0);
    cairo_close_path(cr);
    fillOutline(cr, face, darker(face, 0.55), 4);
    roundedRect(cr, 18, 10, w - 36, h * 0.3, 12);
    fillOnly(cr, hex(0xffffff), 0.3);
}

// A round quantity button with a minus or a plus.
void countButton(cairo_t* cr, int w, int h, bool plus) {
    const Rgb face = plus ? hex(0x51cf66) : hex(0xff922b);
    ellipsePath(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 3, h / 2.0 - 4);
    fillOnly(cr, darker(face, 0.5));
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 3, h / 2.0 - 4);
    fillOutline(cr, face, darker(face, 0.55), 3);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, w * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w * 0.3, h / 2.0);
    cairo_line_to(cr, w * 0.7, h / 2.0);
    if (plus) {
        cairo_move_to(cr, w / 2.0, h * 0.3);
        cairo_line_to(cr, w / 2.0, h * 0.7);
    }
    cairo_stroke(cr);
}

// A dark plate, so the white (or red) quantity reads on the cream row.
void countPlate(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    // Dark enough for both the white count and the red one of a quantity too dear.
    fillOutline(cr, hex(0x2e1c0e), hex(0x1a0f06), 2.5);
}

// An empty diamond: a dashed outline where the gem should be, beside an empty purse.
void noDiamond(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.42);
    const double s = h * 0.62;
    const double outline[] = {-s * 0.5, -s * 0.15, -s * 0.25, -s * 0.42, s * 0.25, -s * 0.42, s * 0.5, -s * 0.15,
                              0, s * 0.48};
    polygonPath(cr, outline, 5);
    fillOnly(cr, hex(0xd0ebff), 0.5);
    polygonPath(cr, outline, 5);
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, hex(0x1c6e99));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    outlinedText(cr, "?", 0, s * 0.02, s * 0.45, hex(0xffffff), hex(0x1c6e99), 3);
    cairo_restore(cr);
    // The purse, open and empty.
    roundedRect(cr, w * 0.06, h * 0.5, w * 0.36, h * 0.42, 20);
    fillOutline(cr, kWood, kWoodDark, 4);
    ellipsePath(cr, w * 0.24, h * 0.52, w * 0.16, h * 0.06);
    fillOutline(cr, hex(0x3a2410), kWoodDark, 3);
}

// A greyed, flat pill for a button that cannot be used now.
void disabledButton(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2.0);
    fillOnly(cr, hex(0x5c5c5c));
    roundedRect(cr, 4, 4, w - 8, h - 14, (h - 14) / 2.0);
    fillOutline(cr, hex(0xb8b8b8), hex(0x6e6e6e), 4);
}

}  // namespace

void addEconomyPictures(std::vector<Picture>& out) {
    // The shop, bag and not-enough-diamonds dialogs (their layouts name these under Dialogs/).
    const std::string d = "Dialogs/";
    out.push_back({d + "shopRow.webp", "", 820, 190, shopRow});
    out.push_back({d + "itemSlot.webp", "", 170, 160, itemSlot});
    out.push_back({d + "shopTab.webp", "", 260, 90, shopTab});
    out.push_back({d + "countDec.webp", "", 64, 64, [](cairo_t* cr, int w, int h) { countButton(cr, w, h, false); }});
    out.push_back({d + "countInc.webp", "", 64, 64, [](cairo_t* cr, int w, int h) { countButton(cr, w, h, true); }});
    out.push_back({d + "countPlate.webp", "", 96, 56, countPlate});
    out.push_back({d + "noDiamond.webp", "", 260, 200, noDiamond});
    out.push_back({d + "buttonDisabled.webp", "", 300, 110, disabledButton});
}

}  // namespace artgen
