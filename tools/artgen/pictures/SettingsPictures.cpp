/*
 * Adds the settings dialog's buttons, bars, icons and Chinese language title to the picture
 * catalogue. Adding an entry draws nothing: each one stores a name, a size and a drawing function
 * that main.cpp later calls with a cairo context and that same size. Those calls come from several
 * threads, so the functions work only from their arguments, captured copies and constants. Shapes
 * are painted back to front, with shadows first and shine last.
 */
#include <cmath>
#include <string>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

const Rgb kWood = hex(0xc98f4e), kWoodDark = hex(0x6e4522);

// A round wooden button; the icon is drawn on its face.
void roundButton(cairo_t* cr, int w, int h, bool pressed, void (*icon)(cairo_t*)) {
    // A pressed face moves down by 4 units. The shadow stays at that very offset with the same
    // radii, so the pressed face covers it and the button looks pushed in.
    const double lift = pressed ? 4 : 0;
    ellipsePath(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 4, h / 2.0 - 6);
    fillOnly(cr, hex(0x3a2410), 0.4);
    ellipsePath(cr, w / 2.0, h / 2.0 + lift, w / 2.0 - 4, h / 2.0 - 6);
    fillOutline(cr, pressed ? darker(kWood, 0.12) : kWood, kWoodDark, 4);
    // The pale inner face is 12 units smaller in both radii, leaving a wooden rim: at 120 by 120
    // the radii go from 56 and 54 to 44 and 42.
    ellipsePath(cr, w / 2.0, h / 2.0 + lift, w / 2.0 - 16, h / 2.0 - 18);
    fillOutline(cr, hex(0xfff6e2), hex(0xd9a86c), 2.5);
    cairo_save(cr);
    // Moves the origin to the centre of the face, lift included, so the icon travels with the
    // button. This comes before the scale because the offsets are in picture units, not icon
    // units.
    cairo_translate(cr, w / 2.0, h / 2.0 + lift);
    cairo_scale(cr, w / 120.0, h / 120.0);
    icon(cr);
    cairo_restore(cr);
}

// A pair of eighth notes, in a 120-unit box centred on the origin.
void musicIcon(cairo_t* cr) {
    const Rgb ink = hex(0x7048e8), edge = hex(0x2b1a66);
    // The note heads come first, so the stems drawn afterwards overlap them without a seam.
    for (const double x : {-18.0, 16.0}) {
        ellipsePath(cr, x, 18, 11, 8);
        fillOutline(cr, ink, edge, 2.5);
    }
    // Both stems and the slanted beam form one outline, given as x, y pairs; the 8 passed below
    // counts points, not numbers. The stems are 4 units wide, from -9 to -5 and from 21 to 25.
    const double beam[] = {-9, 16, -9, -26, 25, -32, 25, 14, 21, 14, 21, -22, -5, -17, -5, 16};
    polygonPath(cr, beam, 8);
    fillOutline(cr, ink, edge, 2);
}

// A loudspeaker with two sound waves.
void soundIcon(cairo_t* cr) {
    // Mirrored about y = 0: a box from x = -30 to -16 at the back, then a cone whose half height
    // grows from 10 to 26.
    const double body[] = {-30, -10, -16, -10, 0, -26, 0, 26, -16, 10, -30, 10};
    polygonPath(cr, body, 6);
    fillOutline(cr, hex(0x1c7ed6), hex(0x0b3d6b), 2.5);
    setColor(cr, hex(0x1c7ed6));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double r : {14.0, 26.0}) {
        // cairo_arc draws a line from any current point to the start of the arc, so the path is
        // cleared to keep each wave separate.
        cairo_new_path(cr);
        // Angles are in radians, about 46 degrees either side of straight right. The waves reach x
        // = 18 and x = 30.
        cairo_arc(cr, 4, 0, r, -0.8, 0.8);
        cairo_stroke(cr);
    }
}

// The settings dialog's emblem: a cog.
void gear(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, outer = w * 0.44, inner = w * 0.34;
    const int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        // Each step covers 22.5 degrees; even steps trace a tooth at the outer radius, odd ones a
        // gap at the inner radius.
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double r = i % 2 == 0 ? outer : inner;
        // Trimming 0.08 radians off both ends leaves a space that cairo bridges with a straight
        // line, which gives the teeth sloping sides.
        cairo_arc(cr, cx, cy, r, a0 + 0.08, a1 - 0.08);
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(0xadb5bd), hex(0x495057), 4);
    ellipsePath(cr, cx, cy, w * 0.14, h * 0.14);
    fillOutline(cr, hex(0xfff6e2), hex(0x495057), 3);
}

// A corner radius of half the height makes the ends semicircles. At 420 by 44 the bar is 6 units
// larger on every side than the 408 by 32 fills.
void barBack(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillOutline(cr, hex(0x4a3220), hex(0x2a1a0c), 3);
}

// A bar fill in two tones with a shine along its top.
void barFill(cairo_t* cr, int w, int h, Rgb top, Rgb bottom) {
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
    // Inset by 0.4 of the height at each end to stay clear of the round caps: 12.8 units for a
    // height of 32.
    roundedRect(cr, h * 0.4, 3, w - h * 0.8, h * 0.3, h * 0.15);
    fillOnly(cr, hex(0xffffff), 0.35);
}

