/*
 * Layers tones, bells and noise bursts into short building blocks for sound effects. Each function
 * adds to the buffer it is given at a start time in seconds, so calls can overlap and stack into
 * one sound. Seeds are passed in or written out here, so a recipe asks for the same noise and
 * pings on each run.
 */
#include <cmath>

#include "Recipes.h"

namespace soundgen {

void addPop(Buffer& out, double start, double freq, double gain) {
    // A bubble: a pitch that leaps up while it dies away, plus a tiny click of air.
    addTone(out, {.start = start, .length = 0.12, .freq = freq, .freqEnd = freq * 2.4, .gain = gain,
                  .attack = 0.001, .decay = 0.03, .release = 0.02});
    addNoise(out, {.start = start, .length = 0.02, .gain = gain * 0.35, .attack = 0.0005, .decay = 0.004,
                   .centre = 3500.0, .q = 1.5, .seed = 7});
}

void addKnock(Buffer& out, double start, double freq, double gain, uint32_t seed) {
    addTone(out, {.start = start, .length = 0.12, .freq = freq, .freqEnd = freq * 0.9, .wave = Wave::Triangle,
                  .gain = gain, .attack = 0.001, .decay = 0.03});
    // The noise band follows the pitch: a knock at 900 Hz gets noise centred on 3150 Hz.
    addNoise(out, {.start = start, .length = 0.05, .gain = gain * 0.8, .attack = 0.0005, .decay = 0.012,
                   .centre = freq * 3.5, .q = 4.0, .seed = seed});
}

void addThud(Buffer& out, double start, double freq, double gain) {
    // Starts above the given pitch and sinks to it: 65 Hz is entered from 117 Hz.
    addTone(out, {.start = start, .length = 0.3, .freq = freq * 1.8, .freqEnd = freq, .gain = gain,
                  .attack = 0.002, .decay = 0.07});
}

void addWhoosh(Buffer& out, double start, double length, double from, double to, double gain, uint32_t seed) {
    addNoise(out, {.start = start, .length = length, .gain = gain, .attack = length * 0.45,
                   .release = length * 0.5, .centre = from, .centreEnd = to, .q = 1.4, .seed = seed});
}

void addSparkle(Buffer& out, double start, double length, int count, double gain, uint32_t seed) {
    // Random pings from a major pentatonic scale high up, so any two of them agree.
    static const double scale[] = {15, 17, 19, 22, 24, 27, 29, 31};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Time, pitch and loudness are drawn in this order from one generator, so an extra draw
        // would change the later pings too.
        const double at = start + length * rng.uniform();
        const double pitch = scale[rng.next() % (sizeof scale / sizeof scale[0])];
        addBell(out, at, note(pitch), gain * (0.5 + 0.5 * rng.uniform()), 0.08, {1.0, 2.76});
    }
}

void addArpeggio(Buffer& out, double start, const std::vector<double>& notes, double spacing, double gain,
                 double decay) {
    for (size_t i = 0; i < notes.size(); ++i)
        addBell(out, start + spacing * static_cast<double>(i), note(notes[i]), gain, decay);
}

}  // namespace soundgen
