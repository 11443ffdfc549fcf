/*
 * Draws the birds, the eagle and the owl as layered vector shapes around the origin of the cell
 * box. The three draw functions share one frame: beginPose sets up position, squash, glow and
 * fading, the parts are painted back to front, and endPose undoes the setup. Feet, ears or
 * feathers and wings come before the body so that it hides their roots, while face and belly come
 * after it. Pose carries the animation state, and colour and belly mark come from one table
 * indexed by colour number.
 */
#include <cmath>

#include "Cells.h"

namespace artgen {

namespace {

// Chosen so that under simulated protanopia, deuteranopia and tritanopia every pair of body colours
// stays at least 24 CIELAB units apart; the belly marks carry the difference for everyone else.
constexpr BirdColour kBirdColours[] = {
    {"yellow", hex(0xffc928), Mark::Circle},
    {"green", hex(0x51cf66), Mark::Triangle},
    {"blue", hex(0x3d8bfd), Mark::Square},
    {"purple", hex(0x862e9c), Mark::Diamond},
    {"red", hex(0xc92a2a), Mark::Star},
    {"rainbow", hex(0xf4f4f4), Mark::Heart},
};

// Inks shared by the species here; changing kBeak also recolours the feet.
const Rgb kInk = hex(0x3a2a3e);
const Rgb kBeak = hex(0xff9a1f);
const Rgb kWood = hex(0xb9824a);
const Rgb kIce = hex(0xbfe9fb);

void drawEye(cairo_t* cr, double x, double y, double r, bool blink, double lookX) {
    // A closed eye is one curve sagging below y, and the early return skips the eyeball, pupil and
    // highlight.
    if (blink) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.2);
        setColor(cr, kInk);
        cairo_move_to(cr, x - r * 0.9, y);
        cairo_curve_to(cr, x - r * 0.4, y + r * 0.6, x + r * 0.4, y + r * 0.6, x + r * 0.9, y);
        cairo_stroke(cr);
        return;
    }
    ellipsePath(cr, x, y, r, r * 1.1);
    fillOutline(cr, hex(0xffffff), kInk, 2.2);
    // lookX moves pupil and highlight together. The pupil is 0.52 * r wide each way, so a shift
    // beyond 0.48 * r, about 4.3 for r = 9, would push it past the white.
    ellipsePath(cr, x + lookX, y + r * 0.12, r * 0.52, r * 0.58);
    fillOnly(cr, kInk);
    ellipsePath(cr, x + lookX + r * 0.2, y - r * 0.18, r * 0.18, r * 0.18);
    fillOnly(cr, hex(0xffffff));
}

void drawFeet(cairo_t* cr, int legs) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A negative legs value selects the short resting feet. It must be handled before the walking
    // code, where legs % 4 would otherwise give a negative index into lift.
    if (legs < 0) {
        for (int side : {-1, 1}) {
            ellipsePath(cr, side * 12, 42, 8, 4.5);
            fillOutline(cr, kBeak, darker(kBeak), 2);
        }
        return;
    }
    // Long walking legs, alternating: phase 0/2 planted, 1/3 one leg lifted.
    static constexpr double lift[4][2] = {{0, 0}, {9, 0}, {0, 0}, {0, 9}};
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? -12 : 12;
        // At phase 1 the left foot rises from 62 to 53, at phase 3 the right one does. Planted
        // feet lie below the cell box, whose lower edge is at 50, so walking poses need a canvas
        // with extra room.
        const double footY = 62 - lift[legs % 4][i];
        setColor(cr, darker(kBeak, 0.2));
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x + (i == 0 ? -3 : 3), footY);
        cairo_stroke(cr);
        ellipsePath(cr, x + (i == 0 ? -6 : 6), footY + 1, 9, 4.5);
        fillOutline(cr, kBeak, darker(kBeak), 2);
    }
}

}  // namespace

const BirdColour& birdColour(int colorIndex) {
    // An index outside 0 to 5 falls back to the last entry, so the lookup stays within the table.
    // The 5 has to follow the table's size.
    if (colorIndex < 0 || colorIndex > 5) colorIndex = 5;
    return kBirdColours[colorIndex];
}

