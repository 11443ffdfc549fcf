/*
 * Draws the achievement dialog's pictures with cairo and adds them to the caller's list. Each
 * entry pairs a file name and a size with a drawing function, which receives the context and that
 * size, so adding an entry draws nothing yet. The functions derive most positions from the width
 * and height and paint from back to front: shadow, face, then highlight or sign. Variants such as
 * pressed, disabled or left and right share one function and differ in its arguments.
 */
#include <cmath>
#include <string>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

const Rgb kWood = hex(0xc98f4e), kWoodDark = hex(0x6e4522), kCream = hex(0xfff6e2);
const Rgb kShareBlue = hex(0x4dabf7), kDisabledGrey = hex(0xadb5bd);

// A tile the size of one achievement slot: a cream inset in a wooden frame.
void slotTile(cairo_t* cr, int w, int h) {
    // The shadow goes first and sits 6 lower than the frame. At a height of 200 it ends at 196 and
    // the frame at 190, so a thin strip shows below.
    roundedRect(cr, 6, 12, w - 12, h - 16, 30);
    fillOnly(cr, hex(0x3a2410), 0.3);
    roundedRect(cr, 6, 6, w - 12, h - 16, 30);
    fillOutline(cr, kWood, kWoodDark, 4);
    // The inset leaves 14 units of wood on each side, measured between the edges of the two
    // shapes.
    roundedRect(cr, 20, 20, w - 40, h - 44, 20);
    fillOutline(cr, kCream, hex(0xd9a86c), 2.5);
}

// Warm rays turning round a glow; the game spins the whole picture.
void lightRays(cairo_t* cr, int w, int h) {
    // The radius comes from the width alone, so the picture has to be square for the rays to fit
    // its height.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    for (int k = 0; k < 16; ++k) {
        // Sixteen rays start 22.5 degrees apart and are 10 degrees wide, leaving gaps of 12.5
        // degrees.
        const double a0 = k * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a0 + M_PI / 18);
        cairo_close_path(cr);
        fillOnly(cr, hex(0xffe066), 0.55);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.8, 0.95);
    // The outer stop is fully transparent, so the glow fades out without a rim.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source; this gives back
    // the one from creation.
    cairo_pattern_destroy(glow);
}

// Iron bars with a padlock over a logo not reached yet; the logo shows between the bars.
void cageBars(cairo_t* cr, int w, int h) {
    roundedRect(cr, 10, 10, w - 20, h - 20, 18);
    fillOnly(cr, hex(0x495057), 0.35);
    const Rgb iron = hex(0x868e96), ironDark = hex(0x343a40);
    for (int i = 0; i < 5; ++i) {
        // Spreads five bars evenly. At a width of 180 they start at 22, 54, 86, 118 and 150, and
        // the last ends at 158, as far from the right edge as the first is from the left.
        roundedRect(cr, 22 + i * (w - 52) / 4.0, 14, 8, h - 28, 4);
        fillOutline(cr, iron, ironDark, 2);
    }
    // The two rails are drawn after the bars and cover their ends.
    for (const double y : {14.0, h - 30.0}) {
        roundedRect(cr, 12, y, w - 24, 16, 6);
        fillOutline(cr, iron, ironDark, 2.5);
    }
    const double lx = w / 2.0, ly = h * 0.6;
    setColor(cr, ironDark);
    cairo_set_line_width(cr, 6);
    // Without a new path, cairo_arc would first draw a line from any point left over to the start
    // of the shackle.
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly - 10, 14, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    // The body begins at the height where the shackle's half circle ends, so the two meet.
    roundedRect(cr, lx - 22, ly - 10, 44, 36, 7);
    fillOutline(cr, hex(0xffc928), hex(0x8a5a00), 3);
    ellipsePath(cr, lx, ly + 4, 4, 4);
    fillOnly(cr, hex(0x8a5a00));
}

// A round wooden button with an arrow pointing left (-1) or right (+1).
void pageArrow(cairo_t* cr, int w, int h, int direction, bool pressed) {
    // Pressing moves the face and arrow down by 4 while the shadow stays. At a height of 110 the
    // face's centre goes from 54 to 58 with the shadow's at 59, so the visible edge nearly closes.
    const double lift = pressed ? 4 : 0;
    ellipsePath(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 5, h / 2.0 - 7);
    fillOnly(cr, darker(kWood, 0.5));
    ellipsePath(cr, w / 2.0, h / 2.0 + lift - 1, w / 2.0 - 5, h / 2.0 - 7);
    fillOutline(cr, pressed ? darker(kWood, 0.12) : kWood, kWoodDark, 4);
    const double cx = w / 2.0, cy = h / 2.0 + lift - 1, s = w * 0.22;
    // Three points as x, y pairs: the tip, then the two back corners. The sign of the direction
    // mirrors them: at a width of 110, -1 puts the tip at about 31 and the back at about 70.
    const double arrow[] = {cx + direction * s, cy, cx - direction * s * 0.6, cy - s, cx - direction * s * 0.6, cy + s};
    polygonPath(cr, arrow, 3);
    fillOutline(cr, hex(0xfff4d6), kWoodDark, 3);
}

