/*
 * Builds the table of board sound effects, pairing each sound's name with a function that
 * synthesises it. A function creates a buffer of a fixed length in seconds, adds layers such as
 * pops, bells, noise and tones at their start times, and returns it. Layers share nothing but the
 * buffer, so timing between them exists just in the start values, and moving one layer often means
 * moving its partners. Random layers take fixed seeds, which makes them repeat from run to run.
 */
#include "Recipes.h"
#include "fx/SFX.h"

namespace soundgen {

// Pitches are semitones from A4: 3 is C5, 15 is C6, 27 is C7.
std::vector<Recipe> boardRecipes() {
    // The functions capture nothing and each makes its own buffer, so they can run in any order
    // and more than once. Entries that end in a number set the recipe's third member; the others
    // leave it at its default.
    return {
        {SFX::SFX_pop_normal[0], [] { Buffer b(0.2); addPop(b, 0.0, 520.0, 0.9); return b; }},
        {SFX::SFX_pop_normal[1], [] { Buffer b(0.2); addPop(b, 0.0, 620.0, 0.9); return b; }},
        {SFX::SFX_pop_normal[2], [] { Buffer b(0.2); addPop(b, 0.0, 740.0, 0.9); return b; }},
        {SFX::SFX_pop_rainbow, [] {
             Buffer b(0.7);
             addPop(b, 0.0, 660.0, 0.9);
             // The four notes form a C major chord and start 0.05 apart, at 0.03, 0.08, 0.13 and
             // 0.18, so the run grows out of the pop.
             addArpeggio(b, 0.03, {15, 19, 22, 27}, 0.05, 0.35, 0.12);
             return b;
         }},
        {SFX::SFX_pop_special, [] {
             Buffer b(0.6);
             // The low thud and the pop start together and are heard as one hit; the sparkle
             // follows 0.04 later so that it doesn't blur the attack.
             addThud(b, 0.0, 110.0, 0.7);
             addPop(b, 0.0, 440.0, 0.8);
             addSparkle(b, 0.04, 0.25, 6, 0.3, 11);
             return b;
         }},
        {SFX::SFX_pop_box, [] {
             Buffer b(0.4);
             addKnock(b, 0.0, 190.0, 0.9, 21);
             addKnock(b, 0.05, 240.0, 0.6, 22);
             // Designated initialisers must keep the order in which the struct declares its
             // members, so a new setting has to go in at its declared place. Members left out take
             // their defaults.
             addNoise(b, {.start = 0.0, .length = 0.25, .gain = 0.3, .decay = 0.05, .centre = 1800.0, .q = 0.8,
                          .seed = 23});
             return b;
         }},
        {SFX::SFX_pop_ice, [] {
             Buffer b(0.6);
             // The partials are not whole multiples of the base, which gives a brittle, glassy
             // ring in place of a clear musical note. The second bell is higher and quieter and
             // comes 0.03 later, like a second crack.
             addBell(b, 0.0, note(34), 0.5, 0.09, {1.0, 1.47, 2.09, 2.56});
             addBell(b, 0.03, note(39), 0.35, 0.07, {1.0, 1.47, 2.09});
             addNoise(b, {.start = 0.0, .length = 0.18, .gain = 0.45, .decay = 0.03, .centre = 6000.0, .q = 1.0,
                          .seed = 31});
             return b;
         }},
        {SFX::SFX_brush, [] {
             Buffer b(0.7);
             addWhoosh(b, 0.0, 0.45, 700.0, 3200.0, 0.9, 41);
             // The notes start at 0.3, before the 0.45 whoosh has ended, so the stroke and its
             // chime overlap without a gap.
             addArpeggio(b, 0.3, {22, 27}, 0.08, 0.3, 0.15);
             return b;
         }},
        {SFX::SFX_hammer, [] {
             Buffer b(0.7);
             // The swing lasts 0.12 and the thud, the metallic bell and the noise all start at
             // 0.12, so the blow lands as the swing ends. All four values have to move together.
             addWhoosh(b, 0.0, 0.12, 500.0, 1500.0, 0.4, 51);
             addThud(b, 0.12, 80.0, 0.9);
             addBell(b, 0.12, 620.0, 0.35, 0.12, {1.0, 2.32, 4.25, 6.63});
             addNoise(b, {.start = 0.12, .length = 0.1, .gain = 0.5, .decay = 0.02, .centre = 2500.0, .q = 1.0,
                          .seed = 52});
             return b;
         }},
        {SFX::SFX_refresh, [] {
             Buffer b(0.9);
             addWhoosh(b, 0.0, 0.5, 400.0, 2400.0, 0.6, 61);
             // Six notes climb through the C major chord over two octaves, from 0.1 to 0.4, and so
             // stay within the 0.5 long whoosh.
             addArpeggio(b, 0.1, {3, 7, 10, 15, 19, 22}, 0.06, 0.35, 0.12);
             return b;
         }},
        {SFX::SFX_lightning, [] {
             Buffer b(0.9);
             // The bolt is a saw wave that falls from 2400 to 90 Hz; the lowpass takes the
             // harshest overtones off the top.
             addTone(b, {.start = 0.0, .length = 0.35, .freq = 2400.0, .freqEnd = 90.0, .wave = Wave::Saw,
                         .gain = 0.35, .attack = 0.001, .decay = 0.12, .lowpass = 5000.0});
             // One generator supplies the nine crackles in turn. The braces evaluate their values
             // from left to right, so start, gain, centre and seed are drawn in that order, and
             // adding or moving a draw changes every later crackle.
             Rng rng(71);
             for (int i = 0; i < 9; ++i)
                 addNoise(b, {.start = 0.5 * rng.uniform(), .length = 0.06, .gain = 0.4 + 0.4 * rng.uniform(),
                              .decay = 0.012, .centre = 2000.0 + 4000.0 * rng.uniform(), .q = 0.8,
                              .seed = rng.next()});
             addThud(b, 0.05, 60.0, 0.6);
             return b;
         }},
        {SFX::SFX_wind, [] {
             // Sweeps start at 0, 0.25 and 0.5 and last 0.45, so neighbours overlap by 0.2 and the
             // last ends at 0.95, inside the buffer. Each sweep sits higher than the one before,
             // and each has its own seed so that the noise doesn't repeat.
             Buffer b(1.0);
             // A windmill: a breathy band that rises and falls with each sweep of the blades.
             for (int i = 0; i < 3; ++i)
                 addWhoosh(b, 0.25 * i, 0.45, 500.0 + 150.0 * i, 1600.0 + 300.0 * i, 0.7, 81 + i);
             return b;
         }},
        {SFX::SFX_special_bird_spawn, [] {
             Buffer b(0.8);
             addArpeggio(b, 0.0, {3, 7, 10, 15}, 0.07, 0.45, 0.14);
             // The sparkle starts at 0.2, almost together with the last note of the arpeggio at
             // 0.21.
             addSparkle(b, 0.2, 0.3, 5, 0.25, 91);
             return b;
         }},
        {SFX::SFX_rainbow_spawn_horizontal, [] {
             Buffer b(0.8);
             // The start and end frequencies are equal, so this whoosh stays level where the
             // vertical version climbs. The movement comes from the tone's fast tremolo.
             addWhoosh(b, 0.0, 0.35, 1200.0, 1200.0, 0.4, 101);
             addTone(b, {.start = 0.0, .length = 0.5, .freq = note(15), .freqEnd = note(22), .gain = 0.3,
                         .attack = 0.02, .decay = 0.25, .release = 0.1, .tremoloHz = 14.0, .tremoloDepth = 0.6});
             addSparkle(b, 0.1, 0.4, 5, 0.25, 102);
             return b;
         }},
        {SFX::SFX_rainbow_spawn_vertical, [] {
             Buffer b(0.8);
             // Noise and tone rise together, the tone from G5 to C7, to suggest upward movement.
             addWhoosh(b, 0.0, 0.4, 600.0, 3000.0, 0.4, 111);
             addTone(b, {.start = 0.0, .length = 0.5, .freq = note(10), .freqEnd = note(27), .gain = 0.3,
                         .attack = 0.02, .decay = 0.25, .release = 0.1});
             addSparkle(b, 0.1, 0.4, 5, 0.25, 112);
             return b;
         }},
        {SFX::SFX_rainbow_spawn_fourways, [] {
             Buffer b(0.9);
             addWhoosh(b, 0.0, 0.45, 600.0, 3000.0, 0.35, 121);
             addWhoosh(b, 0.0, 0.45, 3000.0, 700.0, 0.35, 122);
             // A step of 0.0 starts all four notes at once, so this is a chord and not a run. The
             // two whooshes above cross each other, one rising and one falling.
             addArpeggio(b, 0.0, {15, 19, 22, 27}, 0.0, 0.3, 0.2);
             addSparkle(b, 0.1, 0.5, 8, 0.25, 123);
             return b;
         }},
        {SFX::SFX_tree1, [] {
             Buffer b(0.7);
             // Leaves: several soft rustles, high and airy.
             Rng rng(131);
             // The rustles start every 0.07 but last 0.16, so they overlap into one continuous
             // sound that ends at 0.51. A random centre keeps them from sounding like the same
             // noise repeated.
             for (int i = 0; i < 6; ++i)
                 addNoise(b, {.start = 0.07 * i, .length = 0.16, .gain = 0.5, .attack = 0.03, .decay = 0.05,
                              .centre = 3500.0 + 2000.0 * rng.uniform(), .q = 0.9, .seed = rng.next()});
             addKnock(b, 0.0, 300.0, 0.3, 132);
             return b;
         }},
        {SFX::SFX_bird_drop, [] {
             Buffer b(0.2);
             // The pitch falls exactly one octave, from 1300 to 650 Hz, in 0.13.
             addTone(b, {.start = 0.0, .length = 0.13, .freq = 1300.0, .freqEnd = 650.0, .wave = Wave::Triangle,
                         .gain = 0.6, .attack = 0.002, .decay = 0.05, .lowpass = 3000.0});
             return b;
         },
         0.45},
        {SFX::SFX_egg_land, [] {
             Buffer b(0.3);
             addThud(b, 0.0, 170.0, 0.8);
             addKnock(b, 0.0, 420.0, 0.25, 141);
             return b;
         },
         0.6},
        {SFX::SFX_eagle_eat, [] {
             Buffer b(0.6);
             for (int i = 0; i < 2; ++i) {
                 // The two bites differ in their seed, so the second isn't a copy of the first.
                 // The cast is needed because braces don't accept an int variable for an unsigned
                 // member.
                 addNoise(b, {.start = 0.16 * i, .length = 0.1, .gain = 0.8, .decay = 0.03, .centre = 700.0,
                              .q = 1.2, .seed = 151u + static_cast<uint32_t>(i)});
                 addThud(b, 0.16 * i, 120.0, 0.5);
             }
             // A low growl that starts at 0.3, after the second bite has ended at 0.26. The 30 Hz
             // vibrato is fast enough to be heard as roughness.
             addTone(b, {.start = 0.3, .length = 0.25, .freq = 180.0, .freqEnd = 140.0, .wave = Wave::Saw,
                         .gain = 0.2, .attack = 0.02, .release = 0.1, .vibratoHz = 30.0, .vibratoDepth = 0.5,
                         .lowpass = 900.0});
             return b;
         }},
        {SFX::SFX_eagle_hit, [] {
             Buffer b(0.5);
             addThud(b, 0.0, 100.0, 0.7);
             addTone(b, {.start = 0.02, .length = 0.3, .freq = 1100.0, .freqEnd = 800.0, .wave = Wave::Saw,
                         .gain = 0.3, .attack = 0.01, .decay = 0.12, .vibratoHz = 22.0, .vibratoDepth = 1.0,
                         .lowpass = 2500.0});
             return b;
         }},
        {SFX::SFX_eagle_howl, [] {
             Buffer b(1.0);
             addTone(b, {.start = 0.0, .length = 0.9, .freq = 850.0, .freqEnd = 1250.0, .wave = Wave::Saw,
                         .gain = 0.35, .attack = 0.08, .release = 0.4, .vibratoHz = 9.0, .vibratoDepth = 0.8,
                         .lowpass = 2200.0});
             // The breath noise has the same start, length, attack and release as the tone above,
             // so both swell and fade as one voice. Change them as a pair.
             addNoise(b, {.start = 0.0, .length = 0.9, .gain = 0.15, .attack = 0.08, .release = 0.4,
                          .centre = 2500.0, .q = 2.0, .seed = 161});
             return b;
         },
         0.65},
        {SFX::SFX_hatchery_shake, [] {
             Buffer b(0.5);
             // Knocks alternate between 310 and 260 Hz, beginning and ending on the higher one,
             // which suggests rocking from side to side.
             for (int i = 0; i < 5; ++i)
                 addKnock(b, 0.07 * i, i % 2 ? 260.0 : 310.0, 0.7, 171u + static_cast<uint32_t>(i));
             return b;
         },
         0.6},
        {SFX::SFX_hatchery_shake_final, [] {
             Buffer b(0.9);
             for (int i = 0; i < 4; ++i)
                 addKnock(b, 0.06 * i, i % 2 ? 280.0 : 330.0, 0.7, 181u + static_cast<uint32_t>(i));
             // The crack comes at 0.26, after the last knock at 0.18, and the two chirps wait
             // until 0.42 and 0.56, so the shaking, the break and the bird are heard one after
             // another.
             addNoise(b, {.start = 0.26, .length = 0.15, .gain = 0.7, .decay = 0.03, .centre = 2200.0, .q = 0.9,
                          .seed = 186});
             addChirp(b, 0.42, 0.09, 2600.0, 3900.0, 0.5);
             addChirp(b, 0.56, 0.09, 2800.0, 4200.0, 0.5);
             return b;
         }},
        {SFX::SFX_icebird_magic, [] {
             Buffer b(1.0);
             // All four tones glide up by two semitones, so the chord keeps its shape as it rises.
             // The low gain of 0.18 keeps the sum of four at 0.72.
             for (double pitch : {22.0, 27.0, 31.0, 34.0})
                 addTone(b, {.start = 0.0, .length = 0.9, .freq = note(pitch), .freqEnd = note(pitch + 2.0),
                             .gain = 0.18, .attack = 0.15, .release = 0.4, .tremoloHz = 11.0, .tremoloDepth = 0.5});
             addSparkle(b, 0.05, 0.7, 10, 0.2, 191);
             return b;
         }},
        {SFX::SFX_icebird_disappear, [] {
             Buffer b(0.9);
             Rng rng(201);
             // The random delay is at most half of the 0.02 step, so the shards sound irregular
             // but still come in order. Base pitches spread from 2200 to 4800 Hz.
             for (int i = 0; i < 8; ++i)
                 addBell(b, 0.02 * i + 0.01 * rng.uniform(), 2200.0 + 2600.0 * rng.uniform(), 0.3, 0.06,
                         {1.0, 1.53, 2.37});
             addNoise(b, {.start = 0.0, .length = 0.3, .gain = 0.5, .decay = 0.06, .centre = 5000.0, .q = 0.8,
                          .seed = 202});
             // The tone falls an octave, from C7 to C6, under the shards and fades out after them.
             addTone(b, {.start = 0.1, .length = 0.6, .freq = note(27), .freqEnd = note(15), .gain = 0.2,
                         .attack = 0.02, .decay = 0.2, .release = 0.2});
             return b;
         }},
        {SFX::SFX_feather_state_change, [] {
             Buffer b(0.5);
             // E6 and G6 are the middle notes of the chord that the complete sound plays, so the
             // small step leads up to the full one.
             addArpeggio(b, 0.0, {19, 22}, 0.07, 0.5, 0.12);
             return b;
         },
         0.6},
        {SFX::SFX_feather_state_complete, [] {
             Buffer b(1.0);
             addArpeggio(b, 0.0, {15, 19, 22, 27}, 0.08, 0.45, 0.18);
             addSparkle(b, 0.3, 0.4, 8, 0.25, 211);
             return b;
         }},
        {SFX::SFX_cloud_press, [] {
             Buffer b(0.5);
             // The slow attack and the centre that falls from 500 to 250 Hz make a soft, sinking
             // puff without a click.
             addNoise(b, {.start = 0.0, .length = 0.4, .gain = 0.9, .attack = 0.06, .decay = 0.1, .release = 0.15,
                          .centre = 500.0, .centreEnd = 250.0, .q = 0.6, .seed = 221});
             addThud(b, 0.0, 140.0, 0.3);
             return b;
         },
         0.55},
        {SFX::SFX_wood_switch, [] {
             Buffer b(0.35);
             // Two knocks 0.09 apart, the second higher, like a latch moving over and catching.
             addKnock(b, 0.0, 520.0, 0.8, 231);
             addKnock(b, 0.09, 690.0, 0.8, 232);
             return b;
         },
         0.6},
        {SFX::SFX_owl_magic, [] {
             Buffer b(1.1);
             // "Hoo-hoo": a soft low whistle twice, then a sprinkle of magic.
             for (int i = 0; i < 2; ++i)
                 addTone(b, {.start = 0.28 * i, .length = 0.24, .freq = 420.0 - 40.0 * i, .freqEnd = 380.0 - 40.0 * i,
                             .gain = 0.6, .attack = 0.04, .release = 0.12, .vibratoHz = 6.0, .vibratoDepth = 0.2});
             // The second hoot runs from 0.28 to 0.52, so the sparkle at 0.5 enters on its very
             // end.
             addSparkle(b, 0.5, 0.4, 8, 0.3, 241);
             return b;
         },
         0.65},
        {SFX::SFX_glue_effect, [] {
             Buffer b(0.5);
             // The higher q narrows the noise to a band that can be followed by ear as it slides
             // from 1400 to 300 Hz, and the wobbling tone below sinks with it.
             addNoise(b, {.start = 0.0, .length = 0.35, .gain = 0.8, .attack = 0.01, .release = 0.15,
                          .centre = 1400.0, .centreEnd = 300.0, .q = 3.0, .seed = 251});
             addTone(b, {.start = 0.0, .length = 0.3, .freq = 300.0, .freqEnd = 180.0, .gain = 0.3, .attack = 0.01,
                         .release = 0.1, .vibratoHz = 18.0, .vibratoDepth = 1.5});
             return b;
         },
         0.6},
        {SFX::SFX_bird_jump, [] {
             Buffer b(0.35);
             // The pitch rises by more than an octave, the opposite of the falling bird_drop.
             addTone(b, {.start = 0.0, .length = 0.28, .freq = 330.0, .freqEnd = 780.0, .gain = 0.7, .attack = 0.005,
                         .decay = 0.12, .vibratoHz = 16.0, .vibratoDepth = 0.6});
             return b;
         },
         0.6},
        {SFX::SFX_bird_land, [] {
             Buffer b(0.25);
             addThud(b, 0.0, 200.0, 0.7);
             addNoise(b, {.start = 0.0, .length = 0.06, .gain = 0.3, .decay = 0.015, .centre = 1200.0, .q = 1.0,
                          .seed = 261});
             return b;
         },
         0.5},
        {SFX::SFX_rabbit_climb, [] {
             Buffer b(0.6);
             // C5, D5, E5, G5 and A5, a rising pentatonic scale. The loop below reads five
             // entries, so its bound must change with the list.
             const double steps[] = {3, 5, 7, 10, 12};
             for (int i = 0; i < 5; ++i)
                 addTone(b, {.start = 0.07 * i, .length = 0.12, .freq = note(steps[i]), .wave = Wave::Triangle,
                             .gain = 0.5, .attack = 0.002, .decay = 0.04});
             return b;
         },
         0.6},
        {SFX::SFX_readygo, [] {
             Buffer b(1.6);
             // "Ready" as two short beeps, "go" as a long bright chord.
             for (int i = 0; i < 2; ++i)
                 addTone(b, {.start = 0.35 * i, .length = 0.18, .freq = note(10), .wave = Wave::Square, .gain = 0.3,
                             .attack = 0.005, .release = 0.05, .lowpass = 2500.0});
             // The chord starts at 0.75, after the second beep has ended at 0.53. The three notes
             // are quieter than a beep, 0.2 against 0.3, because they add up.
             for (double pitch : {15.0, 19.0, 22.0})
                 addTone(b, {.start = 0.75, .length = 0.7, .freq = note(pitch), .wave = Wave::Square, .gain = 0.2,
                             .attack = 0.005, .decay = 0.4, .release = 0.2, .lowpass = 3000.0});
             addSparkle(b, 0.75, 0.5, 8, 0.2, 271);
             return b;
         }},
        {SFX::SFX_bonus_time, [] {
             Buffer b(1.4);
             const double tune[] = {3, 7, 10, 15, 10, 15};
             // Start times for the notes in tune, index by index; both lists and the loop bound of
             // 6 must stay the same length. The longer wait between 0.36 and 0.54 gives the tune
             // its rhythm.
             const double at[] = {0.0, 0.12, 0.24, 0.36, 0.54, 0.66};
             // The last note is held for 0.6 with a slow decay and vibrato and ends at 1.26. The
             // others last 0.16, longer than the usual step of 0.12, so they run into each other.
             for (int i = 0; i < 6; ++i)
                 addTone(b, {.start = at[i], .length = i == 5 ? 0.6 : 0.16, .freq = note(tune[i]), .wave = Wave::Saw,
                             .gain = 0.3, .attack = 0.01, .decay = i == 5 ? 0.3 : 0.0, .release = 0.05,
                             .vibratoHz = 5.5, .vibratoDepth = i == 5 ? 0.15 : 0.0, .lowpass = 2200.0});
             addSparkle(b, 0.66, 0.5, 8, 0.2, 281);
             return b;
         }},
        {SFX::SFX_bonus_time_pop, [] {
             Buffer b(0.6);
             addNoise(b, {.start = 0.0, .length = 0.2, .gain = 0.8, .decay = 0.04, .centre = 1500.0, .q = 0.7,
                          .seed = 291});
             addSparkle(b, 0.05, 0.3, 8, 0.3, 292);
             return b;
         }},
        {SFX::SFX_bonus_time_pop_last, [] {
             Buffer b(1.2);
             // The deep thud, the longer and lower noise and twice as many sparkles set this
             // closing burst apart from the ordinary bonus pop.
             addThud(b, 0.0, 70.0, 0.9);
             addNoise(b, {.start = 0.0, .length = 0.5, .gain = 0.8, .decay = 0.1, .centre = 900.0, .q = 0.6,
                          .seed = 301});
             addSparkle(b, 0.08, 0.8, 16, 0.3, 302);
             return b;
         }},
        {SFX::SFX_rainbow_time, [] {
             Buffer b(1.8);
             const double run[] = {3, 5, 7, 10, 12, 15, 17, 19, 22, 24, 27};
             // Eleven bells climb the pentatonic scale over two octaves, from C5 to C7. The last
             // starts at 0.7, and the rest of the 1.8 buffer is left for ringing and sparkle.
             for (int i = 0; i < 11; ++i) addBell(b, 0.07 * i, note(run[i]), 0.35, 0.15);
             addSparkle(b, 0.5, 1.0, 14, 0.2, 311);
             return b;
         }},
        {SFX::SFX_combos[0], [] {
             Buffer b(0.8);
             // The three combo sounds build one chord: C6 and E6 here, then G6, then C7. The later
             // ones also last longer and add sparkle, so a higher combo sounds richer.
             addArpeggio(b, 0.0, {15, 19}, 0.08, 0.5, 0.18);
             return b;
         }},
        {SFX::SFX_combos[1], [] {
             Buffer b(0.9);
             addArpeggio(b, 0.0, {15, 19, 22}, 0.08, 0.5, 0.2);
             addSparkle(b, 0.2, 0.3, 5, 0.2, 321);
             return b;
         }},
        {SFX::SFX_combos[2], [] {
             Buffer b(1.1);
             addArpeggio(b, 0.0, {15, 19, 22, 27}, 0.08, 0.5, 0.22);
             addSparkle(b, 0.25, 0.5, 10, 0.25, 322);
             return b;
         }},
        // The three layers may sound together, so they are the notes of one chord.
        {SFX::SFX_rainbow_combos[0], [] { Buffer b(0.7); addBell(b, 0.02, note(15), 0.5, 0.18); return b; }, 0.5},
        {SFX::SFX_rainbow_combos[1], [] { Buffer b(0.7); addBell(b, 0.04, note(19), 0.5, 0.18); return b; }, 0.5},
        {SFX::SFX_rainbow_combos[2], [] { Buffer b(0.7); addBell(b, 0.06, note(22), 0.5, 0.18); return b; }, 0.5},
        {SFX::SFX_goal_get, [] { Buffer b(0.6); addBell(b, 0.0, note(31), 0.6, 0.14); return b; }, 0.55},
        {SFX::SFX_goal_finish, [] {
             Buffer b(1.0);
             // The run ends on note 31, the same pitch that goal_get plays alone, so finishing a
             // goal sounds like an extension of collecting for it.
             addArpeggio(b, 0.0, {22, 27, 31}, 0.07, 0.45, 0.2);
             addSparkle(b, 0.15, 0.4, 8, 0.25, 331);
             return b;
         }},
        {SFX::SFX_fly_light_trail, [] {
             Buffer b(0.5);
             // The rising whoosh and the sparkle both start at once, so the trail is heard from
             // the first moment of the flight.
             addWhoosh(b, 0.0, 0.35, 2500.0, 6000.0, 0.4, 341);
             addSparkle(b, 0.0, 0.3, 5, 0.25, 342);
             return b;
         },
         0.45},
    };
}

}  // namespace soundgen
