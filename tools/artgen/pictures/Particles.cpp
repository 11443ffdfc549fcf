/*
 * Supplies the particle effects with two small textures and three effect descriptions. The two
 * drawing functions are handed over as callbacks in the picture list, while the descriptions come
 * back as finished text. They are tied together by path: each description names a texture that
 * addParticlePictures registers, so renaming one side means renaming the other.
 */
#include <string>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

void softDot(cairo_t* cr, int w, int h) {
    // Both circles share one centre, and opacity falls from 1 to 0.7 at 40 percent of the radius
    // and to 0 at the rim. For a 32-pixel picture that is 0.7 at 6.4 pixels and nothing at 16, so
    // the corners stay transparent.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context keeps its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, int w, int h) {
    starPath(cr, w / 2.0, h / 2.0, w * 0.48, w * 0.14, 4);
    fillOnly(cr, hex(0xffffff));
}

}  // namespace

// White textures: the particle system tints them with its start and end colours.
void addParticlePictures(std::vector<Picture>& out) {
    out.push_back({"particles/spark.webp", "", 32, 32, softDot});
    out.push_back({"particles/sparkle.webp", "", 32, 32, sparkle});
}

// An angle of 90 with a variance of 180 covers the full circle, and each end colour has an alpha
// of 0, so particles fade out.
std::vector<TextAsset> allParticleFiles() {
    return {
        {"particles/redExplosion.plist",
         "<particles texture=\"particles/spark.webp\" total=\"60\" duration=\"0\" life=\"0.7\" lifeVariance=\"0.25\"\n"
         "           speed=\"360\" speedVariance=\"120\" angle=\"90\" angleVariance=\"180\" gravity=\"0,-500\"\n"
         "           startSize=\"26\" endSize=\"4\" startColor=\"255,90,80,255\" endColor=\"255,180,60,0\"\n"
         "           additive=\"true\"/>\n"},
        {"particles/yellowExplosion.plist",
         "<particles texture=\"particles/spark.webp\" total=\"70\" duration=\"0\" life=\"0.75\" lifeVariance=\"0.25\"\n"
         "           speed=\"380\" speedVariance=\"120\" angle=\"90\" angleVariance=\"180\" gravity=\"0,-500\"\n"
         "           startSize=\"28\" endSize=\"4\" startColor=\"255,225,80,255\" endColor=\"255,140,0,0\"\n"
         "           additive=\"true\"/>\n"},
        {"particles/starDust.plist",
         "<particles texture=\"particles/sparkle.webp\" total=\"30\" duration=\"0\" life=\"1.1\" lifeVariance=\"0.3\"\n"
         "           speed=\"120\" speedVariance=\"60\" angle=\"90\" angleVariance=\"180\" gravity=\"0,-60\"\n"
         "           startSize=\"22\" endSize=\"6\" startColor=\"255,250,220,255\" endColor=\"255,230,150,0\"\n"
         "           additive=\"true\"/>\n"},
    };
}

}  // namespace artgen
