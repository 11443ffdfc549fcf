/*
 * Defines the frame-by-frame animations of the effects, the hammer, the two chickens and the
 * falling egg, and appends them to one list of armatures. Each animation holds a frame count, a
 * time per frame and a closure that draws frame i around the origin of the armature's frame. The
 * closures turn i into a progress value or a sine wave and derive positions, sizes and opacity
 * from it. The chickens share drawChicken, which the egg animation also uses for the chick that
 * peeks out between two shell halves.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Cells.h"

namespace artgen {

namespace {

// Seconds per frame, so a 12-frame effect lasts 0.6 s.
constexpr double kFrameTime = 0.05;

// Selects the eyes; Worried and Scared also make drawChicken add a drop of sweat beside the head.
enum class Face { Open, Happy, Sleepy, Worried, Scared };

struct Chicken {
    Rgb body;
    Rgb comb;
    bool bow;  // the second mascot wears a bow, so the two read apart without colour
};

const Rgb kInk = hex(0x3a2a3e);

void chickenEyes(cairo_t* cr, Face face) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        const double x = side * 20, y = -14;
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        switch (face) {
        case Face::Happy:
            // Clears any current point, since cairo_arc would otherwise join it to the arc with a
            // straight line. The sweep passes through 1.5 pi, the top of the circle when y points
            // down, so the closed eye arches upward.
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 4, 8, M_PI * 1.1, M_PI * 1.9);
            cairo_stroke(cr);
            break;
        case Face::Sleepy:
            cairo_move_to(cr, x - 8, y + 2);
            cairo_line_to(cr, x + 8, y + 2);
            cairo_stroke(cr);
            break;
        case Face::Open:
        case Face::Worried:
        case Face::Scared: {
            const double r = face == Face::Scared ? 12 : 10;
            ellipsePath(cr, x, y, r, r * 1.1);
            fillOutline(cr, hex(0xffffff), kInk, 2.5);
            // A worried pupil shifts 2 units towards the beak, the others 1.5 units outward. A
            // scared eye has a larger white but a smaller pupil: radius 12 gives a pupil 3.6 wide
            // from its centre, against 5 for the open eye.
            ellipsePath(cr, x + side * (face == Face::Worried ? -2 : 1.5), y + 1, r * (face == Face::Scared ? 0.3 : 0.5),
                        r * (face == Face::Scared ? 0.3 : 0.55));
            fillOnly(cr, kInk);
            if (face == Face::Worried) {
                setColor(cr, kInk);
                cairo_set_line_width(cr, 3);
                // The inner end of the brow is 5 units higher than the outer one, and multiplying
                // by side mirrors it for the other eye.
                cairo_move_to(cr, x - side * 10, y - 18);
                cairo_line_to(cr, x + side * 8, y - 13);
                cairo_stroke(cr);
            }
            break;
        }
        }
    }
}

// A chicken in a 200 x 200 frame, centred; hop lifts it, lean tilts it, kick swings one leg.
void drawChicken(cairo_t* cr, const Chicken& c, Face face, double hop, double lean, double flap, double kick) {
    const Rgb outline = darker(c.body, 0.6);
    cairo_save(cr);
    // The three transforms rotate the bird about the point (0, 70) near its feet, so a lean sways
    // the head while the feet stay almost in place. Subtracting hop from the first shift lifts the
    // whole bird, pivot included.
    cairo_translate(cr, 0, 70 - hop);
    cairo_rotate(cr, lean);
    cairo_translate(cr, 0, -70);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        // The kick moves just the leg on the right of the picture.
        const double swing = side == 1 ? kick : 0;
        cairo_save(cr);
        // The origin moves to the hip before the rotation, so the leg swings from its upper end.
        // With a kick of 1.1 the lower end goes from (0, 22) to about (20, 10), that is outward
        // and up.
        cairo_translate(cr, side * 16, 50);
        cairo_rotate(cr, -swing);
        setColor(cr, hex(0xe8590c));
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 22);
        cairo_stroke(cr);
        ellipsePath(cr, side * 4, 24, 12, 5);
        fillOutline(cr, hex(0xff922b), hex(0xa6400b), 2);
        cairo_restore(cr);
    }
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 52, 10);
        // The sign of side mirrors the turn, so a positive flap tips the tops of both wings
        // outward. The wings and the comb are drawn before the body, which hides their inner
        // edges.
        cairo_rotate(cr, side * (0.4 + flap));
        ellipsePath(cr, 0, 0, 14, 26);
        fillOutline(cr, darker(c.body, 0.12), outline, 3.5);
        cairo_restore(cr);
    }
    // Comb of three bumps.
    for (int i = -1; i <= 1; ++i) {
        // The middle bump sits at -58 and the outer two at -53, following the curve of the head.
        ellipsePath(cr, i * 12, -58 + std::abs(i) * 5, 10, 13);
        fillOutline(cr, c.comb, darker(c.comb, 0.5), 3);
    }
    ellipsePath(cr, 0, 2, 56, 56);
    fillOutline(cr, c.body, outline, 5);
    ellipsePath(cr, 0, 26, 32, 24);
    fillOnly(cr, lighter(c.body, 0.5));
    chickenEyes(cr, face);
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 34, 4, 8, 5);
        fillOnly(cr, hex(0xff7b9c), 0.55);
    }
    const double beak[] = {-10, -2, 10, -2, 0, 14};
    polygonPath(cr, beak, 3);
    fillOutline(cr, hex(0xff922b), hex(0xa6400b), 2.5);
    ellipsePath(cr, 0, 18, 5, 7);
    fillOnly(cr, c.comb);
    if (face == Face::Worried || face == Face::Scared) {
        cairo_move_to(cr, 44, -34);
        cairo_curve_to(cr, 52, -22, 52, -14, 44, -14);
        cairo_curve_to(cr, 36, -14, 36, -22, 44, -34);
        fillOutline(cr, hex(0xa5d8ff), hex(0x1c5d99), 2);
    }
    if (c.bow) {
        for (int side : {-1, 1}) {
            // Each triangle has one point at (30, -44), so both loops meet under the knot drawn
            // after them.
            const double wing[] = {30, -44, 30 + side * 18.0, -56, 30 + side * 18.0, -32};
            polygonPath(cr, wing, 3);
            fillOutline(cr, hex(0xff8cc6), hex(0xa61e4d), 2.5);
        }
        ellipsePath(cr, 30, -44, 6, 6);
        fillOutline(cr, hex(0xff5ca8), hex(0xa61e4d), 2);
    }
    cairo_restore(cr);
}

Animation chickenAnimation(const Chicken& c, const std::string& name) {
    auto anim = [c, name](cairo_t* cr, int i) {
        // One full sine wave over eight frames: 0 at frame 0, 1 at frame 2, 0 at 4 and -1 at 6.
        // Frame 8 would equal frame 0, so the motion repeats without a jump. Where the absolute
        // value is used, the movement peaks twice per cycle.
        const double w = std::sin(2 * M_PI * i / 8);
        // The name selects the motion, and a name without a branch draws an empty frame. A new
        // entry in chickenArmature's list therefore needs a branch here too.
        if (name == "stand") drawChicken(cr, c, Face::Open, 0, 0, 0, 0);
        else if (name == "idle") drawChicken(cr, c, i == 5 ? Face::Sleepy : Face::Open, 0, 0.03 * w, 0.1 * std::fabs(w), 0);
        else if (name == "exciting1") drawChicken(cr, c, Face::Happy, 8 * std::fabs(w), 0, 0.4 * std::fabs(w), 0);
        else if (name == "exciting2") drawChicken(cr, c, Face::Happy, 16 * std::fabs(w), 0.08 * w, 0.7 * std::fabs(w), 0);
        else if (name == "exciting3") drawChicken(cr, c, Face::Happy, 26 * std::fabs(w), 0.15 * w, 1.1 * std::fabs(w), 0);
        else if (name == "sleepy") {
            drawChicken(cr, c, Face::Sleepy, 0, 0.1 + 0.03 * w, 0, 0);
            // The letter rises and grows with the frame number, from (60, -60) at size 18 to (74,
            // -81) at size 25 in frame 7.
            outlinedText(cr, "z", 60 + i * 2, -60 - i * 3, 18 + i, hex(0xffffff), kInk, 2);
        } else if (name == "Anxious") drawChicken(cr, c, Face::Worried, 0, 0.06 * w, 0.2, 0);
        else if (name == "Fear") drawChicken(cr, c, Face::Scared, 0, 0, 0.05 * (i % 2 ? 1 : -1) + 0.6, 0);
        else if (name == "kick") drawChicken(cr, c, Face::Open, 0, -0.1 * std::fabs(w), 0.2, 1.1 * std::fabs(w));
    };
    // Eight frames match the period of the sine wave above; changing one without the other breaks
    // the loop. The standing pose does not depend on i, so one frame is enough.
    const int frames = name == "stand" ? 1 : 8;
    return {name, frames, name == "sleepy" ? 0.12 : 0.08, anim, {}};
}

ArmatureArt chickenArmature(const std::string& name, const Chicken& c) {
    ArmatureArt a{name, "", 200, 200, {}};
    for (const char* anim : {"idle", "stand", "exciting1", "exciting2", "exciting3", "sleepy", "Anxious", "Fear", "kick"})
        a.animations.push_back(chickenAnimation(c, anim));
    return a;
}

void shell(cairo_t* cr, double cx, double cy, double angle, bool top) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    if (top) {
        cairo_move_to(cr, -40, 0);
        cairo_curve_to(cr, -40, -50, 40, -50, 40, 0);
        // The teeth run from right to left because the dome's curve ends at the right rim; the
        // last point returns to the start of the outline.
        const double zig[] = {40, 0, 26, 10, 13, 0, 0, 10, -13, 0, -26, 10, -40, 0};
        for (int k = 0; k < 7; ++k) cairo_line_to(cr, zig[2 * k], zig[2 * k + 1]);
    } else {
        cairo_move_to(cr, -44, 0);
        // Here the teeth run from left to right and point up, and the curve that follows closes
        // the bowl from the right rim back to the left.
        const double zig[] = {-30, -10, -16, 0, -2, -10, 12, 0, 26, -10, 44, 0};
        for (int k = 0; k < 6; ++k) cairo_line_to(cr, zig[2 * k], zig[2 * k + 1]);
        cairo_curve_to(cr, 44, 50, -44, 50, -44, 0);
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(0xfff6e0), hex(0x9c7b55), 4);
    cairo_restore(cr);
}

}  // namespace

void addCharacterArmatures(std::vector<ArmatureArt>& out) {
    out.push_back({"FeatherCrownEffects", "", 180, 180, {
        {"FeatherState_effect01", 10, kFrameTime, [](cairo_t* cr, int i) {
            // Ten frames divided by 9 make t exactly 1 in the last one, where the ring and stars
            // have faded out completely. The divisor has to stay one less than the frame count.
            const double t = i / 9.0;
            setColor(cr, hex(0xffe066), 1 - t);
            cairo_set_line_width(cr, 6 * (1 - t) + 1);
            ellipsePath(cr, 0, 0, 20 + 50 * t, 14 + 36 * t);
            cairo_stroke(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = k * M_PI / 3 + t;
                // The stars travel on an ellipse 4 units outside the ring at every t, while the t
                // in the angle turns them by one radian overall.
                starPath(cr, (24 + 50 * t) * std::cos(a), (18 + 36 * t) * std::sin(a), 8 * (1 - t) + 2, 3, 4, a);
                fillOnly(cr, hex(0xffffff), 1 - t);
            }
        }, {}},
        {"FeatherState_effect02", 14, kFrameTime, [](cairo_t* cr, int i) {
            const double t = i / 13.0;
            for (int k = 0; k < 12; ++k) {
                // Twelve feathers 30 degrees apart move from radius 10 to 86, within the 90 units
                // between centre and frame edge, and shrink to half their length.
                const double a = k * M_PI / 6, r = 10 + 76 * t;
                drawFeather(cr, k % 5, r * std::cos(a), r * std::sin(a), 22 * (1 - 0.5 * t), a + M_PI / 2);
            }
            // The sine lets the star swell and shrink again, while its opacity falls steadily.
            starPath(cr, 0, 0, 60 * std::sin(M_PI * t) + 2, 20 * std::sin(M_PI * t) + 1, 8, t);
            fillOnly(cr, hex(0xfff3a0), 1 - t);
        }, {}},
    }});
    // Chips of wood swirl over the bird; the colour changes while they cover it.
    out.push_back({"wood_effect", "", 160, 160, {
        {"woodSwitch", 12, kFrameTime, [](cairo_t* cr, int i) {
            // Cover rises from 0 to about 0.99 in frames 5 and 6 and falls back to 0. The "change"
            // event is set at 6, when the chips and the disc hide the most; moving either would
            // expose the swap.
            const double t = i / 11.0, cover = std::sin(M_PI * t);
            for (int k = 0; k < 10; ++k) {
                const double a = k * 2 * M_PI / 10 + t * 5, r = 18 + 40 * cover;
                cairo_save(cr);
                cairo_translate(cr, r * std::cos(a), r * std::sin(a));
                cairo_rotate(cr, a * 2);
                roundedRect(cr, -9, -4, 18, 8, 3);
                fillOutline(cr, k % 2 ? hex(0xc98f4e) : hex(0xe0b073), hex(0x6e4522), 1.5, 0.3 + 0.7 * cover);
                cairo_restore(cr);
            }
            ellipsePath(cr, 0, 0, 40 * cover + 1, 40 * cover + 1);
            fillOnly(cr, hex(0xfff0d0), 0.5 * cover);
        }, {{6, "change"}}},
    }});
    // The hammer winds up, swings down onto the cell's centre and rests there; the blast starts as it strikes.
    out.push_back({"hammer", "", 240, 240, {
        {"hammer", 12, kFrameTime, [](cairo_t* cr, int i) {
            // One angle per frame, so the table must be as long as the frame count. The hammer
            // leans back to 0.65, reaches -0.78 in frame 6, bounces to -0.7 and settles.
            static constexpr double angle[12] = {0.3, 0.45, 0.6, 0.65, 0.35, -0.25, -0.78, -0.7, -0.74, -0.77, -0.78, -0.78};
            cairo_save(cr);
            // The rotation is about the grip at (45, 60). At -0.78 the middle of the head, 82
            // units up the handle, comes down at about (-13, 2), close to the cell's centre.
            cairo_translate(cr, 45, 60);
            cairo_rotate(cr, angle[i]);
            roundedRect(cr, -6, -80, 12, 86, 5);
            fillOutline(cr, hex(0xc98f4e), hex(0x6e4522), 3);
            roundedRect(cr, -36, -100, 72, 36, 9);
            fillOutline(cr, hex(0x9aa5b1), hex(0x3f4a56), 4);
            roundedRect(cr, -36, -100, 14, 36, 5);
            fillOnly(cr, hex(0xc7d0d9));
            cairo_restore(cr);
            // The sparks start in the same frame as the "hit" event and fade over the next three;
            // in frame 9 their opacity is already 0.
            if (i >= 6 && i <= 9) {
                const double t = (i - 6) / 3.0;
                setColor(cr, hex(0xffe066), 1 - t);
                cairo_set_line_width(cr, 5);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                for (int k = 0; k < 8; ++k) {
                    const double a = k * M_PI / 4 + 0.2;
                    cairo_move_to(cr, (30 + 30 * t) * std::cos(a), (30 + 30 * t) * std::sin(a));
                    cairo_line_to(cr, (46 + 40 * t) * std::cos(a), (46 + 40 * t) * std::sin(a));
                }
                cairo_stroke(cr);
            }
        }, {{6, "hit"}}},
    }});
    out.push_back(chickenArmature("kenken", {hex(0xffd43b), hex(0xf03e3e), false}));
    out.push_back(chickenArmature("qiqi", {hex(0xfff4e6), hex(0xff5ca8), true}));
    // The loss mascot: an egg falls in, cracks and a worried chick peeks out (2 s; the short form only cracks, 1 s).
    const auto lossFrame = [](cairo_t* cr, double fall, double open) {
        // The shake ends at 0.4, the moment the lid begins to lift, so the two movements do not
        // overlap.
        const double shake = open > 0 && open < 0.4 ? 0.12 * std::sin(open * 40) : 0;
        cairo_save(cr);
        // The squared term slows the egg as it lands: for fall 0, 0.2, 0.4, 0.6 and 0.8 it is 120,
        // 76.8, 43.2, 19.2 and 4.8 units above its resting place.
        cairo_translate(cr, 0, -120 * (1 - fall) * (1 - fall));
        if (open >= 0.4) {
            const double peek = (open - 0.4) / 0.6;
            cairo_save(cr);
            cairo_scale(cr, 0.55, 0.55);
            // The chick is drawn before both shell halves, so they cover the parts that have not
            // come out. A full hop of 30 raises it by 16.5 units after the 0.55 scale.
            drawChicken(cr, {hex(0xffd43b), hex(0xf03e3e), false}, Face::Worried, 30 * peek, 0, 0.2, 0);
            cairo_restore(cr);
        }
        shell(cr, 0, 40, shake, false);
        // Runs from 0 to 1 in step with the chick's peek; at 1 the lid has moved to (-30, -50) and
        // tilted by 0.8 radians.
        const double lift = open >= 0.4 ? (open - 0.4) / 0.6 : 0;
        shell(cr, -30 * lift, -10 - 40 * lift, shake - 0.8 * lift, true);
        cairo_restore(cr);
    };
    out.push_back({"broken", "", 200, 320, {
        {"idle", 1, kFrameTime, [lossFrame](cairo_t* cr, int) { lossFrame(cr, 1, 0); }, {}},
        {"loss", 20, 0.1, [lossFrame](cairo_t* cr, int i) {
            // Frames 0 to 4 are the fall, frame 5 is the landed egg, frame 9 reaches 0.4 and
            // brings in the chick, and from frame 15 the open egg holds still. The short form
            // starts landed and passes 0.4 in frame 3.
            lossFrame(cr, std::min(1.0, i / 5.0), i < 5 ? 0.0 : std::min(1.0, (i - 5) / 10.0));
        }, {}},
        {"loss_short", 10, 0.1, [lossFrame](cairo_t* cr, int i) { lossFrame(cr, 1, std::min(1.0, i / 7.0)); }, {}},
    }});
}

}  // namespace artgen