void beginPose(cairo_t* cr, const Pose& pose) {
    cairo_save(cr);
    // Rotation and scaling pivot on (0, 44), near the feet, so a squashed or tilted figure stays
    // on the ground. With scaleY = 0.5 a point at y = -32 moves to 6, while y = 44 stays put.
    cairo_translate(cr, pose.dx, pose.dy + 44);
    cairo_rotate(cr, pose.angle);
    cairo_scale(cr, pose.scaleX, pose.scaleY);
    cairo_translate(cr, 0, -44);
    // The aura is painted before the group opens, so it sits behind the figure and pose.alpha
    // doesn't fade it. It thins to fully clear at radius 50.
    if (pose.glow > 0) {
        cairo_pattern_t* aura = cairo_pattern_create_radial(0, 4, 10, 0, 4, 50);
        cairo_pattern_add_color_stop_rgba(aura, 0, 1, 1, 0.85, 0.8 * pose.glow);
        cairo_pattern_add_color_stop_rgba(aura, 1, 1, 1, 0.6, 0);
        cairo_set_source(cr, aura);
        ellipsePath(cr, 0, 4, 50, 50);
        cairo_fill(cr);
        cairo_pattern_destroy(aura);
    }
    // Collects the parts in a group so that they fade as one image; applying alpha to parts singly
    // would show the feet and wing roots through the body.
    if (pose.alpha < 1) cairo_push_group(cr);
}

// Needs the same pose values that beginPose received: the alpha test decides whether there is a
// group to pop, and that group must be closed before the matching restore.
void endPose(cairo_t* cr, const Pose& pose) {
    if (pose.alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, pose.alpha);
    }
    cairo_restore(cr);
}

void drawBird(cairo_t* cr, int colorIndex, BirdKind kind, const Pose& pose, int iceLevel) {
    const BirdColour& colour = birdColour(colorIndex);
    const bool rainbow = colorIndex == 5;
    Rgb body = colour.body;
    // Wood keeps a 0.3 share of the bird's colour, so wooden birds of different colours still
    // differ in the body as well as the mark.
    if (kind == BirdKind::Wood) body = mix(kWood, colour.body, 0.3);
    if (kind == BirdKind::Ice) body = kIce;
    const Rgb outline = kind == BirdKind::Ice ? hex(0x4a9cc4) : darker(body, 0.55);

    beginPose(cr, pose);
    drawFeet(cr, pose.legs);

    if (kind == BirdKind::Jumper) {
        // Jumpers get long ears in place of head feathers. Multiplying x and angle by side mirrors
        // one drawing to both sides.
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, side * 13, -26);
            cairo_rotate(cr, side * 0.28);
            ellipsePath(cr, 0, -12, 8, 17);
            fillOutline(cr, body, outline, 3);
            ellipsePath(cr, 0, -11, 3.8, 12);
            fillOnly(cr, hex(0xffb3c6));
            cairo_restore(cr);
        }
    } else if (kind == BirdKind::Ice) {
        for (int i = -1; i <= 1; ++i) {
            // Three ice spikes at x = -11, 0 and 11; abs(i) lowers the outer tips, which end at
            // -40 against -46 in the middle.
            const double xy[] = {i * 11.0 - 6, -28, i * 11.0 + 6, -28, i * 11.0, -46.0 + std::abs(i) * 6};
            polygonPath(cr, xy, 3);
            fillOutline(cr, hex(0xe8f8ff), outline, 2);
        }
    } else {
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, i * 7, -28);
            cairo_rotate(cr, i * 0.45);
            ellipsePath(cr, 0, -7, 4.5, 9);
            fillOutline(cr, rainbow ? hex(0xff5a5f) : darker(body, 0.15), outline, 2);
            cairo_restore(cr);
        }
    }

    // Wings behind the body; they lift for magic and flapping frames.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 34, 10);
        // The wing turns about its own centre, from 0.5 radians at wing = 0 to 1.4 at wing = 1;
        // side flips the direction so the pair moves symmetrically.
        cairo_rotate(cr, side * (0.5 + 0.9 * pose.wing));
        ellipsePath(cr, 0, 0, 10, 16);
        fillOutline(cr, rainbow ? hex(0x9775fa) : darker(body, 0.12), outline, 3);
        cairo_restore(cr);
    }

    ellipsePath(cr, 0, 6, 38, 36);
    if (rainbow) {
        // The four numbers are the bounding box of the body ellipse: x from -38 to 38, y from -30
        // to 42. The ellipse is then laid down again to give the outline a path to stroke.
        fillRainbow(cr, -38, -30, 76, 72);
        ellipsePath(cr, 0, 6, 38, 36);
        setColor(cr, outline);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        fillOutline(cr, body, outline, 4, kind == BirdKind::Ice ? 0.92 : 1.0);
    }

    if (kind == BirdKind::Wood) {
        setColor(cr, darker(kWood, 0.45), 0.55);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 3; ++i) {
            // Each stroke clears the path, so the next arc starts afresh; without that, cairo_arc
            // would join it to the previous one with a straight line.
            cairo_arc(cr, -18 + i * 3, -6 + i * 12, 10 + i * 4, M_PI * 0.9, M_PI * 1.6);
            cairo_stroke(cr);
        }
        cairo_arc(cr, 22, 26, 6, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    if (kind == BirdKind::Ice) {
        setColor(cr, hex(0xffffff), 0.85);
        ellipsePath(cr, -18, -10, 7, 12);
        cairo_fill(cr);
    }

    // Belly patch with the colour's own shape mark.
    ellipsePath(cr, 0, 21, 23, 16);
    fillOnly(cr, kind == BirdKind::Wood ? hex(0xf1d6ae) : lighter(body, rainbow ? 0.6 : 0.55));
    if (kind == BirdKind::Ice) {
        for (int i = 0; i < iceLevel; ++i) {
            // Ice birds show their level as a centred row of snowflakes instead of a colour mark:
            // level 2 puts them at -6.5 and 6.5, level 3 at -13, 0 and 13, and level 0 draws none.
            const double x = (i - (iceLevel - 1) / 2.0) * 13;
            starPath(cr, x, 22, 7, 3, 6);
            fillOutline(cr, hex(0xffffff), hex(0x2f7fb0), 1.5);
        }
    } else {
        markPath(cr, colour.mark, 0, 22, 17);
        // On wood the mark takes the full body colour with an ink edge, since the body itself is
        // mostly brown. Elsewhere a darkened shade stands out from the pale belly.
        const Rgb markFill = kind == BirdKind::Wood ? colour.body : darker(colour.body, 0.42);
        fillOutline(cr, rainbow ? hex(0xff5a8a) : markFill, kind == BirdKind::Wood ? kInk : markFill, 1.5);
    }

    // Wooden birds keep their eyes shut whatever pose.blink says. Both eyes get the same lookX, so
    // the gaze goes to one side.
    drawEye(cr, -13, -6, 9, pose.blink || kind == BirdKind::Wood, 1.5);
    drawEye(cr, 13, -6, 9, pose.blink || kind == BirdKind::Wood, 1.5);
    if (kind != BirdKind::Wood && kind != BirdKind::Ice) {
        for (int side : {-1, 1}) {
            ellipsePath(cr, side * 25, 7, 5, 3.5);
            fillOnly(cr, hex(0xff7b9c), 0.55);
        }
    }
    const double beak[] = {-7, 2, 7, 2, 0, 12};
    polygonPath(cr, beak, 3);
    fillOutline(cr, kBeak, darker(kBeak), 2);
    endPose(cr, pose);
}

