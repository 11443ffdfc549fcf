#pragma once
// Small drawing vocabulary shared by every picture: colours, paths and the
// flat fill-with-outline look.
#include <cairo.h>

#include <string>

namespace artgen {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// The face of every green button whose white title the game writes over it:
// dark enough for white words (5.4:1), in the greens of the birds and the map.
inline constexpr Rgb kButtonGreen = hex(0x237a36);
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount = 0.35);
Rgb lighter(Rgb c, double amount = 0.45);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygonPath(cairo_t* cr, const double* xy, int points);
// Fills the current path and strokes it with a darker outline, keeping the path cleared.
void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha = 1.0);
void fillOnly(cairo_t* cr, Rgb fill, double alpha = 1.0);

// The shape each bird colour carries on its belly, so colours never rely on hue alone.
enum class Mark { Circle, Triangle, Square, Diamond, Star, Heart };
void markPath(cairo_t* cr, Mark mark, double cx, double cy, double size);

// Bold, outlined, centred text for banners and digits. Chinese words need the CJK family.
inline constexpr const char* kLatinFont = "DejaVu Sans";
inline constexpr const char* kCjkFont = "WenQuanYi Micro Hei";
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  Rgb outline, double outlineWidth, const char* family = kLatinFont);
// Width of text at a size, for layouts that fit text into a box.
double textWidth(cairo_t* cr, const std::string& text, double size, const char* family = kLatinFont);

// A rainbow of six bands across the current path's extents, clipped to it.
void fillRainbow(cairo_t* cr, double x, double y, double w, double h, bool vertical = false);

// Deterministic pseudo-random numbers for scattering details; never the clock.
class Scatter {
public:
    explicit Scatter(unsigned seed) : m_state(seed * 2654435761u + 12345u) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned m_state;
};

}  // namespace artgen
