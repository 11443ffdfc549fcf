/*
 * Draws the board pieces that are not birds, plus the glue overlay, a cloud, a loose feather and
 * the feather crown, as cairo vector shapes around the origin with y pointing down. Each piece
 * builds a path, paints it, then goes on to the next, so statement order is stacking order and
 * later shapes cover earlier ones. Functions that take a Pose do all their painting between
 * beginPose and endPose. The two path helpers at the top only build outlines and leave colour to
 * their callers.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Cells.h"

namespace artgen {

namespace {

// Four curves, clockwise from the top. The widest point is at cy + ry * 0.35, below the middle,
// which makes the shape an egg and not an ellipse: with cy 4 and ry 40 it runs from y -36 to 44
// and is widest at 18.
void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.75, cy - ry, cx + rx, cy + ry * 0.1, cx + rx, cy + ry * 0.35);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.85, cx + rx * 0.5, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.5, cy + ry, cx - rx, cy + ry * 0.85, cx - rx, cy + ry * 0.35);
    cairo_curve_to(cr, cx - rx, cy + ry * 0.1, cx - rx * 0.75, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

// Clears the current path before it starts, so drawGlue can call it once for the fill and again
// for the rim without the two outlines adding up.
void glueBlobPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -30);
    cairo_curve_to(cr, -30, -48, 30, -48, 42, -30);
    cairo_curve_to(cr, 52, -10, 46, 20, 40, 30);
    cairo_curve_to(cr, 36, 42, 30, 50, 24, 40);
    cairo_curve_to(cr, 16, 46, 8, 48, 0, 42);
    cairo_curve_to(cr, -6, 52, -14, 52, -16, 40);
    cairo_curve_to(cr, -30, 46, -46, 34, -44, 16);
    cairo_curve_to(cr, -50, 0, -48, -18, -40, -30);
    cairo_close_path(cr);
}

}  // namespace

void drawEgg(cairo_t* cr, const Pose& pose) {
    beginPose(cr, pose);
    eggPath(cr, 0, 4, 30, 40);
    fillOutline(cr, hex(0xfff6e0), hex(0x9c7b55), 4);
    // Each spot is x, y and radius; the height is flattened to 0.85 of the width.
    static constexpr double spots[][3] = {{-12, -14, 5}, {10, -4, 7}, {-6, 14, 6}, {14, 22, 4}, {-18, 6, 3.5}};
    for (const auto& s : spots) {
        ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.85);
        fillOnly(cr, hex(0xd9a86c));
    }
    // Painted after the spots, because it overlaps the one at (-12, -14) and has to lie on top of
    // it.
    ellipsePath(cr, -12, -18, 5, 9);
    fillOnly(cr, hex(0xffffff), 0.8);
    endPose(cr, pose);
}

void drawHatchery(cairo_t* cr, int colorIndex, const Pose& pose) {
    const BirdColour& colour = birdColour(colorIndex);
    const Rgb straw = hex(0xc98f4e), strawDark = hex(0x6e4522);
    beginPose(cr, pose);
    eggPath(cr, 0, -4, 27, 36);
    fillOutline(cr, colour.body, darker(colour.body, 0.55), 4);
    markPath(cr, colour.mark, 0, -6, 22);
    fillOutline(cr, lighter(colour.body, 0.7), darker(colour.body, 0.5), 2);
    ellipsePath(cr, -10, -22, 4, 8);
    fillOnly(cr, hex(0xffffff), 0.7);
    // Woven nest in front of the egg's lower half.
    cairo_move_to(cr, -44, 16);
    cairo_curve_to(cr, -40, 50, 40, 50, 44, 16);
    cairo_curve_to(cr, 20, 26, -20, 26, -44, 16);
    cairo_close_path(cr);
    fillOutline(cr, straw, strawDark, 3.5);
    // All seven strands and the cross strand go into one path with a single stroke. The 0.7 alpha
    // is therefore applied once, and crossings come out no darker than the rest; stroking each
    // strand alone would show them.
    setColor(cr, strawDark, 0.7);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 7; ++i) {
        const double x = -36 + i * 12;
        cairo_move_to(cr, x, 24);
        cairo_curve_to(cr, x + 4, 30, x + 8, 34, x + 6, 40);
    }
    cairo_move_to(cr, -38, 30);
    cairo_curve_to(cr, -10, 38, 10, 38, 38, 30);
    cairo_stroke(cr);
    endPose(cr, pose);
}

// The bars run from y -38 to 42 and are drawn first, so the two rails, at -46 to -30 and 32 to 48,
// cover their ends.
void drawCage(cairo_t* cr, int hitPoints, const Pose& pose) {
    // Stronger cages change material: wood, banded wood, iron; rivets count the hits left.
    const Rgb wood = hex(0xc9894a), iron = hex(0x8d99a6);
    const Rgb frame = hitPoints >= 3 ? iron : wood;
    const Rgb edge = darker(frame, 0.6);
    beginPose(cr, pose);
    for (int i = 0; i < 4; ++i) {
        const double x = -30 + i * 20;
        roundedRect(cr, x - 4, -38, 8, 80, 3);
        fillOutline(cr, lighter(frame, 0.15), edge, 2.5);
    }
    roundedRect(cr, -46, -46, 92, 16, 6);
    fillOutline(cr, frame, edge, 3.5);
    roundedRect(cr, -46, 32, 92, 16, 6);
    fillOutline(cr, frame, edge, 3.5);
    if (hitPoints == 2) {
        // These are the middle lines of the top and bottom rails, so a change to a rail's position
        // has to be made here too.
        for (double y : {-38.0, 40.0}) {
            cairo_rectangle(cr, -8, y - 8, 16, 16);
            fillOutline(cr, iron, darker(iron, 0.6), 2);
        }
    }
    // The clamp keeps at least one rivet for zero or negative hit points and stops at five, which
    // still fit the rail's width.
    const int rivets = std::clamp(hitPoints, 1, 5);
    for (int i = 0; i < rivets; ++i) {
        // Centres the row on x 0 for odd and even counts alike: four rivets land at -22.5, -7.5,
        // 7.5 and 22.5.
        const double x = (i - (rivets - 1) / 2.0) * 15;
        ellipsePath(cr, x, 40, 3.8, 3.8);
        fillOutline(cr, hex(0xffe28a), hex(0x7a5a12), 1.5);
    }
    endPose(cr, pose);
}

// hitPoints picks the cap's depth, the number of cracks and the number of pips; crackGrowth, from
// 0 to 1, only says how far the newest crack has run.
void drawSnowBlock(cairo_t* cr, int hitPoints, double crackGrowth, const Pose& pose) {
    beginPose(cr, pose);
    roundedRect(cr, -44, -40, 88, 84, 14);
    fillOutline(cr, hex(0xd6f1ff), hex(0x4f95c0), 4);
    roundedRect(cr, -36, -30, 72, 64, 9);
    fillOnly(cr, hex(0xeefaff));
    // Snow cap with a lumpy lower edge; thicker for blocks that take more hits.
    const double cap = 8 + 3 * std::min(hitPoints, 5);
    cairo_move_to(cr, -44, -26);
    cairo_curve_to(cr, -44, -46, -36, -48, -24, -48);
    cairo_line_to(cr, 24, -48);
    cairo_curve_to(cr, 36, -48, 44, -46, 44, -26);
    // The cap's outline has reached the right edge, so the lumps run back from x 44 to -44 in
    // steps of 22. Odd steps hang by the full cap depth and even ones by 0.6 of it, which keeps
    // the edge uneven.
    for (int i = 4; i > 0; --i) {
        const double x0 = -44 + i * 22, x1 = x0 - 22;
        const double dip = (i % 2 ? 1.0 : 0.6) * cap;
        cairo_curve_to(cr, x0, -40 + dip * 1.3, x1, -40 + dip * 1.3, x1, -40 + dip * 0.4);
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(0xffffff), hex(0x7fb6d6), 2.5);
    // Cracks appear as hit points run out: none at 3 or more, one at 2, three at 1.
    static constexpr double cracks[3][8] = {
        {-30, 30, -18, 12, -24, 0, -10, -14},
        {30, 28, 16, 14, 22, 0, 10, -8},
        {0, 34, 4, 22, -4, 10, 2, -2},
    };
    const int shown = hitPoints >= 3 ? 0 : (hitPoints == 2 ? 1 : 3);
    setColor(cr, hex(0x3b7ea8));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int c = 0; c < shown; ++c) {
        // Only the last crack shown grows; those before it are drawn at full length.
        const double growth = (c == shown - 1) ? crackGrowth : 1.0;
        cairo_move_to(cr, cracks[c][0], cracks[c][1]);
        for (int p = 1; p < 4; ++p) {
            // Growth is shared out over the crack's three segments. At 0.5 the product is 1.5, so
            // the first segment is whole, the second half drawn and the third gets 0. Stopping at
            // 0 matters: with round caps a line to its own start would leave a dot, even at growth
            // 0.
            const double t = std::clamp(growth * 3 - (p - 1), 0.0, 1.0);
            if (t <= 0) break;
            // Point p is stored at 2p and 2p + 1, and the one before it at 2p - 2 and 2p - 1.
            // Halfway along the first crack's second segment, from (-18, 12) to (-24, 0), the line
            // ends at (-21, 6).
            const double x = cracks[c][2 * p - 2] + (cracks[c][2 * p] - cracks[c][2 * p - 2]) * t;
            const double y = cracks[c][2 * p - 1] + (cracks[c][2 * p + 1] - cracks[c][2 * p - 1]) * t;
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    const int pips = std::clamp(hitPoints, 1, 5);
    for (int i = 0; i < pips; ++i) {
        const double x = (i - (pips - 1) / 2.0) * 13;
        starPath(cr, x, 20, 5.5, 2.3, 6);
        fillOutline(cr, hex(0xffffff), hex(0x3b7ea8), 1.5);
    }
    endPose(cr, pose);
}

void drawGrass(cairo_t* cr, const Pose& pose) {
    beginPose(cr, pose);
    roundedRect(cr, -44, 14, 88, 32, 12);
    fillOutline(cr, hex(0x6bbf4e), hex(0x2f6b25), 3);
    // A local built from a constant, so this function itself carries nothing over from one
    // animation frame to the next.
    Scatter rng(30);
    for (int i = 0; i < 11; ++i) {
        const double x = -40 + i * 8 + rng.range(-2, 2);
        const double h = rng.range(34, 62);
        const double lean = rng.range(-10, 10);
        // A blade is 10 wide at its root on y 30, inside the mound, and narrows to a tip at 30 -
        // h, between y -4 and -32. The lean shifts the upper part only, so the root stays planted.
        cairo_move_to(cr, x - 5, 30);
        cairo_curve_to(cr, x - 3, 30 - h * 0.5, x + lean - 1, 30 - h * 0.8, x + lean, 30 - h);
        cairo_curve_to(cr, x + lean + 1, 30 - h * 0.8, x + 3, 30 - h * 0.5, x + 5, 30);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? hex(0x58b03c) : hex(0x7ed35a), hex(0x2f6b25), 2);
    }
    for (const double x : {-24.0, 20.0}) {
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            ellipsePath(cr, x + 5 * std::cos(a), 4 + 5 * std::sin(a), 4, 4);
            fillOnly(cr, hex(0xffffff));
        }
        ellipsePath(cr, x, 4, 3.5, 3.5);
        fillOnly(cr, hex(0xffcf3f));
    }
    endPose(cr, pose);
}

void drawGlue(cairo_t* cr) {
    // Clear and colourless over the bird, so its colour reads through; the
    // amber rim and drips say "sticky".
    glueBlobPath(cr);
    fillOnly(cr, hex(0xffffff), 0.14);
    glueBlobPath(cr);
    setColor(cr, hex(0xe0a030), 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Each drip is x, y and radius, drawn 1.4 times as tall as wide. Only the first entry spells
    // out its type; the loop deduces the others from it.
    for (const auto& drip : {std::array<double, 3>{24, 44, 5}, {-14, 47, 4.5}, {34, 34, 3.5}}) {
        ellipsePath(cr, drip[0], drip[1], drip[2], drip[2] * 1.4);
        fillOutline(cr, hex(0xf2b33d), hex(0xa8650c), 1.5, 0.9);
    }
    ellipsePath(cr, -20, -30, 12, 4);
    fillOnly(cr, hex(0xffffff), 0.7);
    ellipsePath(cr, 33, 12, 3, 6);
    fillOnly(cr, hex(0xffffff), 0.6);
}

// puff adds to the radius of all five circles, while the highlight and the shade below keep their
// size.
void drawCloud(cairo_t* cr, double puff) {
    static constexpr double puffs[][3] = {{-26, 8, 22}, {0, -8, 28}, {26, 6, 22}, {-12, 20, 20}, {14, 22, 20}};
    cairo_new_path(cr);
    for (const auto& p : puffs) ellipsePath(cr, p[0], p[1], p[2] + puff, p[2] + puff);
    // The circles overlap within one path. The winding rule fills their union; even-odd would
    // punch holes where two of them meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, hex(0x9fb3c8));
    cairo_set_line_width(cr, 7);
    // Stroking comes before filling, so the fill hides the inner half of the 7 wide line and every
    // arc that crosses the inside, leaving one rim round the whole cloud.
    cairo_stroke_preserve(cr);
    fillOnly(cr, hex(0xf7fbff));
    ellipsePath(cr, -6, -16, 12, 7);
    fillOnly(cr, hex(0xffffff));
    ellipsePath(cr, 8, 30, 24, 5);
    fillOnly(cr, hex(0xdde8f3));
}

// (cx, cy) is the quill's end and the point it turns about. At angle 0 the feather points up, and
// a positive angle, in radians, tilts it clockwise. The shape scales with length but the line
// widths do not.
void drawFeather(cairo_t* cr, int colorIndex, double cx, double cy, double length, double angle) {
    const BirdColour& colour = birdColour(colorIndex);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.35, -length * 0.2, length * 0.3, -length * 0.8, 0, -length);
    cairo_curve_to(cr, -length * 0.3, -length * 0.8, -length * 0.35, -length * 0.2, 0, 0);
    cairo_close_path(cr);
    fillOutline(cr, colour.body, darker(colour.body, 0.55), 2);
    setColor(cr, darker(colour.body, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -length * 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFeatherCrown(cairo_t* cr, int featherMask, const Pose& pose) {
    const Rgb gold = hex(0xffcc33), goldDark = hex(0x9a6a00);
    beginPose(cr, pose);
    // Five slots left to right: yellow, green, blue, purple, red.
    for (int i = 0; i < 5; ++i) {
        const double x = (i - 2) * 15;
        const double angle = (i - 2) * 0.22;
        // Slot i is also the colour index, and its bit falls as i rises: 16 for slot 0 down to 1
        // for slot 4. A mask of 20 is 16 + 4, so slots 0 and 2 are collected.
        const bool collected = featherMask & (16 >> i);
        if (collected) {
            drawFeather(cr, i, x, -4, 27, angle);
        } else {
            // The save and restore keep the dash pattern, as well as the move and turn, to this
            // empty slot; otherwise the crown's outlines below would be dashed.
            cairo_save(cr);
            cairo_translate(cr, x, -4);
            cairo_rotate(cr, angle);
            ellipsePath(cr, 0, -12, 6, 11);
            const double dash[] = {3, 3};
            cairo_set_dash(cr, dash, 2, 0);
            setColor(cr, hex(0xffffff), 0.35);
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x8a7a60));
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // Eleven x, y pairs, matching the count passed to polygonPath. Drawn after the feathers, the
    // crown hides their quill ends at y -4.
    const double crown[] = {-40, 0, -40, -14, -26, -4, -13, -18, 0, -6, 13, -18, 26, -4, 40, -14, 40, 0, 36, 16, -36, 16};
    polygonPath(cr, crown, 11);
    fillOutline(cr, gold, goldDark, 3);
    roundedRect(cr, -38, 4, 76, 10, 4);
    fillOnly(cr, hex(0xe8a300));
    for (int i = 0; i < 5; ++i) {
        const double x = (i - 2) * 15;
        const bool collected = featherMask & (16 >> i);
        markPath(cr, birdColour(i).mark, x, 9, 7.5);
        fillOutline(cr, collected ? birdColour(i).body : hex(0xfff0c0), goldDark, 1.2);
    }
    endPose(cr, pose);
}

}  // namespace artgen
