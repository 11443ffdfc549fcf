/*
 * Builds the achievement logos by crossing a table of emblems with medal tiers.
 * addAchievementPictures walks kFamilies and queues one Picture per family and member, without
 * painting anything yet. When a picture's draw function runs, inCellBox sets up the 100 x 100 cell
 * space and medal paints a coin with the family's emblem inside it. The member number doubles as
 * the tier, so it sets the file name, the ring colour and the count of small stars.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"
#include "Cells.h"
#include "Icons.h"

namespace artgen {

namespace {

// One family of achievements: logos prefix01, prefix02, ... share an emblem and climb in medal tiers.
struct Family {
    const char* prefix;
    int members;
    std::function<void(cairo_t*)> emblem;
};

void starsWithNumber(cairo_t* cr, const char* number) {
    starPath(cr, 0, 2, 46, 20, 5);
    fillOutline(cr, hex(0xffd43b), hex(0xb36b00), 4);
    // Numbers of three characters drop to size 26 to suit the star's width: "50" is set at 32,
    // "100" at 26.
    outlinedText(cr, number, 0, 8, std::string(number).size() > 2 ? 26 : 32, hex(0xffffff), hex(0x8a3b00), 3);
}

void threeStars(cairo_t* cr) {
    for (int i = -1; i <= 1; ++i) {
        starPath(cr, i * 28, i == 0 ? -8 : 8, i == 0 ? 24 : 19, i == 0 ? 10 : 8, 5);
        fillOutline(cr, hex(0xffd43b), hex(0xb36b00), 3);
    }
}

// The number passed to drawBird is an index into kBirdColours, so reordering that table would
// change the emblem behind a prefix; huang passes 0 and gets the yellow entry.
const Family kFamilies[] = {
    {"shuaxin", 4, refreshIcon},
    {"chuizi", 4, hammerIcon},
    {"fengche", 4, windmillIcon},
    {"shuazi", 4, brushIcon},
    {"shandian", 4, lightningIcon},
    {"tili", 4, staminaIcon},
    {"huang", 4, [](cairo_t* cr) { drawBird(cr, 0, BirdKind::Plain, Pose{}); }},
    {"lv", 4, [](cairo_t* cr) { drawBird(cr, 1, BirdKind::Plain, Pose{}); }},
    {"lan", 4, [](cairo_t* cr) { drawBird(cr, 2, BirdKind::Plain, Pose{}); }},
    {"zi", 4, [](cairo_t* cr) { drawBird(cr, 3, BirdKind::Plain, Pose{}); }},
    {"hong", 4, [](cairo_t* cr) { drawBird(cr, 4, BirdKind::Plain, Pose{}); }},
    {"caihong", 4, [](cairo_t* cr) { drawBird(cr, 5, BirdKind::Plain, Pose{}); }},
    {"longzi", 4, [](cairo_t* cr) { drawCage(cr, 2, Pose{}); }},
    {"bing", 4, [](cairo_t* cr) { drawSnowBlock(cr, 2, 1, Pose{}); }},
    {"dan", 4, [](cairo_t* cr) { drawEgg(cr, Pose{}); }},
    {"fuhua", 4, [](cairo_t* cr) { drawHatchery(cr, 1, Pose{}); }},
    {"ying", 4, [](cairo_t* cr) { drawEagle(cr, 3, Pose{}); }},
    {"tiaotiao", 4, [](cairo_t* cr) { drawBird(cr, 4, BirdKind::Jumper, Pose{}); }},
    {"wuseling", 4, [](cairo_t* cr) { drawFeatherCrown(cr, 31, Pose{}); }},
    {"muniao", 4, [](cairo_t* cr) { drawBird(cr, 2, BirdKind::Wood, Pose{}); }},
    {"maotouying", 4, [](cairo_t* cr) { drawOwl(cr, Pose{}); }},
    {"combo", 5, [](cairo_t* cr) { outlinedText(cr, "x20", 0, 0, 40, hex(0xff7eb6), hex(0x8a1f52), 4); }},
    {"1xin", 4, [](cairo_t* cr) { starsWithNumber(cr, "1"); }},
    {"shibai", 4, [](cairo_t* cr) {
        refreshIcon(cr);
        outlinedText(cr, "!", 0, 0, 40, hex(0xffffff), hex(0x8a1f1f), 4);
    }},
    {"bonus", 4, [](cairo_t* cr) {
        starPath(cr, 0, 0, 44, 18, 5, 0.2);
        fillOutline(cr, hex(0x69db7c), hex(0x1f6b2a), 4);
        markPath(cr, Mark::Heart, 0, 2, 26);
        fillOutline(cr, hex(0xffffff), hex(0x1f6b2a), 2);
    }},
    {"3ci", 4, threeStars},
    {"50xin", 4, [](cairo_t* cr) { starsWithNumber(cr, "50"); }},
    {"100xin", 4, [](cairo_t* cr) { starsWithNumber(cr, "100"); }},
    {"150xin", 4, [](cairo_t* cr) { starsWithNumber(cr, "150"); }},
    {"200xin", 4, [](cairo_t* cr) { starsWithNumber(cr, "200"); }},
    {"mi", 4, [](cairo_t* cr) {
        ellipsePath(cr, 0, 0, 40, 40);
        fillOutline(cr, hex(0xffd43b), hex(0xb36b00), 4);
        outlinedText(cr, "10", 0, 0, 36, hex(0xffffff), hex(0x8a3b00), 3);
    }},
};

// Medal ring by tier: bronze, silver, gold, sapphire, amethyst.
void medal(cairo_t* cr, int tier, const std::function<void(cairo_t*)>& emblem) {
    static constexpr unsigned rings[] = {0xcd7f45, 0xc9d1d9, 0xffcc33, 0x4dabf7, 0xb197fc};
    // Tiers count from 1, so tier 5 picks index 4, and the modulo wraps a sixth tier back to the
    // first colour instead of reading past the array.
    const Rgb ring = hex(rings[(tier - 1) % 5]);
    ellipsePath(cr, 0, 3, 48, 48);
    fillOnly(cr, darker(ring, 0.5), 0.5);
    ellipsePath(cr, 0, 0, 48, 48);
    fillOutline(cr, ring, darker(ring, 0.55), 3);
    ellipsePath(cr, 0, 0, 39, 39);
    fillOutline(cr, hex(0xfff6e2), darker(ring, 0.4), 2);
    // Emblems are drawn at cell size, so they are shrunk to 60% for the inner disc of radius 39: a
    // star of radius 46 becomes 27.6. The restore returns the tier stars to unscaled cell units.
    cairo_save(cr);
    cairo_translate(cr, 0, -3);
    cairo_scale(cr, 0.6, 0.6);
    emblem(cr);
    cairo_restore(cr);
    for (int i = 0; i < tier; ++i) {
        // Centres the row whatever its length: tier 4 gives x = -16.5, -5.5, 5.5 and 16.5, tier 5
        // runs from -22 to 22.
        starPath(cr, (i - (tier - 1) / 2.0) * 11, 37, 5.5, 2.4, 5);
        fillOutline(cr, hex(0xffe066), hex(0x8a5a00), 1.2);
    }
}

}  // namespace

void addAchievementPictures(std::vector<Picture>& out) {
    for (const Family& f : kFamilies) {
        for (int m = 1; m <= f.members; ++m) {
            char name[64];
            std::snprintf(name, sizeof name, "achievementLogos/%s%02d.png", f.prefix, m);
            // The emblem and m are captured by value because drawing happens after the loop has
            // moved on; name is copied into the Picture's string, so the buffer can be reused.
            out.push_back({name, "", 120, 120, [emblem = f.emblem, m](cairo_t* cr, int w, int h) {
                inCellBox(cr, w, h, [&](cairo_t* c) { medal(c, m, emblem); });
            }});
        }
    }
}

}  // namespace artgen