// hitPoints drives the crest feathers and the plasters, with 3 as full health. The feet stay in
// the resting form because pose.legs isn't used here.
void drawEagle(cairo_t* cr, int hitPoints, const Pose& pose) {
    const Rgb body = hex(0x8a5a3b), outline = hex(0x3b2417);
    beginPose(cr, pose);
    drawFeet(cr, -1);
    // Crest feathers: one per hit point left, so damage reads without colour.
    for (int i = 0; i < 3; ++i) {
        // Feathers are lost from the right: with 2 hit points the first two stay pale and solid,
        // and the third shrinks to a faint ghost.
        const bool kept = i < hitPoints;
        cairo_save(cr);
        cairo_translate(cr, (i - 1) * 12, -30);
        cairo_rotate(cr, (i - 1) * 0.4);
        ellipsePath(cr, 0, -8, 5, 11);
        if (kept)
            fillOutline(cr, hex(0xf5f0e6), outline, 2.5);
        else
            fillOutline(cr, body, outline, 1.5, 0.25);
        cairo_restore(cr);
    }
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 33, 12);
        cairo_rotate(cr, side * (0.35 + pose.wing));
        const double wing[] = {0, -16, side * 14.0, 14, side * 4.0, 20, -side * 8.0, 12};
        polygonPath(cr, wing, 4);
        fillOutline(cr, darker(body, 0.15), outline, 3);
        cairo_restore(cr);
    }
    ellipsePath(cr, 0, 8, 37, 34);
    fillOutline(cr, body, outline, 4);
    // White head cap.
    cairo_save(cr);
    // The cap ellipse is wider than the body, 40 against 37, so it is clipped to the body outline.
    // The restore below lifts the clip, which would otherwise cut off the beak and brows drawn
    // later.
    ellipsePath(cr, 0, 8, 37, 34);
    cairo_clip(cr);
    ellipsePath(cr, 0, -14, 40, 24);
    fillOnly(cr, hex(0xf5f0e6));
    cairo_restore(cr);
    ellipsePath(cr, 0, 25, 18, 11);
    fillOnly(cr, hex(0xc89466));
    // The lookX values 1 and -1 turn both pupils towards the beak. The slanted brows follow so
    // that they cut across the tops of the eyes.
    drawEye(cr, -13, -8, 7.5, pose.blink, 1);
    drawEye(cr, 13, -8, 7.5, pose.blink, -1);
    setColor(cr, outline);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -22, -21);
    cairo_line_to(cr, -6, -14);
    cairo_move_to(cr, 22, -21);
    cairo_line_to(cr, 6, -14);
    cairo_stroke(cr);
    // Hooked beak.
    cairo_move_to(cr, -8, 0);
    cairo_curve_to(cr, -4, -4, 10, -3, 10, 6);
    cairo_curve_to(cr, 10, 12, 4, 16, 1, 18);
    cairo_curve_to(cr, 2, 12, -4, 8, -8, 6);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xffc21a), darker(hex(0xffc21a), 0.5), 2);
    if (hitPoints < 3) {
        // Sticking plasters show the eagle is hurt.
        for (int i = 0; i < 3 - hitPoints; ++i) {
            cairo_save(cr);
            cairo_translate(cr, i == 0 ? 20 : -22, i == 0 ? 22 : 28);
            cairo_rotate(cr, i == 0 ? -0.6 : 0.5);
            roundedRect(cr, -10, -4, 20, 8, 3);
            fillOutline(cr, hex(0xf7d9b5), hex(0xa57a55), 1.5);
            cairo_restore(cr);
        }
    }
    endPose(cr, pose);
}

