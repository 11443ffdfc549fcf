#include <cctype>
#include <cmath>
#include <string>

#include "Art.h"
#include "Icons.h"

namespace artgen {

namespace {

const Rgb kCream = hex(0xfff6e2), kWood = hex(0xc98f4e), kWoodDark = hex(0x6e4522);

void dialogFrame(cairo_t* cr, int w, int h) {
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
    const double lift = pressed ? 4 : 0;
    roundedRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2.0);
    fillOnly(cr, darker(face, 0.5));
    roundedRect(cr, 4, 4 + lift, w - 8, h - 14, (h - 14) / 2.0);
    fillOutline(cr, pressed ? darker(face, 0.12) : face, darker(face, 0.55), 4);
    roundedRect(cr, 20, 10 + lift, w - 40, (h - 14) * 0.35, (h - 14) * 0.17);
    fillOnly(cr, hex(0xffffff), 0.3);
}

void closeButton(cairo_t* cr, int w, int h) {
    ellipsePath(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 4, h / 2.0 - 6);
    fillOnly(cr, hex(0x7a1a1a));
    ellipsePath(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6);
    fillOutline(cr, hex(0xf25f5c), hex(0x7a1a1a), 3.5);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, w * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = w * 0.32, b = w * 0.68;
    cairo_move_to(cr, a, a - 2);
    cairo_line_to(cr, b, b - 2);
    cairo_move_to(cr, b, a - 2);
    cairo_line_to(cr, a, b - 2);
    cairo_stroke(cr);
}

void tutorialBubble(cairo_t* cr, int w, int h) {
    // One outline for the body and its tail, so no seam shows where they meet.
    const double x0 = 4, y0 = 4, x1 = w - 4.0, y1 = h - 36.0, r = 30;
    cairo_move_to(cr, x0 + r, y0);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_line_to(cr, w * 0.3, y1);
    cairo_line_to(cr, w * 0.12, h - 4.0);
    cairo_line_to(cr, w * 0.18, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xffffff), hex(0x9a5b24), 4);
}

// White glyphs to lay over buttons, in the 100 x 100 box.
void glyph(cairo_t* cr, const std::string& kind) {
    setColor(cr, hex(0xffffff));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    if (kind == "play") {
        const double tri[] = {-20, -30, 32, 0, -20, 30};
        polygonPath(cr, tri, 3);
        cairo_fill(cr);
    } else if (kind == "retry") {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 30, -M_PI * 0.35, M_PI * 1.5);
        cairo_stroke(cr);
        const double head[] = {8, -48, 30, -30, 4, -16};
        polygonPath(cr, head, 3);
        cairo_fill(cr);
    } else if (kind == "next") {
        for (int k = 0; k < 2; ++k) {
            const double x = -26 + k * 26;
            const double tri[] = {x, -28, x + 28, 0, x, 28};
            polygonPath(cr, tri, 3);
            cairo_fill(cr);
        }
    } else if (kind == "home") {
        const double roof[] = {-38, -2, 0, -36, 38, -2};
        polygonPath(cr, roof, 3);
        cairo_fill(cr);
        cairo_rectangle(cr, -26, -6, 52, 38);
        cairo_fill(cr);
    } else if (kind == "music" || kind == "musicOff") {
        ellipsePath(cr, -14, 24, 13, 10);
        ellipsePath(cr, 22, 16, 13, 10);
        cairo_fill(cr);
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, -3, 24);
        cairo_line_to(cr, -3, -30);
        cairo_line_to(cr, 33, -38);
        cairo_line_to(cr, 33, 16);
        cairo_stroke(cr);
    } else if (kind == "sound" || kind == "soundOff") {
        const double speaker[] = {-36, -12, -20, -12, 0, -32, 0, 32, -20, 12, -36, 12};
        polygonPath(cr, speaker, 6);
        cairo_fill(cr);
        cairo_set_line_width(cr, 7);
        for (int k = 1; k <= 2; ++k) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 14 + k * 12, -0.7, 0.7);
            cairo_stroke(cr);
        }
    }
    if (kind == "musicOff" || kind == "soundOff") {
        setColor(cr, hex(0xf25f5c));
        cairo_set_line_width(cr, 12);
        cairo_move_to(cr, -40, -40);
        cairo_line_to(cr, 40, 40);
        cairo_stroke(cr);
    }
}

}  // namespace

void addDialogPictures(std::vector<Picture>& out) {
    const std::string c = "commons/";
    out.push_back({c + "dialogFrame.webp", "commons", 720, 820, dialogFrame});
    const std::pair<const char*, Rgb> faces[] = {{"Green", hex(0x51cf66)}, {"Orange", hex(0xffa94d)}, {"Blue", hex(0x4dabf7)}};
    for (const auto& [name, face] : faces) {
        for (bool pressed : {false, true}) {
            out.push_back({c + "button" + name + (pressed ? "Pressed" : "") + ".webp", "commons", 300, 110,
                           [face = face, pressed](cairo_t* cr, int w, int h) { pillButton(cr, w, h, face, pressed); }});
        }
    }
    out.push_back({c + "buttonClose.webp", "commons", 90, 90, closeButton});
    out.push_back({c + "starEmpty.webp", "commons", 130, 130,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xd8cbb4), hex(0x8a7a60)); }});
    out.push_back({c + "starFull.webp", "commons", 130, 130,
                   [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, hex(0xffd43b), hex(0xb36b00)); }});
    out.push_back({c + "tutorialBubble.webp", "commons", 540, 220, tutorialBubble});
    for (const char* kind : {"play", "retry", "next", "home", "music", "musicOff", "sound", "soundOff"}) {
        std::string name = kind;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        out.push_back({c + "icon" + name + ".webp", "commons", 80, 80, [k = std::string(kind)](cairo_t* cr, int w, int h) {
            inCellBox(cr, w, h, [&](cairo_t* g) { glyph(g, k); }, 0.9);
        }});
    }
}

}  // namespace artgen
