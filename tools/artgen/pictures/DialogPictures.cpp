/*
 * Paints the art for dialogs, the tutorial bubble, the stamina display, the logo and the start
 * button, and lists it all as Picture entries. An entry pairs a name and a pixel size with a
 * painter that receives the cairo context, width and height. Painters with just those parameters
 * are passed directly, while lambdas supply extra choices such as a colour or the pressed state.
 * Icons drawn around the origin go through inCellBox; the others work from the top left corner.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Cells.h"
#include "Icons.h"

namespace artgen {

namespace {

const Rgb kCream = hex(0xfff6e2), kWood = hex(0xc98f4e), kWoodDark = hex(0x6e4522);

void dialogFrame(cairo_t* cr, int w, int h) {
    // The shadow is the board's own shape 8 pixels lower. The board therefore stops at h - 14 and
    // the cream panel at h - 38, which leaves an equal 24 pixel wooden border on all four sides.
    roundedRect(cr, 6, 14, w - 12, h - 20, 48);
    fillOnly(cr, hex(0x3a2410), 0.35);
    roundedRect(cr, 6, 6, w - 12, h - 20, 48);
    fillOutline(cr, kWood, kWoodDark, 5);
    roundedRect(cr, 30, 30, w - 60, h - 68, 32);
    fillOutline(cr, kCream, hex(0xd9a86c), 3);
    for (const double x : {28.0, w - 28.0})
        for (const double y : {28.0, h - 40.0}) {
            ellipsePath(cr, x, y, 7, 7);
            fillOutline(cr, hex(0xffe28a), hex(0x7a5a12), 2);
        }
}

// A pill button; text is the layout's title, drawn by the game over it.
void pillButton(cairo_t* cr, int w, int h, Rgb face, bool pressed) {
    // Pressing moves the face and its gloss down 4 pixels while the dark base stays put, so the
    // edge seen below the face shrinks from 6 pixels to 2.
    const double lift = pressed ? 4 : 0;
    roundedRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2.0);
    fillOnly(cr, darker(face, 0.5));
    roundedRect(cr, 4, 4 + lift, w - 8, h - 14, (h - 14) / 2.0);
    fillOutline(cr, pressed ? darker(face, 0.12) : face, darker(face, 0.55), 4);
    // A thin gloss along the top, clear of the title's middle band.
    roundedRect(cr, 20, 9 + lift, w - 40, (h - 14) * 0.24, (h - 14) * 0.12);
    fillOnly(cr, hex(0xffffff), 0.22);
}

void closeButton(cairo_t* cr, int w, int h) {
    // A darker copy 3 pixels lower, of which only the bottom crescent shows once the red face is
    // painted, giving the button its thickness.
    ellipsePath(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 4, h / 2.0 - 6);
    fillOnly(cr, hex(0x7a1a1a));
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6);
    fillOutline(cr, hex(0xf25f5c), hex(0x7a1a1a), 3.5);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, w * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The cross takes its vertical positions from the width too, so it is centred only when the
    // picture is square or nearly so.
    const double a = w * 0.32, b = w * 0.68;
    cairo_move_to(cr, a, a - 2);
    cairo_line_to(cr, b, b - 2);
    cairo_move_to(cr, b, a - 2);
    cairo_line_to(cr, a, b - 2);
    cairo_stroke(cr);
}

// The tutorial bubble is dark so its white words read; its tail is a picture
// of its own that the panel turns towards what the step explains.
const Rgb kBubble = hex(0x4a2a12), kBubbleEdge = hex(0xffe2a8);

void tutorialBubble(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 30);
    fillOutline(cr, kBubble, kBubbleEdge, 5);
}

// Base at the top, tip at the bottom centre. A band of the bubble's fill along
// the base covers the bubble's edge where the tail joins it, so no seam shows.
void tutorialTail(cairo_t* cr, int w, int h) {
    const double band = 12;
    cairo_move_to(cr, 4, band);
    cairo_line_to(cr, w / 2.0, h - 4.0);
    cairo_line_to(cr, w - 4.0, band);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOnly(cr, kBubble);
    // Left open on purpose: the stroke then follows the two sloping sides only, and closing the
    // path would draw an edge across the base.
    cairo_move_to(cr, 4, band);
    cairo_line_to(cr, w / 2.0, h - 4.0);
    cairo_line_to(cr, w - 4.0, band);
    setColor(cr, kBubbleEdge);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Has to come last, since it also paints over the upper ends of the two strokes just drawn.
    cairo_rectangle(cr, 6, 0, w - 12, band + 2);
    fillOnly(cr, kBubble);
}

// Works in a box centred on the origin, so callers wrap it in inCellBox.
void lossIcon(cairo_t* cr, bool time) {
    ellipsePath(cr, 0, 0, 46, 46);
    fillOutline(cr, hex(0xfff6e2), hex(0x9a5b24), 4);
    if (time) {  // an hourglass run dry
        const double glass[] = {-22, -32, 22, -32, 4, 0, 22, 32, -22, 32, -4, 0};
        polygonPath(cr, glass, 6);
        fillOutline(cr, hex(0xd0ebff), hex(0x1c5d99), 3);
        const double sand[] = {-16, 28, 16, 28, 0, 14};
        polygonPath(cr, sand, 3);
        fillOnly(cr, hex(0xffc928));
        // The end caps are drawn after the glass so that they cover its top and bottom edges at y
        // -32 and 32.
        for (const double y : {-34.0, 34.0}) {
            roundedRect(cr, -28, y - 4, 56, 8, 3);
            fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 2);
        }
    } else {  // two footprints: the moves that are gone
        // side mirrors the prints and also staggers them: the left sole is centred at y 14 and the
        // right at -2, as in a stride. The toes use the same shift, so they stay 20 above their
        // sole.
        for (int side : {-1, 1}) {
            ellipsePath(cr, side * 14, 6 - side * 8, 9, 15);
            fillOnly(cr, hex(0x8a5a3a));
            for (int t = 0; t < 3; ++t) {
                ellipsePath(cr, side * 14 + (t - 1) * 6, -14 - side * 8, 2.8, 3.2);
                fillOnly(cr, hex(0x8a5a3a));
            }
        }
    }
}

void markBadge(cairo_t* cr, int w, int h, bool tick) {
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
    fillOutline(cr, tick ? hex(0x4cc35a) : hex(0xf25f5c), tick ? hex(0x1f6b2a) : hex(0x7a1a1a), 3);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, w * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Both marks only build a path here and share the stroke at the end. Positions are fractions
    // of the size, so the badge can be drawn at other sizes.
    if (tick) {
        cairo_move_to(cr, w * 0.28, h * 0.52);
        cairo_line_to(cr, w * 0.44, h * 0.68);
        cairo_line_to(cr, w * 0.74, h * 0.34);
    } else {
        cairo_move_to(cr, w * 0.32, h * 0.32);
        cairo_line_to(cr, w * 0.68, h * 0.68);
        cairo_move_to(cr, w * 0.68, h * 0.32);
        cairo_line_to(cr, w * 0.32, h * 0.68);
    }
    cairo_stroke(cr);
}

void bar(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, bool outlined) {
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern once it is the source, so dropping ours
    // here frees nothing still in use and avoids a leak.
    cairo_pattern_destroy(p);
    if (outlined) {
        setColor(cr, hex(0x3a2410));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        // The fill kept its path for the outline; without one the path must be dropped, or it
        // would join the next shape drawn.
        cairo_new_path(cr);
    }
}

void logo(cairo_t* cr, int w, int h) {
    // Measures the word at size 150 and shrinks it only if it is wider than 86% of the picture. At
    // w 680 the limit is 584.8, so a measured width of 650 would give a size of about 135; a
    // narrower word stays at 150.
    const double size = 150 * std::min(1.0, w * 0.86 / textWidth(cr, "Pindora", 150));
    // The offset dark copy goes first, as a shadow under the gold word.
    outlinedText(cr, "Pindora", w / 2.0 + 5, h * 0.6 + 7, size, hex(0x6b3f12), hex(0x6b3f12), size * 0.09);
    outlinedText(cr, "Pindora", w / 2.0, h * 0.6, size, hex(0xffd43b), hex(0x8a3b00), size * 0.08);
    // Three birds perched on the word.
    for (int i = 0; i < 3; ++i) {
        // Without the save and restore each bird's move and scale would build on the one before.
        // The birds stand at 22%, 50% and 78% of the width, and i * 2 gives them colours 0, 2 and
        // 4.
        cairo_save(cr);
        cairo_translate(cr, w * (0.22 + 0.28 * i), h * 0.24);
        cairo_scale(cr, 0.7, 0.7);
        drawBird(cr, i * 2, BirdKind::Plain, Pose{});
        cairo_restore(cr);
    }
}

}  // namespace

void addDialogPictures(std::vector<Picture>& out) {
    // The level's dialogs (their layouts name these under Dialogs/; boards are stretched to each dialog's size).
    const std::string d = "Dialogs/";
    out.push_back({d + "hintBoard.webp", "DialogsPlist", 760, 640, dialogFrame});
    out.push_back({d + "buttonGreen.webp", "DialogsPlist", 300, 110,
                   [](cairo_t* cr, int w, int h) { pillButton(cr, w, h, kButtonGreen, false); }});
    out.push_back({d + "buttonGreenPressed.webp", "DialogsPlist", 300, 110,
                   [](cairo_t* cr, int w, int h) { pillButton(cr, w, h, kButtonGreen, true); }});
    out.push_back({d + "buttonClose.webp", "DialogsPlist", 90, 90, closeButton});
    out.push_back({d + "buttonClosePressed.webp", "DialogsPlist", 90, 90, [](cairo_t* cr, int w, int h) {
        // Moving down 3 and losing 3 of height keeps the button's lowest edge at y 87 while the
        // top of its face drops from 6 to 9, so it looks pushed in.
        cairo_translate(cr, 0, 3);
        closeButton(cr, w, h - 3);
    }});
    out.push_back({d + "tick.webp", "DialogsPlist", 48, 48, [](cairo_t* cr, int w, int h) { markBadge(cr, w, h, true); }});
    out.push_back({d + "cross.webp", "DialogsPlist", 48, 48, [](cairo_t* cr, int w, int h) { markBadge(cr, w, h, false); }});
    out.push_back({d + "lossSteps.webp", "DialogsPlist", 160, 160,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, [](cairo_t* c) { lossIcon(c, false); }); }});
    out.push_back({d + "lossTime.webp", "DialogsPlist", 160, 160,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, [](cairo_t* c) { lossIcon(c, true); }); }});
    out.push_back({d + "titleRibbon.webp", "DialogsPlist", 600, 140, ribbon});
    out.push_back({d + "tutorialBoard.webp", "DialogsPlist", 702, 300, tutorialBubble});
    out.push_back({d + "tutorialTail.webp", "DialogsPlist", 90, 80, tutorialTail});
    // A soft glow behind the tutorial's exit button.
    out.push_back({d + "tutorialExitMask.webp", "DialogsPlist", 340, 150, [](cairo_t* cr, int w, int h) {
        // Six nested pills, each 6 pixels further in on every side. Their 12% layers add up from
        // the rim inwards to about 54% in the middle, which makes the soft falloff without a blur.
        // The last pill is inset by 30, so the height has to stay above 60.
        for (int k = 0; k < 6; ++k) {
            roundedRect(cr, k * 6.0, k * 6.0, w - k * 12.0, h - k * 12.0, (h - k * 12.0) / 2);
            fillOnly(cr, hex(0xfff3a0), 0.12);
        }
    }});
    out.push_back({d + "staminaBoard.webp", "DialogsPlist", 360, 120, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 8, w - 8, h - 12, 30);
        fillOnly(cr, hex(0x3a2410), 0.35);
        roundedRect(cr, 4, 4, w - 8, h - 12, 30);
        fillOutline(cr, kWood, kWoodDark, 4);
    }});
    out.push_back({d + "staminaIcon.webp", "DialogsPlist", 96, 96,
                   [](cairo_t* cr, int w, int h) { inCellBox(cr, w, h, staminaIcon, 0.96); }});
    out.push_back({d + "staminaBarFill.webp", "DialogsPlist", 200, 30,
                   [](cairo_t* cr, int w, int h) { bar(cr, w, h, hex(0x8ce1ff), hex(0x2fa4e0), false); }});
    out.push_back({d + "staminaRechargeBar.webp", "DialogsPlist", 200, 28,
                   [](cairo_t* cr, int w, int h) { bar(cr, w, h, hex(0x6b4a2e), hex(0x4a3220), true); }});
    out.push_back({"vic/star.webp", "", 150, 150,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xffd43b), hex(0xb36b00)); }});
    out.push_back({"Login/logo.webp", "", 680, 320, logo});
    for (bool pressed : {false, true}) {
        // The two names are Login/startButton.webp and Login/startButtonPressed.webp. The painter
        // captures pressed by value, because it is stored and outlives the loop variable.
        out.push_back({std::string("Login/startButton") + (pressed ? "Pressed" : "") + ".webp", "", 360, 140,
                       [pressed](cairo_t* cr, int w, int h) {
                           pillButton(cr, w, h, kButtonGreen, pressed);
                           // The 4 matches the lift inside pillButton, so the mark travels with
                           // the face; change both together. With h 140 the mark is centred at y
                           // 66, or 70 when pressed.
                           const double y = h / 2.0 - 4 + (pressed ? 4 : 0);
                           // The play mark sits at the left end: the title is written across the middle.
                           const double tri[] = {w * 0.07, y - 17, w * 0.07 + 29, y, w * 0.07, y + 17};
                           polygonPath(cr, tri, 3);
                           fillOutline(cr, hex(0xffffff), hex(0x1f6b2a), 3);
                       }});
    }
}

}  // namespace artgen