// The usual share sign: three dots joined by two lines.
void shareGlyph(cairo_t* cr, double cx, double cy, double size, Rgb ink) {
    // The left dot is the middle entry, so one stroke through the three in order draws both lines.
    const double dots[3][2] = {{cx + size * 0.45, cy - size * 0.45}, {cx - size * 0.45, cy}, {cx + size * 0.45, cy + size * 0.45}};
    setColor(cr, ink);
    cairo_set_line_width(cr, size * 0.14);
    cairo_move_to(cr, dots[0][0], dots[0][1]);
    cairo_line_to(cr, dots[1][0], dots[1][1]);
    cairo_line_to(cr, dots[2][0], dots[2][1]);
    cairo_stroke(cr);
    for (const auto& d : dots) {
        ellipsePath(cr, d[0], d[1], size * 0.2, size * 0.2);
        fillOnly(cr, ink);
    }
}

// A share button, round or a pill whose title the layout gives; grey when disabled.
void shareButton(cairo_t* cr, int w, int h, Rgb face, bool pressed, bool round) {
    // Half the face's height as corner radius turns the ends into half circles, which makes a wide
    // button a pill and a square one almost a disc.
    const double lift = pressed ? 4 : 0, radius = (h - 14) / 2.0;
    roundedRect(cr, 4, 10, w - 8, h - 14, radius);
    fillOnly(cr, darker(face, 0.5));
    roundedRect(cr, 4, 4 + lift, w - 8, h - 14, radius);
    fillOutline(cr, pressed ? darker(face, 0.12) : face, darker(face, 0.55), 4);
    roundedRect(cr, 18, 10 + lift, w - 36, (h - 14) * 0.3, (h - 14) * 0.15);
    fillOnly(cr, hex(0xffffff), 0.3);
    // The sign is centred on the face, at 52 for a height of 110, and moves down with it when
    // pressed. The pill gets none.
    if (round) shareGlyph(cr, w / 2.0, (h - 10) / 2.0 + lift + 2, w * 0.45, hex(0xffffff));
}

// Draws either part of the bar: the dark trough, or the green fill with a light streak along its
// top.
void progressBar(cairo_t* cr, int w, int h, bool fill) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    if (fill) {
        fillOutline(cr, hex(0x69db7c), hex(0x2b8a3e), 2.5);
        roundedRect(cr, 10, 5, w - 20, (h - 4) * 0.3, (h - 4) * 0.15);
        fillOnly(cr, hex(0xffffff), 0.4);
    } else {
        fillOutline(cr, hex(0x6b4a2e), hex(0x3a2410), 3);
    }
}

}  // namespace

// Appends to the list and leaves what it already holds. The file names are the link to the
// dialog's layout, so a renamed picture has to be renamed there as well.
void addAchievementDialogPictures(std::vector<Picture>& out) {
    const std::string a = "AchievementLayer/";
    out.push_back({a + "slot.webp", "", 200, 200, slotTile});
    out.push_back({a + "light.webp", "", 240, 240, lightRays});
    out.push_back({a + "cage.webp", "", 180, 180, cageBars});
    for (const auto& [name, direction] : {std::pair{"pageUp", -1}, std::pair{"pageDown", 1}}) {
        for (bool pressed : {false, true}) {
            // The direction and state are captured by value because the stored function outlives
            // this turn of the loop.
            out.push_back({a + name + (pressed ? "Pressed" : "") + ".webp", "", 110, 110,
                           [direction, pressed](cairo_t* cr, int w, int h) { pageArrow(cr, w, h, direction, pressed); }});
        }
    }
    out.push_back({a + "progressBack.webp", "", 440, 44, [](cairo_t* cr, int w, int h) { progressBar(cr, w, h, false); }});
    // The fill is 12 smaller than the trough in both directions, so when centred it leaves a
    // border of 6 all round.
    out.push_back({a + "progressFill.webp", "", 428, 32, [](cairo_t* cr, int w, int h) { progressBar(cr, w, h, true); }});
    out.push_back({a + "shareDisabled.webp", "", 300, 110,
                   [](cairo_t* cr, int w, int h) { shareButton(cr, w, h, kDisabledGrey, false, false); }});
    out.push_back({a + "shareIcon.webp", "", 110, 110,
                   [](cairo_t* cr, int w, int h) { shareButton(cr, w, h, kShareBlue, false, true); }});
    out.push_back({a + "shareIconPressed.webp", "", 110, 110,
                   [](cairo_t* cr, int w, int h) { shareButton(cr, w, h, kShareBlue, true, true); }});
    out.push_back({a + "shareIconDisabled.webp", "", 110, 110,
                   [](cairo_t* cr, int w, int h) { shareButton(cr, w, h, kDisabledGrey, false, true); }});
}

}  // namespace artgen