// The volume sliders' thumb: a round knob with a shine, as the toggle buttons are.
void knob(cairo_t* cr, int w, int h) {
    // Takes the shorter side so the knob stays round, and keeps 3 units free for the outline and
    // the lowered shadow: 29 for a 64-unit picture.
    const double r = std::fmin(w, h) / 2.0 - 3;
    ellipsePath(cr, w / 2.0, h / 2.0 + 1.5, r, r);
    fillOnly(cr, hex(0x000000), 0.25);
    ellipsePath(cr, w / 2.0, h / 2.0, r, r);
    fillOutline(cr, hex(0xfff6e2), hex(0x8a4b12), 3.5);
    ellipsePath(cr, w / 2.0, h / 2.0, r * 0.45, r * 0.45);
    fillOnly(cr, hex(0x4dabf7));
    ellipsePath(cr, w / 2.0 - r * 0.3, h / 2.0 - r * 0.4, r * 0.28, r * 0.16);
    fillOnly(cr, hex(0xffffff), 0.6);
}

// The fever booster: a flame.
void flame(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, base = h * 0.9;
    for (int layer = 0; layer < 2; ++layer) {
        // Both layers are scaled about the middle of the base, so the smaller yellow flame sits on
        // the same foot. At 100 by 100 the main tip is at y = 8 for the outer flame and 44.9 for
        // the inner one.
        const double s = layer == 0 ? 1.0 : 0.55;
        cairo_move_to(cr, cx, base);
        cairo_curve_to(cr, cx - w * 0.42 * s, base, cx - w * 0.38 * s, base - h * 0.45 * s, cx - w * 0.05 * s,
                       base - h * 0.82 * s);
        cairo_curve_to(cr, cx + w * 0.02 * s, base - h * 0.55 * s, cx + w * 0.2 * s, base - h * 0.6 * s,
                       cx + w * 0.22 * s, base - h * 0.7 * s);
        cairo_curve_to(cr, cx + w * 0.42 * s, base - h * 0.45 * s, cx + w * 0.4 * s, base, cx, base);
        cairo_close_path(cr);
        if (layer == 0)
            fillOutline(cr, hex(0xff6b2c), hex(0x8a2a00), 3.5);
        else
            fillOnly(cr, hex(0xffd43b));
    }
}

// A green pill button that cannot be pressed: flat grey, sunk into the board.
void dimmedPill(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2.0);
    fillOutline(cr, hex(0xb8b2a7), hex(0x6f685e), 4);
    roundedRect(cr, 20, h * 0.55, w - 40, h * 0.22, h * 0.11);
    fillOnly(cr, hex(0x000000), 0.08);
}

}  // namespace

// Appends to the list without clearing it. Names must be unique across the whole catalogue, since
// main.cpp refuses to run on a duplicate. The empty second field means no atlas, so these are
// written only as single files.
void addSettingsPictures(std::vector<Picture>& out) {
    const std::string s = "Settings/";
    struct Toggle {
        const char* name;
        void (*icon)(cairo_t*);
    };
    // Makes four pictures, such as musicButton.webp and musicButtonPressed.webp. The lambda copies
    // t and pressed because it runs long after the loop variables are gone.
    for (const Toggle& t : {Toggle{"music", musicIcon}, Toggle{"sfx", soundIcon}})
        for (bool pressed : {false, true})
            out.push_back({s + t.name + "Button" + (pressed ? "Pressed" : "") + ".webp", "", 120, 120,
                           [t, pressed](cairo_t* cr, int w, int h) { roundButton(cr, w, h, pressed, t.icon); }});
    out.push_back({s + "buttonDimmed.webp", "", 300, 110, dimmedPill});
    out.push_back({s + "gear.webp", "", 140, 140, gear});
    out.push_back({s + "barBack.webp", "", 420, 44, barBack});
    out.push_back({s + "starsBarFill.webp", "", 408, 32,
                   [](cairo_t* cr, int w, int h) { barFill(cr, w, h, hex(0xffe066), hex(0xf59f00)); }});
    out.push_back({s + "feverBarFill.webp", "", 408, 32,
                   [](cairo_t* cr, int w, int h) { barFill(cr, w, h, hex(0xff922b), hex(0xe8590c)); }});
    out.push_back({s + "feverIcon.webp", "", 100, 100, flame});
    out.push_back({s + "volumeFill.webp", "", 408, 32,
                   [](cairo_t* cr, int w, int h) { barFill(cr, w, h, hex(0x74c0fc), hex(0x1c7ed6)); }});
    out.push_back({s + "volumeKnob.webp", "", 64, 64, knob});
    // The language dialog's Chinese title; the English one is drawn with the other titles.
    out.push_back({"LanguageSettingLayer/LanguageZH.webp", "", 440, 96, [](cairo_t* cr, int w, int h) {
                       // Drawn twice, a dark copy 3 right and 4 down and then the title itself.
                       // Size, colours and outline follow words() in Texts.cpp, where 64 * 0.09
                       // gives about 5.8, so the two languages match.
                       outlinedText(cr, "语言", w / 2.0 + 3, h / 2.0 + 4, 64, darker(hex(0x8a4b12), 0.4),
                                    darker(hex(0x8a4b12), 0.4), 5.8, kCjkFont);
                       outlinedText(cr, "语言", w / 2.0, h / 2.0, 64, hex(0xfff4d6), hex(0x8a4b12), 5.8, kCjkFont);
                   }});
}

}  // namespace artgen
