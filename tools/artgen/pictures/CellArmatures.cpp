/*
 * Builds the frame-by-frame animations of everything that can sit in a cell. A CellDraw binds a
 * drawing function to fixed choices such as colour or hit points; still, idleHop, idleWobble and
 * pop wrap it into an Animation whose callback turns a frame number into a Pose and draws it. The
 * armature functions collect such animations under their names, and addCellArmatures appends the
 * results to the caller's list. Callbacks depend on the frame number and on values captured by
 * copy, so frames can be drawn in any order and after the builders have returned.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Cells.h"

namespace artgen {

namespace {

// In seconds per frame, so a 12-frame animation lasts 0.6 s.
constexpr double kFrameTime = 0.05;
constexpr int kFrame = 144;  // room for a cell that hops, or swells as it pops
using CellDraw = std::function<void(cairo_t*, const Pose&)>;

// Sine of i/n of a full turn. Frame n would equal frame 0, so frames 0 to n - 1 loop without a
// doubled frame.
double wave(int i, int n) { return std::sin(2 * M_PI * i / n); }

Animation still(const std::string& name, CellDraw draw) {
    return {name, 1, kFrameTime, [draw](cairo_t* cr, int) { draw(cr, Pose{}); }, {}};
}

// A hop with a squash before and after and a blink on the way up.
Animation idleHop(const std::string& name, CellDraw draw) {
    return {name, 12, kFrameTime, [draw](cairo_t* cr, int i) {
        // Both tables need one entry per frame, so they change together with the frame count of
        // 12.
        static constexpr double lift[12] = {0, 0, 4, 10, 14, 15, 14, 10, 4, 0, 0, 0};
        static constexpr double squash[12] = {1, 0.9, 1.04, 1.06, 1.03, 1, 1.03, 1.05, 1.02, 0.9, 0.96, 1};
        Pose p;
        // y grows downwards, so a lift is a negative offset.
        p.dy = -lift[i];
        p.scaleY = squash[i];
        // Widens the cell as it flattens and narrows it as it stretches: a height of 0.9 goes with
        // a width of 1.1, which roughly keeps the area.
        p.scaleX = 2 - squash[i];
        p.blink = i == 4 || i == 5;
        p.wing = lift[i] / 15;
        draw(cr, p);
    }, {}};
}

// A wobble for blocks that do not hop.
Animation idleWobble(const std::string& name, CellDraw draw) {
    return {name, 10, kFrameTime, [draw](cairo_t* cr, int i) {
        Pose p;
        // The last factor damps the swing, from about 0.09 radians at frame 2 to 0.03 the other
        // way at frame 7, so the block settles before the loop restarts.
        p.angle = 0.12 * wave(i, 10) * (1 - i / 10.0);
        draw(cr, p);
    }, {}};
}

// Swells, then bursts into sparks as it fades.
Animation pop(CellDraw draw) {
    return {"disappear", 8, kFrameTime, [draw](cairo_t* cr, int i) {
        static constexpr double scale[8] = {1.08, 1.16, 0.92, 1.1, 1.2, 1.26, 1.3, 1.32};
        Pose p;
        p.scaleX = p.scaleY = scale[i];
        p.dy = 44 * (scale[i] - 1);
        // Fully opaque through frame 2, then down by a sixth per frame to 1/6 at frame 7.
        p.alpha = i < 3 ? 1.0 : 1.0 - (i - 2) / 6.0;
        draw(cr, p);
        if (i >= 3) {
            // Eight sparks, 45 degrees apart, fly from radius 30 to 62 between frames 3 and 7,
            // while their size drops from 7 to 3 and their opacity from 1 to 0.2. They stay within
            // 72 units of the centre, half of kFrame; a longer flight needs that checked again.
            const double r = 30 + (i - 3) * 8;
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4 + 0.3;
                starPath(cr, r * std::cos(a), r * std::sin(a), 7 - (i - 3), 3, 4, a);
                fillOnly(cr, hex(0xfff3b0), 1.0 - (i - 3) / 5.0);
            }
        }
    }, {}};
}

CellDraw birdDraw(int colour, BirdKind kind, int iceLevel = 0) {
    return [=](cairo_t* cr, const Pose& p) { drawBird(cr, colour, kind, p, iceLevel); };
}

// Gives the three animations the plain birds use; jumperArmature starts from the same set and adds
// a fourth.
ArmatureArt birdArmature(const std::string& name, const std::string& atlas, CellDraw draw) {
    return {name, atlas, kFrame, kFrame, {still("stand1", draw), idleHop("idle1", draw), pop(draw)}};
}

ArmatureArt jumperArmature(const std::string& name, int colour) {
    ArmatureArt a = birdArmature(name, "stars_scale1", birdDraw(colour, BirdKind::Jumper));
    a.animations.push_back({"rising", 8, kFrameTime, [colour](cairo_t* cr, int i) {
        Pose p;
        // Steps through leg positions 0 to 3 twice in the eight frames.
        p.legs = i % 4;
        // The absolute value gives two bobs per four frames, between 18 and 21 units up. The wings
        // below peak at frames 2 and 6, so the whole motion repeats cleanly.
        p.dy = -18 - 3 * std::abs(wave(i, 4));
        p.wing = 0.3 * std::abs(wave(i, 8));
        drawBird(cr, colour, BirdKind::Jumper, p);
    }, {}});
    return a;
}

ArmatureArt eagleArmature() {
    ArmatureArt a{"eagle", "stars_scale0.2", kFrame, kFrame, {}};
    // One standing and one idle animation per hit point count, with the count as the name's
    // suffix.
    for (int hp = 1; hp <= 3; ++hp) {
        const CellDraw draw = [hp](cairo_t* cr, const Pose& p) { drawEagle(cr, hp, p); };
        a.animations.push_back(still("stand" + std::to_string(hp), draw));
        a.animations.push_back({"idle" + std::to_string(hp), 10, kFrameTime, [draw](cairo_t* cr, int i) {
            Pose p;
            // Cutting off the negative half of the wave gives one flap in frames 0 to 5 and a rest
            // afterwards, during which the blink at frame 7 falls.
            p.wing = 0.5 * std::max(0.0, wave(i, 10));
            p.scaleY = 1 + 0.05 * std::max(0.0, wave(i, 10));
            p.blink = i == 7;
            draw(cr, p);
        }, {}});
    }
    a.animations.push_back(pop([](cairo_t* cr, const Pose& p) { drawEagle(cr, 1, p); }));
    return a;
}

ArmatureArt eggArmature() {
    const CellDraw draw = [](cairo_t* cr, const Pose& p) { drawEgg(cr, p); };
    // These names end in "-1", unlike the "stand1" and "idle1" of birdArmature. They are different
    // strings, so the hyphen matters.
    return {"egg", "stars_scale0.2", kFrame, kFrame, {still("stand-1", draw), idleWobble("idle-1", draw), pop(draw)}};
}

ArmatureArt cageArmature() {
    ArmatureArt a{"box", "stars_scale1", kFrame, kFrame, {}};
    for (int hp = 1; hp <= 5; ++hp) {
        const CellDraw draw = [hp](cairo_t* cr, const Pose& p) { drawCage(cr, hp, p); };
        a.animations.push_back(still("stand" + std::to_string(hp), draw));
        a.animations.push_back(idleWobble("idle" + std::to_string(hp), draw));
    }
    // The last cage falls apart: its planks spin away from the centre.
    a.animations.push_back({"disappear", 8, kFrameTime, [](cairo_t* cr, int i) {
        // Each piece is a quarter of the whole cage: k odd is the right side and k below 2 the top
        // half. The squares of 50 units are large enough to hold the cage with its outline.
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            const double side = k % 2 ? 1 : -1, spread = i * 6.0;
            // All pieces move outwards by 6 units a frame, and the squared term adds a fall that
            // speeds up. At frame 7 the spread is 42 and the fall 29.4, so upper pieces end 12.6
            // above their place and lower ones 71.4 below.
            cairo_translate(cr, side * spread, (k < 2 ? -1 : 1) * spread + i * i * 0.6);
            cairo_rotate(cr, side * i * 0.12);
            cairo_rectangle(cr, k % 2 ? 0 : -50, k < 2 ? -50 : 0, 50, 50);
            // The clip is set after the move and turn, so it travels with its piece; drawCage then
            // paints the full cage and one quarter remains.
            cairo_clip(cr);
            Pose p;
            p.alpha = 1 - i / 8.0;
            drawCage(cr, 1, p);
            cairo_restore(cr);
        }
    }, {}});
    return a;
}

ArmatureArt snowArmature() {
    ArmatureArt a{"ice", "stars_scale1", kFrame, kFrame, {}};
    for (int hp = 1; hp <= 5; ++hp) {
        // A crack growth of 1 shows the cracks for this hit point count at full length.
        a.animations.push_back(still("stand" + std::to_string(hp),
                                     [hp](cairo_t* cr, const Pose& p) { drawSnowBlock(cr, hp, 1, p); }));
        // A glint slides across the block.
        a.animations.push_back({"idle" + std::to_string(hp), 10, kFrameTime, [hp](cairo_t* cr, int i) {
            drawSnowBlock(cr, hp, 1, Pose{});
            cairo_save(cr);
            // The clip keeps the glint inside the block. By frame 9 the strip starts at x = 56,
            // beyond the clip's right edge at 40, so it has left the block when the loop restarts.
            roundedRect(cr, -40, -36, 80, 76, 12);
            cairo_clip(cr);
            const double x = -70 + i * 14;
            const double glint[] = {x, 40, x + 14, 40, x + 44, -40, x + 30, -40};
            polygonPath(cr, glint, 4);
            fillOnly(cr, hex(0xffffff), 0.55);
            cairo_restore(cr);
        }, {}});
    }
    // A hit lasts 1.4 s: the block shakes, flakes fly off, the new cracks grow in, then it rests.
    for (int hp = 0; hp <= 4; ++hp) {
        a.animations.push_back({"break" + std::to_string(hp), 14, 0.1, [hp](cairo_t* cr, int i) {
            Pose p;
            // Side to side with shrinking steps: -4, 3.2, -2.4, 1.6, -0.8, then still from frame
            // 5.
            p.dx = i < 5 ? 4.0 * (i % 2 ? 1 : -1) * (5 - i) / 5.0 : 0;
            // break0 is drawn as a block with one hit point. The growth is 0 up to frame 2 and
            // reaches 1 at frame 8, where the resting frames begin.
            drawSnowBlock(cr, std::max(hp, 1), std::clamp((i - 2) / 6.0, 0.0, 1.0), p);
            // The flakes' opacity, 1 - i / 8, reaches zero at frame 8. Going on would also drive
            // their radius to zero at frame 10 and below it after that.
            if (i >= 8) return;
            for (int k = 0; k < 6; ++k) {
                const double a0 = k * M_PI / 3 + 0.4, r = 36 + i * 5;
                ellipsePath(cr, r * std::cos(a0), r * std::sin(a0) + i * 1.5, 4.5 - i * 0.45, 4.5 - i * 0.45);
                fillOutline(cr, hex(0xffffff), hex(0x7fb6d6), 1.2, 1 - i / 8.0);
            }
        }, {}});
    }
    a.animations.push_back(pop([](cairo_t* cr, const Pose& p) { drawSnowBlock(cr, 1, 1, p); }));
    return a;
}

ArmatureArt crownArmature() {
    ArmatureArt a{"FeatherCrown", "stars_scale1", kFrame, kFrame, {}};
    // Covers each combination of the five feather bits, so the number in the name is the mask
    // drawFeatherCrown receives.
    for (int mask = 0; mask < 32; ++mask)
        a.animations.push_back(still("FeatherState_" + std::to_string(mask),
                                     [mask](cairo_t* cr, const Pose& p) { drawFeatherCrown(cr, mask, p); }));
    a.animations.push_back({"disappear", 8, kFrameTime, [](cairo_t* cr, int i) {
        Pose p;
        p.dy = -i * 5;
        p.scaleX = p.scaleY = 1 + i * 0.05;
        p.alpha = 1 - i / 8.0;
        // Mask 31 has all five bits set, so the crown leaves complete, rising 35 units by the last
        // frame.
        drawFeatherCrown(cr, 31, p);
    }, {}});
    return a;
}

ArmatureArt iceBirdArmature(int level) {
    const std::string name = "icebird" + std::to_string(level);
    const CellDraw draw = birdDraw(0, BirdKind::Ice, level);
    ArmatureArt a{name, "stars_scale0.2", kFrame, kFrame, {still("stand-1", draw), idleHop("idle-1", draw)}};
    a.animations.push_back({"magic-1", 12, kFrameTime, [draw](cairo_t* cr, int i) {
        Pose p;
        // Half a sine wave, 0 at frames 0 and 11 and highest in between, so the glow and wings
        // start and finish at rest.
        p.glow = std::sin(M_PI * i / 11);
        p.wing = p.glow;
        draw(cr, p);
        for (int k = 0; k < 5; ++k) {
            const double a0 = k * 2 * M_PI / 5 + i * 0.35, r = 46;
            starPath(cr, r * std::cos(a0), r * std::sin(a0), 10 * p.glow + 1, 3.5, 6);
            fillOutline(cr, hex(0xe6f8ff), hex(0x2f7fb0), 1.5, p.glow);
        }
    }, {}});
    // The bird melts into a drop that falls; the drop's splash is where the sound plays.
    a.animations.push_back({"disappear-1", 12, kFrameTime, [draw](cairo_t* cr, int i) {
        // The bird shrinks and fades to half opacity over frames 0 to 5 and is then left out,
        // while the drop is already falling in front of it.
        if (i < 6) {
            Pose p;
            p.scaleX = 1 - i * 0.12;
            p.scaleY = 1 - i * 0.14;
            p.alpha = 1 - i * 0.1;
            draw(cr, p);
        }
        const double t = i / 11.0;
        // The squared time makes the fall speed up, from y = -10 at frame 0 to 50 at frame 11, the
        // height of the ripple.
        const double y = -10 + 60 * t * t;
        cairo_move_to(cr, 0, y - 14);
        cairo_curve_to(cr, 9, y - 2, 9, y + 8, 0, y + 8);
        cairo_curve_to(cr, -9, y + 8, -9, y - 2, 0, y - 14);
        fillOutline(cr, hex(0x9fdcf7), hex(0x2f7fb0), 2, i < 9 ? 1.0 : (12 - i) / 3.0);
        // The ripple starts at the same frame number as the "waterdrop" entry below; change the
        // two together.
        if (i >= 6) {
            setColor(cr, hex(0x2f7fb0), 1 - (i - 6) / 6.0);
            cairo_set_line_width(cr, 2);
            ellipsePath(cr, 0, 50, 6 + (i - 6) * 5, 2 + (i - 6));
            cairo_stroke(cr);
        }
    }, {{6, "waterdrop"}}});
    a.animations.push_back(pop(draw));
    return a;
}

ArmatureArt owlArmature() {
    const CellDraw draw = [](cairo_t* cr, const Pose& p) { drawOwl(cr, p); };
    ArmatureArt a{"owl", "stars_scale0.2", kFrame, kFrame, {still("stand1", draw), idleHop("idle1", draw)}};
    a.animations.push_back({"action", 12, kFrameTime, [](cairo_t* cr, int i) {
        Pose p;
        // The wings open over four frames and stay open. The action ends with wing 1 and a 3-unit
        // lift, which is exactly where actionend begins, so the wings and height join without a
        // jump.
        p.wing = std::min(1.0, i / 4.0);
        p.glow = 0.5 + 0.5 * std::sin(i * 0.9);
        p.dy = -3 * std::min(1.0, i / 4.0);
        drawOwl(cr, p);
        for (int k = 0; k < 3; ++k) {
            // An offset of 2.1 radians is about a third of a turn and spaces the three stars
            // evenly. At 0.5 per frame, 12 frames make almost a full circle, so a repeat shows
            // little jump.
            const double a0 = i * 0.5 + k * 2.1;
            markPath(cr, Mark::Star, 40 * std::cos(a0), -10 + 30 * std::sin(a0), 10);
            fillOnly(cr, hex(0xd9b3ff), 0.8);
        }
    }, {}});
    a.animations.push_back({"actionend", 6, kFrameTime, [](cairo_t* cr, int i) {
        Pose p;
        p.wing = 1 - i / 5.0;
        p.dy = -3 * (1 - i / 5.0);
        drawOwl(cr, p);
    }, {}});
    a.animations.push_back(pop(draw));
    return a;
}

}  // namespace

void addCellArmatures(std::vector<ArmatureArt>& out) {
    // A name's position in these tables is the colour number handed to the drawing functions, so
    // the order must not change. Index 4 is called red in three tables and orange in the
    // hatcheries.
    static const char* const plain[] = {"yellow", "green", "blue", "purple", "red", "rainbow"};
    static const char* const jumpers[] = {"s-yellow", "s-green", "s-blue", "s-purple", "s-red"};
    static const char* const hatcheries[] = {"yellow_egg", "green_egg", "blue_egg", "purple_egg", "orange_egg"};
    static const char* const wood[] = {"wood_yellow", "wood_green", "wood_blue", "wood_purple", "wood_red"};

    // One frame that paints nothing.
    out.push_back({"null", "stars_scale1", kFrame, kFrame, {{"stand-1", 1, kFrameTime, [](cairo_t*, int) {}, {}}}});
    // Six passes, because the rainbow bird has index 5; the other tables stop at five names.
    for (int c = 0; c < 6; ++c) out.push_back(birdArmature(plain[c], "stars_scale0.2", birdDraw(c, BirdKind::Plain)));
    const CellDraw grass = [](cairo_t* cr, const Pose& p) { drawGrass(cr, p); };
    out.push_back({"grass", "stars_scale0.2", kFrame, kFrame, {still("stand-1", grass), {"disappear", 8, kFrameTime,
        [](cairo_t* cr, int i) {
            Pose p;
            // The tuft flattens to 0.23 of its height and widens to 1.28 by frame 7 as it fades.
            p.scaleY = 1 - i * 0.11;
            p.scaleX = 1 + i * 0.04;
            p.alpha = 1 - i / 8.0;
            drawGrass(cr, p);
            for (int k = 0; k < 5; ++k) {
                // Five feathers start 18 units apart and rise 7 units a frame, drifting left or
                // right by turns. The k % 3 term staggers their starting heights by 0, 4 or 8.
                const double x = (k - 2) * 18 + (k % 2 ? 1 : -1) * i * 3, y = 10 - i * 7 + k % 3 * 4;
                drawFeather(cr, 1, x, y, 12, (k - 2) * 0.6 + i * 0.3);
            }
        }, {}}}});
    out.push_back(eagleArmature());
    out.push_back(eggArmature());
    for (int c = 0; c < 5; ++c) out.push_back(jumperArmature(jumpers[c], c));
    out.push_back(cageArmature());
    out.push_back(snowArmature());
    for (int c = 0; c < 5; ++c)
        out.push_back({hatcheries[c], "stars_scale1", kFrame, kFrame,
                       {still("stand-1", [c](cairo_t* cr, const Pose& p) { drawHatchery(cr, c, p); })}});
    out.push_back(crownArmature());
    for (int level = 1; level <= 3; ++level) out.push_back(iceBirdArmature(level));
    out.push_back(owlArmature());
    for (int c = 0; c < 5; ++c) {
        const CellDraw draw = birdDraw(c, BirdKind::Wood);
        // Wooden birds get a still frame and a pop, with no idle animation.
        out.push_back({wood[c], "stars_scale1", kFrame, kFrame, {still("stand1", draw), pop(draw)}});
    }
}

}  // namespace artgen
