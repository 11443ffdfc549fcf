/*
 * Lists the sounds for buttons, dialogs, the map, the level end and the chicken moods as a table
 * of recipes. Each entry pairs a file name with a function that allocates a silent buffer of fixed
 * length, adds tones, noise and shared building blocks at chosen times, and returns it by value.
 * Nothing is synthesised while the table is built; that happens when a caller runs an entry's
 * make. The recipes share no state, so they can run in any order. Gains set the balance between
 * layers, while the number after the function is the peak level for the finished sound.
 */
#include "Recipes.h"
#include "fx/SFX.h"

namespace soundgen {
namespace {

// A brass-like note for the fanfares: a filtered saw that opens with a little vibrato.
void addHorn(Buffer& out, double start, double length, double pitch, double gain) {
    // Pitch is in semitones from A4, so 3 is C5. The decay time constant follows the length, so
    // short and long notes fall by the same share: after the full length the level would be
    // exp(-1/0.8), about 29 percent, before the release fade closes it. Keep length above 0.075,
    // the sum of attack and release; the shortest fanfare note is 0.13.
    addTone(out, {.start = start, .length = length, .freq = note(pitch), .wave = Wave::Saw, .gain = gain,
                  .attack = 0.015, .decay = length * 0.8, .release = 0.06, .vibratoHz = 5.5, .vibratoDepth = 0.1,
                  .lowpass = 1800.0});
}

}  // namespace

std::vector<Recipe> interfaceRecipes() {
    // The functions must stay free of captures, because Recipe::make is a plain function pointer.
    // Entries that end after the function take the defaults from Recipe, peak 0.8 and 96 kbps.
    return {
        {SFX::SFX_dialog_fly_in, [] { Buffer b(0.4); addWhoosh(b, 0.0, 0.32, 450.0, 2200.0, 0.8, 401); return b; },
         0.5},
        {SFX::SFX_dialog_fly_out, [] { Buffer b(0.4); addWhoosh(b, 0.0, 0.32, 2200.0, 450.0, 0.8, 411); return b; },
         0.5},
        {SFX::SFX_dialog_button_press, [] {
             Buffer b(0.15);
             addKnock(b, 0.0, 900.0, 0.5, 421);
             // note(15) is 440 * 2^(15/12), about 1047 Hz. With a 0.03 decay the tone is down to
             // about 7 percent after its 0.08 seconds.
             addTone(b, {.start = 0.0, .length = 0.08, .freq = note(15), .gain = 0.5, .attack = 0.001, .decay = 0.03});
             return b;
         },
         0.5},
        {SFX::SFX_level_button_press, [] {
             Buffer b(0.3);
             addPop(b, 0.0, 500.0, 0.7);
             addTone(b, {.start = 0.06, .length = 0.12, .freq = note(22), .gain = 0.4, .attack = 0.002, .decay = 0.05});
             return b;
         },
         0.55},
        {SFX::SFX_map_button_press, [] {
             Buffer b(0.15);
             // Glides up five semitones, from about 784 to 1047 Hz, so the press ends on the pitch
             // the dialog button uses.
             addTone(b, {.start = 0.0, .length = 0.1, .freq = note(10), .freqEnd = note(15), .gain = 0.5,
                         .attack = 0.001, .decay = 0.04});
             addKnock(b, 0.0, 700.0, 0.3, 431);
             return b;
         },
         0.5},
        {SFX::SFX_board_swing, [] {
             Buffer b(0.8);
             // The whoosh and the creak below both end at 0.5, the creak having started 0.05
             // later.
             addWhoosh(b, 0.0, 0.5, 350.0, 900.0, 0.6, 441);
             // A rope creak: a slow buzz in the low mids.
             addTone(b, {.start = 0.05, .length = 0.45, .freq = 210.0, .freqEnd = 170.0, .wave = Wave::Saw,
                         .gain = 0.12, .attack = 0.05, .release = 0.2, .vibratoHz = 35.0, .vibratoDepth = 0.7,
                         .lowpass = 1200.0});
             return b;
         },
         0.55},
        {SFX::SFX_item_get, [] {
             Buffer b(0.5);
             addTone(b, {.start = 0.0, .length = 0.08, .freq = note(14), .wave = Wave::Square, .gain = 0.3,
                         .attack = 0.002, .release = 0.02, .lowpass = 4000.0});
             // Starts exactly where the first note ends, five semitones higher. The first note
             // holds its level and this one decays, so the pair rings out on the upper pitch.
             addTone(b, {.start = 0.08, .length = 0.35, .freq = note(19), .wave = Wave::Square, .gain = 0.3,
                         .attack = 0.002, .decay = 0.12, .lowpass = 4000.0});
             return b;
         },
         0.6},
        {SFX::SFX_star_get, [] {
             Buffer b(0.9);
             // The fourth note starts at 3 * 0.06 = 0.18, which leaves 0.72 seconds of buffer,
             // four times the decay. Adding notes or widening the spacing calls for a longer
             // buffer.
             addArpeggio(b, 0.0, {22, 27, 31, 34}, 0.06, 0.45, 0.18);
             addSparkle(b, 0.1, 0.4, 8, 0.2, 451);
             return b;
         }},
        {SFX::SFX_unlock_level, [] {
             Buffer b(1.0);
             addKnock(b, 0.0, 1300.0, 0.6, 461);
             addKnock(b, 0.08, 900.0, 0.6, 462);
             addArpeggio(b, 0.2, {10, 15, 19, 22, 27}, 0.06, 0.4, 0.16);
             return b;
         }},
        // The countdown ticks are started once a second, so each fits well inside one.
        {SFX::SFX_countdown_normal, [] { Buffer b(0.2); addKnock(b, 0.0, 1000.0, 0.8, 471); return b; }, 0.5},
        {SFX::SFX_countdown_fast, [] {
             Buffer b(0.5);
             addKnock(b, 0.0, 1300.0, 0.8, 481);
             // The second knock sits at half the buffer length, and its own seed gives it
             // different noise from the first.
             addKnock(b, 0.25, 1300.0, 0.8, 482);
             return b;
         },
         0.6},
        {SFX::SFX_countdown_zero, [] {
             Buffer b(1.2);
             // The offsets -2, 1 and 5 are G4, B flat 4 and D5, a minor chord. The bell below at
             // 17 doubles the top note an octave up.
             for (double pitch : {-2.0, 1.0, 5.0})
                 addTone(b, {.start = 0.0, .length = 1.0, .freq = note(pitch), .wave = Wave::Square, .gain = 0.2,
                             .attack = 0.005, .decay = 0.5, .release = 0.2, .lowpass = 1800.0});
             addBell(b, 0.0, note(17), 0.3, 0.3);
             return b;
         }},
        {SFX::SFX_tutorial_enter, [] {
             Buffer b(0.9);
             addArpeggio(b, 0.0, {3, 10, 15, 22}, 0.09, 0.4, 0.2);
             return b;
         },
         0.6},
        {SFX::SFX_tutorial_click, [] {
             Buffer b(0.2);
             addPop(b, 0.0, 800.0, 0.6);
             return b;
         },
         0.5},
        {SFX::SFX_victory_bgm, [] {
             Buffer b(4.0);
             // A short fanfare over a snare roll: ta-ta-ta-taa, then the full chord.
             const double tune[] = {-2, -2, -2, 3, 0, 3, 7};
             // The three arrays are read by the same index, so they and the loop bound of 7 must
             // change together. Notes of 0.13 placed 0.15 apart leave a gap of 0.02, which keeps
             // the three repeated pitches separate.
             const double at[] = {0.0, 0.15, 0.3, 0.45, 1.0, 1.25, 1.5};
             const double len[] = {0.13, 0.13, 0.13, 0.5, 0.22, 0.22, 1.6};
             for (int i = 0; i < 7; ++i) addHorn(b, at[i], len[i], tune[i], 0.35);
             // C4, E4 and G4 enter with the last melody note at 1.5 and outlast it, ending at 3.3
             // against 3.1. The rest of the 4 second buffer is room for the reflections.
             for (double pitch : {-9.0, -5.0, -2.0}) addHorn(b, 1.5, 1.8, pitch, 0.2);
             // Fourteen overlapping bursts, 0.03 apart, make the roll. Gain climbs from 0.15 to
             // 0.41, and the last burst ends at 0.39 + 0.06 = 0.45, just as the long fourth note
             // starts. Seeds run from 491 to 504, so no two bursts use the same one.
             for (int i = 0; i < 14; ++i)
                 addNoise(b, {.start = 0.03 * i, .length = 0.06, .gain = 0.15 + 0.02 * i, .decay = 0.02,
                              .centre = 2500.0, .q = 0.8, .seed = 491u + static_cast<uint32_t>(i)});
             addThud(b, 1.5, 65.0, 0.7);
             addSparkle(b, 1.5, 1.5, 20, 0.18, 505);
             // Works on what the buffer already holds, so it has to follow every layer that should
             // sound in the room.
             addRoom(b, 0.25);
             return b;
         },
         0.85, 128},
        {SFX::SFX_victory_birds_enter, [] {
             Buffer b(1.4);
             Rng rng(511);
             for (int i = 0; i < 9; ++i) {
                 // Draws the pitch before the start jitter, so swapping these lines would change
                 // the sound. The low end lies in 2200 to 3100 Hz, and the latest possible chirp
                 // ends near 1.09, inside the buffer.
                 const double low = 2200.0 + 900.0 * rng.uniform();
                 addChirp(b, 0.12 * i + 0.05 * rng.uniform(), 0.08, low, low * 1.5, 0.45);
             }
             addWhoosh(b, 0.0, 0.6, 400.0, 1500.0, 0.3, 512);
             return b;
         }},
        {SFX::SFX_victory_star_get, [] {
             Buffer b(1.2);
             addThud(b, 0.0, 90.0, 0.5);
             addBell(b, 0.0, note(27), 0.5, 0.3);
             addBell(b, 0.0, note(22), 0.35, 0.3);
             addSparkle(b, 0.05, 0.6, 12, 0.25, 521);
             return b;
         }},
        {SFX::SFX_fail_charge, [] {
             Buffer b(0.9);
             addTone(b, {.start = 0.0, .length = 0.8, .freq = 200.0, .freqEnd = 620.0, .wave = Wave::Saw, .gain = 0.3,
                         .attack = 0.2, .release = 0.15, .vibratoHz = 12.0, .vibratoDepth = 0.4, .lowpass = 1500.0});
             addWhoosh(b, 0.0, 0.8, 300.0, 1800.0, 0.3, 531);
             return b;
         },
         0.65},
        {SFX::SFX_fail_slapface, [] {
             Buffer b(0.4);
             addNoise(b, {.start = 0.0, .length = 0.12, .gain = 1.0, .attack = 0.0005, .decay = 0.02,
                          .centre = 2000.0, .q = 0.6, .seed = 541});
             addThud(b, 0.0, 130.0, 0.6);
             return b;
         }},
        {SFX::SFX_fail_fall, [] {
             Buffer b(1.2);
             // A falling slide whistle.
             addTone(b, {.start = 0.0, .length = 1.0, .freq = 1000.0, .freqEnd = 220.0, .gain = 0.5, .attack = 0.02,
                         .release = 0.2, .vibratoHz = 6.0, .vibratoDepth = 0.3});
             // Lands at 1.0, the moment the whistle's glide ends.
             addThud(b, 1.0, 80.0, 0.6);
             return b;
         },
         0.6},
        {SFX::SFX_fail_breakglass, [] {
             Buffer b(1.2);
             Rng rng(551);
             // Multiplying two random values crowds the shards towards the impact: starts average
             // about 0.06 seconds and stay below 0.25. The uneven ratios avoid a tuned bell, and
             // the highest partial, about 6300 * 2.23 = 14 kHz, stays under half the sample rate.
             for (int i = 0; i < 18; ++i)
                 addBell(b, 0.25 * rng.uniform() * rng.uniform(), 1800.0 + 4500.0 * rng.uniform(),
                         0.15 + 0.15 * rng.uniform(), 0.07 + 0.1 * rng.uniform(), {1.0, 1.41, 2.23});
             addNoise(b, {.start = 0.0, .length = 0.5, .gain = 0.8, .decay = 0.08, .centre = 4500.0, .q = 0.7,
                          .seed = 552});
             addThud(b, 0.0, 110.0, 0.4);
             return b;
         }},
        {SFX::SFX_fail_slide, [] {
             Buffer b(0.8);
             addTone(b, {.start = 0.0, .length = 0.6, .freq = 650.0, .freqEnd = 380.0, .wave = Wave::Triangle,
                         .gain = 0.4, .attack = 0.02, .release = 0.2, .vibratoHz = 24.0, .vibratoDepth = 0.5,
                         .lowpass = 2500.0});
             addNoise(b, {.start = 0.0, .length = 0.6, .gain = 0.3, .attack = 0.03, .release = 0.2, .centre = 900.0,
                          .q = 1.5, .seed = 561});
             return b;
         },
         0.6},
        {SFX::SFX_chicken_emotions.at(ChickenState::Exciting1), [] {
             Buffer b(0.4);
             addChirp(b, 0.0, 0.09, 2400.0, 3600.0, 0.6);
             addChirp(b, 0.14, 0.09, 2600.0, 3900.0, 0.6);
             return b;
         },
         0.6},
        {SFX::SFX_chicken_emotions.at(ChickenState::Exciting2), [] {
             Buffer b(0.5);
             // Each chirp is higher than the one before: the third starts at 0.24 and sweeps
             // between 3000 and 4600 Hz.
             for (int i = 0; i < 3; ++i) addChirp(b, 0.12 * i, 0.09, 2600.0 + 200.0 * i, 4000.0 + 300.0 * i, 0.6);
             return b;
         },
         0.65},
        {SFX::SFX_chicken_emotions.at(ChickenState::Exciting3), [] {
             Buffer b(0.8);
             // Overjoyed: a quick trill that climbs.
             for (int i = 0; i < 7; ++i) addChirp(b, 0.085 * i, 0.07, 2800.0 + 120.0 * i, 4300.0 + 150.0 * i, 0.6);
             return b;
         },
         0.7},
        {SFX::SFX_chicken_emotions.at(ChickenState::Sleepy), [] {
             Buffer b(1.3);
             // A slow yawn-like chirp that sinks, then a soft snore.
             addTone(b, {.start = 0.0, .length = 0.6, .freq = 1600.0, .freqEnd = 700.0, .gain = 0.4, .attack = 0.08,
                         .release = 0.25, .vibratoHz = 5.0, .vibratoDepth = 0.3});
             // Begins 0.1 seconds after the chirp ends. Attack and release take up 0.45 of its 0.5
             // seconds, so it swells and fades like a breath.
             addNoise(b, {.start = 0.7, .length = 0.5, .gain = 0.5, .attack = 0.2, .release = 0.25, .centre = 350.0,
                          .q = 2.0, .seed = 571});
             return b;
         },
         0.5},
        {SFX::SFX_chicken_emotions.at(ChickenState::Anxious), [] {
             Buffer b(0.7);
             // Worried: short chirps with a nervous wobble.
             for (int i = 0; i < 4; ++i)
                 addTone(b, {.start = 0.15 * i, .length = 0.11, .freq = 2500.0, .freqEnd = 2000.0, .gain = 0.5,
                             .attack = 0.01, .release = 0.04, .vibratoHz = 28.0, .vibratoDepth = 1.2});
             return b;
         },
         0.5},
    };
}

}  // namespace soundgen
