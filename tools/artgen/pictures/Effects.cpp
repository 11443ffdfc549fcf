/*
 * Registers the frames of the game's effects: bursts, smoke, lightning, falling feathers and
 * leaves, interface glows, a pointing hand and trails. Registration draws nothing; each list entry
 * holds a name, a sheet, a size and a callback that paints one frame when it is run. addSequence
 * turns a numbered run of frames into such entries and hands each callback both its progress t and
 * its frame number. Smooth effects work from t, while those that differ by step or variant use the
 * number. Some callbacks leave transforms or line settings on the context, so each picture needs
 * to start from a fresh state.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"
#include "Cells.h"

namespace artgen {

namespace {

// Adds frames first..last of one effect; draw gets t in [0, 1] across the sequence.
void addSequence(std::vector<Picture>& out, const char* format, int first, int last, const char* sheet, int w, int h,
                 std::function<void(cairo_t*, int, int, double, int)> draw) {
    for (int i = first; i <= last; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        // Frames 1 to 5 get t = 0, 0.25, 0.5, 0.75 and 1. A single frame gets 1, which avoids
        // dividing zero by zero, and the cast keeps the division from truncating to an integer.
        const double t = last == first ? 1.0 : double(i - first) / (last - first);
        // Captures by value because the callback runs after this loop has ended, when references
        // to draw, t and i would dangle.
        out.push_back({name, sheet, w, h, [draw, t, i](cairo_t* cr, int width, int height) { draw(cr, width, height, t, i); }});
    }
}

// Paints a radial gradient that is white at the centre, reaches the core colour at 35% of the
// radius and is fully transparent at the rim, so the circle shows no hard edge.
void glowDot(cairo_t* cr, double x, double y, double r, Rgb core, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, core.r, core.g, core.b, alpha * 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, core.r, core.g, core.b, 0);
    cairo_set_source(cr, p);
    ellipsePath(cr, x, y, r, r);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this releases
    // only the local one.
    cairo_pattern_destroy(p);
}

// A bird's burst: a flash, a ring that widens and sparks that fly out and fade.
void burst(cairo_t* cr, int w, int h, double t, Rgb tint, int sparks, double twist) {
    const double cx = w / 2.0, cy = h / 2.0, R = w * 0.48;
    // The flash lives only in the opening third. Over ten frames t is 0, 0.11, 0.22 and 0.33 for
    // the first four, so it shows in those, growing while its alpha drops from 1 to about 0.33.
    if (t < 0.35) glowDot(cr, cx, cy, R * (0.4 + t * 1.4), tint, 1 - t * 2);
    // The ring thins from 11 to 1 as its radius grows from 0.25 R to 0.95 R. At t = 1 the ring and
    // the sparks both reach alpha 0, so the burst ends on an empty frame.
    cairo_set_line_width(cr, 10 * (1 - t) + 1);
    setColor(cr, lighter(tint, 0.5), 1 - t);
    ellipsePath(cr, cx, cy, R * (0.25 + 0.7 * t), R * (0.25 + 0.7 * t));
    cairo_stroke(cr);
    for (int k = 0; k < sparks; ++k) {
        const double a = k * 2 * M_PI / sparks + twist * t;
        // The square root makes sparks leave fast and slow down: at t = 0.25 they have already
        // covered half their way. The angle turns by twist radians over the sequence, and a
        // negative twist turns the other way.
        const double r = R * (0.2 + 0.75 * std::sqrt(t));
        starPath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 9 * (1 - t) + 2, 3.5 * (1 - t) + 1, 4, a);
        fillOnly(cr, k % 2 ? hex(0xffffff) : tint, 1 - t * t);
    }
}

void smokePuff(cairo_t* cr, int w, int h, double t) {
    const double cx = w / 2.0, cy = h / 2.0;
    // Seven puffs in alternating greys spread out from the centre, swell from 0.1 to 0.2 of the
    // width, rise by 10 units and fade to nothing.
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * M_PI / 7 + 0.4;
        const double r = w * (0.08 + 0.3 * t);
        ellipsePath(cr, cx + r * std::cos(a), cy + r * std::sin(a) - t * 10, w * (0.1 + 0.1 * t), w * (0.1 + 0.1 * t));
        fillOnly(cr, k % 2 ? hex(0xe9eef5) : hex(0xc9d3e0), 1 - t);
    }
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        const double r = w * (0.15 + 0.33 * t);
        cairo_save(cr);
        // The t * t term pulls the chips down slowly at first and then faster, like gravity, up to
        // 20 units by the end. Save and restore around each chip stop its shift and spin from
        // adding to the next one.
        cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a) + t * t * 20);
        cairo_rotate(cr, a + t * 4);
        cairo_rectangle(cr, -5, -3, 10, 6);
        fillOnly(cr, hex(0x8d6e4a), 1 - t);
        cairo_restore(cr);
    }
}

// A lightning bolt across the frame, with a fresh zigzag each frame.
void bolt(cairo_t* cr, int w, int h, int frame) {
    // Seeding from the frame number gives each frame its own zigzag, yet the same one on every
    // run.
    Scatter rng(frame * 17 + 3);
    cairo_move_to(cr, 0, h / 2.0);
    const int steps = 8;
    // Only the seven inner points are jittered, so the bolt enters and leaves at mid-height. At h
    // = 60 the offset is at most 21, and with half of the widest stroke, 7, that makes 28, still
    // inside the half-height of 30.
    for (int s = 1; s < steps; ++s) cairo_line_to(cr, w * s / double(steps), h / 2.0 + rng.range(-h * 0.35, h * 0.35));
    cairo_line_to(cr, w, h / 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes one path three times from wide to narrow, giving a translucent halo, a lilac body
    // and a white core. The first two strokes must preserve the path, and the last clears it.
    setColor(cr, hex(0x8f6bff), 0.5);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xc9b8ff));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void fingerFrame(cairo_t* cr, int w, int h, int frame) {
    // Frames 1-3 move the finger down, 4-5 press (a ring), 6 lifts it.
    static constexpr double press[7] = {0, 0, 0.35, 0.7, 1, 1, 0.4};
    // The frame number is the index, with entry 0 as filler, so frame has to be within 0 to 6. The
    // sequence passes 1 to 6.
    const double p = press[frame];
    if (frame == 4 || frame == 5) {
        // The ring widens from radius 10 to 20 and fades from 0.9 to 0.5 between the two press
        // frames. It is drawn before the hand, so the finger covers part of it.
        setColor(cr, hex(0xffffff), frame == 4 ? 0.9 : 0.5);
        cairo_set_line_width(cr, 4);
        ellipsePath(cr, w * 0.36, h * 0.22, 10 + (frame - 4) * 10, 10 + (frame - 4) * 10);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // At full press the hand's origin lands exactly on the ring's centre. At p = 0 it sits 6 units
    // right of that and 12 below. The scale on the next line then shrinks the hand by up to 6%
    // around the same origin.
    cairo_translate(cr, w * 0.36 + 6 * (1 - p), h * 0.22 + 12 * (1 - p));
    cairo_scale(cr, 1 - 0.06 * p, 1 - 0.06 * p);
    const Rgb skin = hex(0xffd9b3), edge = hex(0x8a5a3a);
    roundedRect(cr, -8, -4, 16, 52, 8);  // pointing finger
    fillOutline(cr, skin, edge, 3);
    roundedRect(cr, -10, 30, 52, 44, 16);  // palm with folded fingers
    fillOutline(cr, skin, edge, 3);
    // Three abutting knuckles, 11 wide, start at x = 6, 17 and 28. They come after the palm so
    // that their outlines stay visible on top of it.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 6 + i * 11, 26, 11, 22, 5);
        fillOutline(cr, skin, edge, 2.5);
    }
    // The cuff spans y = 68 to 86 and the palm ends at 74, so drawing it last hides the palm's
    // lower edge.
    roundedRect(cr, -4, 68, 42, 18, 5);
    fillOutline(cr, hex(0x4dabf7), hex(0x1c5d99), 3);
    cairo_restore(cr);
}

void trail(cairo_t* cr, int w, int h, bool rainbow) {
    cairo_save(cr);
    // The outline starts as a point at the left, halfway up, and opens to the full height at the
    // right edge. Both branches below use up this path, one by clipping and the other by filling.
    cairo_move_to(cr, 0, h / 2.0);
    cairo_curve_to(cr, w * 0.3, 2, w * 0.8, 0, w, 0);
    cairo_line_to(cr, w, h);
    cairo_curve_to(cr, w * 0.8, h, w * 0.3, h - 2.0, 0, h / 2.0);
    cairo_close_path(cr);
    if (rainbow) {
        fillRainbow(cr, 0, 0, w, h);
    } else {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.8, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.95, 1, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
    // Fade the tail so the streak thins out behind the moving head.
    cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    // This operator erases what is already there in proportion to the mask's alpha: all of it at
    // the left edge, half in the middle and nothing at the right. The paint covers the whole
    // surface, so anything else drawn there earlier would fade too.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, mask);
    cairo_paint(cr);
    cairo_pattern_destroy(mask);
    // The operator was changed after the restore above, so nothing else would reset it and later
    // drawing on this context would keep erasing.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void leaf(cairo_t* cr, int w, int h, int variant) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Each variant turns the leaf by about 60 degrees more, so six variants go once round. The
    // transform isn't undone here and remains on the context after the call.
    cairo_rotate(cr, variant * 1.05);
    cairo_move_to(cr, 0, -h * 0.42);
    // Two mirrored curves run from the tip to the base and back, so the outline is closed without
    // a close call.
    cairo_curve_to(cr, w * 0.42, -h * 0.2, w * 0.3, h * 0.3, 0, h * 0.42);
    cairo_curve_to(cr, -w * 0.3, h * 0.3, -w * 0.42, -h * 0.2, 0, -h * 0.42);
    fillOutline(cr, variant % 2 ? hex(0x6bbf4e) : hex(0x9bd85a), hex(0x2f6b25), 1.5);
    setColor(cr, hex(0x2f6b25));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 0, -h * 0.35);
    cairo_line_to(cr, 0, h * 0.4);
    cairo_stroke(cr);
}

}  // namespace

void addEffectPictures(std::vector<Picture>& out) {
    addSequence(out, "b1_%02d.webp", 1, 10, "explosionAnimation", 140, 140,
                [](cairo_t* cr, int w, int h, double t, int) { burst(cr, w, h, t, hex(0xffd43b), 8, 0.6); });
    addSequence(out, "b2_%02d.webp", 1, 10, "explosionAnimation", 140, 140,
                [](cairo_t* cr, int w, int h, double t, int) { burst(cr, w, h, t, hex(0xff8fb1), 10, -0.8); });
    addSequence(out, "teshu_%02d.webp", 1, 9, "explosionAnimation", 150, 150,
                [](cairo_t* cr, int w, int h, double t, int) { smokePuff(cr, w, h, t); });
    // A new block appears out of a swirl of light.
    addSequence(out, "Special-cube_%02d.webp", 1, 14, "explosionAnimation", 140, 140,
                [](cairo_t* cr, int w, int h, double t, int) {
                    // Rises from 0 to 1 and falls back to 0, so the glow and stars fade in and
                    // out. The extra 2 in the glow radius keeps it above zero at both ends.
                    const double grow = std::sin(M_PI * t);
                    glowDot(cr, w / 2.0, h / 2.0, w * 0.45 * grow + 2, hex(0xb197fc), grow);
                    for (int k = 0; k < 6; ++k) {
                        // The stars spiral inward while turning 5 radians: at w = 140 the radius
                        // shrinks from 62 to 6.
                        const double a = k * M_PI / 3 + t * 5, r = w * 0.4 * (1 - t) + 6;
                        starPath(cr, w / 2.0 + r * std::cos(a), h / 2.0 + r * std::sin(a), 8, 3, 4, a);
                        fillOnly(cr, hex(0xffffff), grow);
                    }
                });
    addSequence(out, "shuaxin_%02d.webp", 1, 10, "explosionAnimation", 130, 130,
                [](cairo_t* cr, int w, int h, double t, int) {
                    const double alpha = std::sin(M_PI * t);
                    cairo_set_line_width(cr, 9);
                    static constexpr unsigned bands[] = {0xff5a5f, 0xffe066, 0x69db7c, 0x4dabf7, 0x9775fa};
                    for (int k = 0; k < 5; ++k) {
                        setColor(cr, hex(bands[k]), alpha);
                        // The five arcs start 72 degrees apart, about 1.26 radians, and each
                        // covers 0.9, which leaves a gap between colours. The whole ring turns 6
                        // radians over the sequence, a little short of a full circle.
                        const double a0 = t * 6 + k * 2 * M_PI / 5;
                        cairo_new_path(cr);
                        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.38, a0, a0 + 0.9);
                        cairo_stroke(cr);
                    }
                });
    // Tall frames: the game stretches them over the column the windmill clears.
    addSequence(out, "wind_%02d.webp", 1, 5, "explosionAnimation", 120, 480,
                [](cairo_t* cr, int w, int h, double, int frame) {
                    for (int k = 0; k < 7; ++k) {
                        // Moves each arc down 30 units per frame and wraps it at the bottom. In
                        // frame 5 the last arc would be at 420 + 150 = 570, which wraps to 90 in a
                        // frame 480 high.
                        const double y = std::fmod(k * 70 + frame * 30.0, h);
                        setColor(cr, hex(0xe3fafc), 0.75);
                        cairo_set_line_width(cr, 6);
                        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                        cairo_new_path(cr);
                        // Each arc is exactly half a circle, and the odd ones are rotated by a
                        // further 0.2 pi so the column doesn't look uniform.
                        cairo_arc(cr, w / 2.0, y, w * 0.34, M_PI * (0.1 + 0.2 * (k % 2)), M_PI * (1.1 + 0.2 * (k % 2)));
                        cairo_stroke(cr);
                    }
                    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
                    // A pale band lies over the arcs, strongest in the middle at alpha 0.45 and
                    // fading to nothing at both sides.
                    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.9, 1, 0);
                    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.75, 0.95, 1, 0.45);
                    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.9, 1, 0);
                    cairo_set_source(cr, p);
                    cairo_paint(cr);
                    cairo_pattern_destroy(p);
                });
    // The bolt needs only the frame number, which picks its zigzag, so t is ignored.
    addSequence(out, "zhongduan_%02d.webp", 1, 5, "explosionAnimation", 200, 60,
                [](cairo_t* cr, int w, int h, double, int frame) { bolt(cr, w, h, frame); });
    addSequence(out, "touwei_%02d.webp", 1, 5, "explosionAnimation", 64, 64,
                [](cairo_t* cr, int w, int h, double t, int) {
                    // The radius swells from 0.3 to 0.5 of the width at frame 3 and shrinks back.
                    // The first and last frames match, and at its widest the glow just reaches the
                    // frame's edge, where it is transparent.
                    glowDot(cr, w / 2.0, h / 2.0, w * (0.3 + 0.2 * std::sin(M_PI * t)), hex(0x9775fa), 1);
                });
    // An egg drops, cracks and a chick hops out.
    addSequence(out, "Rhinoceros_%02d.webp", 1, 11, "explosionAnimation", 130, 130,
                [](cairo_t* cr, int w, int h, double t, int frame) {
                    cairo_translate(cr, w / 2.0, h / 2.0);
                    Pose p;
                    if (frame <= 5) {
                        // Over frames 1 to 5 t runs from 0 to 0.4, so dy goes from -20 to -4 while
                        // the angle wobbles.
                        p.dy = -20 + 20 * t * 2;
                        p.angle = 0.15 * std::sin(frame * 1.7);
                        drawEgg(cr, p);
                    } else {
                        // Frames 6 to 11 cover the second half of t, remapped to one hop: dy is 0
                        // at frame 6, about -11.4 at frames 8 and 9, and 0 again at frame 11.
                        p.dy = -12 * std::sin(M_PI * (t - 0.5) * 2);
                        p.scaleX = p.scaleY = 0.6;
                        p.alpha = frame >= 10 ? 0.5 : 1;
                        drawBird(cr, 0, BirdKind::Plain, p);
                        for (int side : {-1, 1}) {
                            cairo_save(cr);
                            // The two shell halves slide apart as frames pass, from 34 units off
                            // centre at frame 6 to 44 at frame 11, each tilted by its side's sign.
                            cairo_translate(cr, side * (22 + frame * 2), 34);
                            cairo_rotate(cr, side * 0.5);
                            const double shell[] = {-14, 0, 14, 0, 8, -8, 3, 0, -2, -9, -8, 0};
                            polygonPath(cr, shell, 6);
                            fillOutline(cr, hex(0xfff6e0), hex(0x9c7b55), 2);
                            cairo_restore(cr);
                        }
                    }
                });

    const char* const fallingFormats[] = {"yellow_falling_%02d.webp", "Green_falling_%02d.webp", "blue_falling_%02d.webp",
                                          "purple_falling_%02d.webp", "red_falling_%02d.webp"};
    // The index c picks the file name as well as the colour, so the order of the names above has
    // to follow the colour indexes used by birdColour and drawFeather.
    for (int c = 0; c < 5; ++c) {
        addSequence(out, fallingFormats[c], 1, 6, "fallingAnimation", 36, 36, [c](cairo_t* cr, int w, int h, double, int v) {
            // Here v selects a variant rather than a moment in time. Variants 3 and 6 are a plain
            // oval in the bird's body colour, and 1, 2, 4 and 5 are feathers whose last argument
            // is -1, -0.5, 0.5 and 1.
            if (v % 3 == 0) {
                const Rgb body = birdColour(c).body;
                ellipsePath(cr, w / 2.0, h / 2.0, w * 0.3, h * 0.24);
                fillOutline(cr, body, darker(body, 0.55), 2);
            } else {
                drawFeather(cr, c, w / 2.0, h * 0.85, h * 0.75, (v - 3) * 0.5);
            }
        });
    }
    addSequence(out, "leaves_%02d.webp", 1, 6, "fallingAnimation", 32, 32,
                [](cairo_t* cr, int w, int h, double, int v) { leaf(cr, w, h, v); });

    addSequence(out, "lizi_%02d.webp", 1, 3, "uiAnimation", 28, 28, [](cairo_t* cr, int w, int h, double, int v) {
        // Three sizes of the same dot, with radii of 0.33, 0.41 and 0.49 of the width, so the
        // largest still fits the frame.
        glowDot(cr, w / 2.0, h / 2.0, w * (0.25 + 0.08 * v), hex(0xffd43b), 1);
    });
    addSequence(out, "guang_%02d.webp", 1, 5, "uiAnimation", 100, 100, [](cairo_t* cr, int w, int h, double t, int) {
        // Starts partway up the sine, at about 0.59, peaks between frames 2 and 3 and ends at 0.
        // The small corner star uses 1 - pulse, so it brightens and grows as the large one fades.
        const double pulse = std::sin(M_PI * (0.2 + 0.8 * t));
        glowDot(cr, w / 2.0, h / 2.0, w * 0.42, hex(0xfff3a0), 0.35 * pulse);
        starPath(cr, w / 2.0, h / 2.0, w * (0.18 + 0.2 * pulse), w * 0.05, 4, t * 0.8);
        fillOnly(cr, hex(0xffffff), 0.4 + 0.6 * pulse);
        starPath(cr, w * 0.26, h * 0.3, w * 0.08 * (1 - pulse) + 2, 2, 4);
        fillOnly(cr, hex(0xffffff), 1 - pulse);
    });
    addSequence(out, "shou%02d.webp", 1, 6, "uiAnimation", 110, 130,
                [](cairo_t* cr, int w, int h, double, int frame) { fingerFrame(cr, w, h, frame); });
    out.push_back({"backgroundStar.webp", "uiAnimation", 520, 520, [](cairo_t* cr, int w, int h) {
        for (int k = 0; k < 16; ++k) {
            // Sixteen wedges start every pi / 8 and are half that wide, so rays and gaps are
            // equal. Moving to the centre first makes cairo join it to the arc, and closing the
            // path completes the wedge.
            const double a0 = k * M_PI / 8;
            cairo_move_to(cr, w / 2.0, h / 2.0);
            cairo_arc(cr, w / 2.0, h / 2.0, w * 0.5, a0, a0 + M_PI / 16);
            cairo_close_path(cr);
            fillOnly(cr, hex(0xffe38a), 0.5);
        }
        glowDot(cr, w / 2.0, h / 2.0, w * 0.32, hex(0xffe066), 0.9);
    }});
    // The bonus bomb that flies onto a cell when the level's spare steps are paid out.
    out.push_back({"bomb.webp", "uiAnimation", 80, 80, [](cairo_t* cr, int w, int h) {
        ellipsePath(cr, w * 0.46, h * 0.58, w * 0.34, h * 0.34);
        fillOutline(cr, hex(0x3b3f5c), hex(0x1a1c2c), 3);
        ellipsePath(cr, w * 0.36, h * 0.46, w * 0.09, h * 0.07);
        fillOnly(cr, hex(0xffffff), 0.5);
        markPath(cr, Mark::Star, w * 0.46, h * 0.6, w * 0.28);
        fillOutline(cr, hex(0xffd43b), hex(0x8a5a00), 1.5);
        // The cap is drawn after the body because it overlaps the top of it. The fuse then starts
        // at the middle of the cap's upper edge, x = 0.56 + 0.08 = 0.64 of the width, and ends
        // beside the spark.
        roundedRect(cr, w * 0.56, h * 0.16, w * 0.16, h * 0.14, 3);
        fillOutline(cr, hex(0x868e96), hex(0x343a40), 2);
        setColor(cr, hex(0x8a5a3a));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, w * 0.64, h * 0.16);
        cairo_curve_to(cr, w * 0.7, h * 0.04, w * 0.8, h * 0.12, w * 0.84, h * 0.08);
        cairo_stroke(cr);
        starPath(cr, w * 0.86, h * 0.08, w * 0.1, w * 0.04, 6);
        fillOnly(cr, hex(0xffa94d));
    }});
    // Both trails share one shape and one tail fade and differ only in the fill. The blue fill
    // already runs from transparent to opaque, so with the fade its middle keeps about a quarter
    // of full strength.
    out.push_back({"trails/rainbowTrail.webp", "trails", 256, 32, [](cairo_t* cr, int w, int h) { trail(cr, w, h, true); }});
    out.push_back({"trails/trail_blue.webp", "trails", 256, 32, [](cairo_t* cr, int w, int h) { trail(cr, w, h, false); }});
}

}  // namespace artgen