// Follows the layering of drawBird, with ear tufts and large eye discs. Like the eagle, it uses
// the resting feet whatever pose.legs holds.
void drawOwl(cairo_t* cr, const Pose& pose) {
    const Rgb body = hex(0x7b6a8f), outline = hex(0x33283f);
    beginPose(cr, pose);
    drawFeet(cr, -1);
    for (int side : {-1, 1}) {
        const double tuft[] = {side * 16.0, -24, side * 34.0, -44, side * 32.0, -18};
        polygonPath(cr, tuft, 3);
        fillOutline(cr, body, outline, 3);
    }
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 34, 14);
        cairo_rotate(cr, side * (0.3 + 1.2 * pose.wing));
        ellipsePath(cr, 0, 0, 9, 18);
        fillOutline(cr, darker(body, 0.15), outline, 3);
        cairo_restore(cr);
    }
    ellipsePath(cr, 0, 6, 37, 38);
    fillOutline(cr, body, outline, 4);
    ellipsePath(cr, 0, 26, 20, 14);
    fillOnly(cr, hex(0xd9cfe6));
    setColor(cr, outline, 0.6);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i) {
        const double y = 20 + i * 7;
        // The step of 2 skips j = 0, leaving two columns of small V-shaped feathers in rows at y =
        // 20, 27 and 34, gathered into one path for the single stroke after the loops.
        for (int j = -1; j <= 1; j += 2) {
            cairo_move_to(cr, j * 6 - 4, y);
            cairo_line_to(cr, j * 6, y + 3);
            cairo_line_to(cr, j * 6 + 4, y);
        }
    }
    cairo_stroke(cr);
    // Glow also shifts the iris from orange towards pale yellow, on top of the aura from
    // beginPose.
    const Rgb iris = mix(hex(0xff9f1c), hex(0xfff275), pose.glow);
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 15, -4, 14, 14);
        fillOutline(cr, hex(0xf3ecf8), outline, 2.5);
        // A blink replaces iris and pupil with a level line, while the pale disc around them
        // stays.
        if (pose.blink) {
            setColor(cr, outline);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, side * 15 - 9, -3);
            cairo_line_to(cr, side * 15 + 9, -3);
            cairo_stroke(cr);
        } else {
            ellipsePath(cr, side * 15, -4, 9, 9);
            fillOnly(cr, iris);
            ellipsePath(cr, side * 15, -4, 4.5, 4.5);
            fillOnly(cr, outline);
        }
    }
    // Comes after the eyes because the discs nearly meet in the middle, with edges at x = -1 and
    // 1, and the beak overlaps both.
    const double beak[] = {-5, 6, 5, 6, 0, 15};
    polygonPath(cr, beak, 3);
    fillOutline(cr, kBeak, darker(kBeak), 2);
    endPose(cr, pose);
}

}  // namespace artgen
