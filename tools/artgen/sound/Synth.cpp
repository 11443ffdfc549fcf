/*
 * Adds voices (tones, bells, filtered noise, chirps) into a buffer sample by sample; nothing is
 * overwritten, so calls on one buffer layer up. The voices write through Buffer::add, which alone
 * decides what happens past either end of the buffer. Levels are not clipped while layering, so
 * normalise belongs last, once every voice is in and addRoom has run over the finished mix. The
 * same input gives the same noise, since each burst seeds its own Rng.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Band-limited step correction, so square and saw waves do not alias into hiss.
double polyBlep(double phase, double step) {
    // Just after the jump, t runs from 0 to 1 and the result climbs from -1 to 0. With step 0.01
    // and phase 0.005, t is 0.5 and the correction is -0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the jump the result climbs from 0 to 1, so the corrected saw reaches its wrap at
    // 0 from both sides instead of leaping from 1 to -1.
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double waveAt(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - polyBlep(phase, step);
        case Wave::Square: {
            const double square = phase < 0.5 ? 1.0 : -1.0;
            // A square jumps twice per cycle. Shifting the phase by half a cycle puts the falling
            // edge at 0.5 where polyBlep expects a jump, and the minus sign turns the correction
            // downwards.
            return square + polyBlep(phase, step) - polyBlep(std::fmod(phase + 0.5, 1.0), step);
        }
    }
    return 0.0;
}

// Attack, exponential fall and a closing fade, all in seconds from the start.
double envelope(double t, double length, double attack, double decay, double release) {
    double level = attack > 0.0 && t < attack ? t / attack : 1.0;
    // The fall is counted from the end of the attack: with attack 0.004 and decay 0.1, the level
    // at 0.104 s is 1/e, about 0.37.
    if (decay > 0.0) level *= std::exp(-std::max(0.0, t - attack) / decay);
    const double untilEnd = length - t;
    if (release > 0.0 && untilEnd < release) level *= std::max(0.0, untilEnd / release);
    return level;
}

long sampleIndex(double seconds) { return std::lround(seconds * kRate); }

}  // namespace

void Buffer::add(long index, float value) {
    const long size = static_cast<long>(samples.size());
    if (size == 0) return;
    // C++ keeps the sign of the left operand in %, hence the second modulo: with size 100, index
    // -3 stays -3, then becomes 97. Without wrap, samples outside the buffer are dropped.
    if (wrap) index = ((index % size) + size) % size;
    if (index >= 0 && index < size) samples[static_cast<size_t>(index)] += value;
}

void Buffer::mix(const Buffer& other, double at, double gain) {
    const long offset = sampleIndex(at);
    for (size_t i = 0; i < other.samples.size(); ++i)
        add(offset + static_cast<long>(i), static_cast<float>(other.samples[i] * gain));
}

void addTone(Buffer& out, const Tone& tone) {
    const long first = sampleIndex(tone.start);
    const long count = sampleIndex(tone.length);
    // The log of the frequency ratio makes equal times cover equal musical intervals: 440 to 880
    // Hz passes 622 Hz halfway, not 660. The start frequency must be above zero for this.
    const double glide = tone.freqEnd > 0.0 ? std::log(tone.freqEnd / tone.freq) : 0.0;
    const double smoothing = tone.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * kPi * tone.lowpass / kRate) : 1.0;
    double phase = 0.0;
    double filtered = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double freq = tone.freq * std::exp(glide * t / tone.length);
        if (tone.vibratoDepth > 0.0)
            freq *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2.0 * kPi * tone.vibratoHz * t));
        // Half a cycle per sample is the Nyquist limit, so higher frequencies are held there.
        const double step = std::min(0.5, freq / kRate);
        double value = waveAt(tone.wave, phase, step);
        // Phase is accumulated rather than computed from t, so glides and vibrato bend the pitch
        // without breaks in the wave.
        phase = std::fmod(phase + step, 1.0);
        // One-pole low-pass; a smoothing of 1 copies the value through. It runs before the
        // envelope, so its lag cannot blur the attack or the final fade.
        filtered += smoothing * (value - filtered);
        value = filtered * envelope(t, tone.length, tone.attack, tone.decay, tone.release);
        if (tone.tremoloDepth > 0.0)
            value *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 + std::sin(2.0 * kPi * tone.tremoloHz * t));
        out.add(first + i, static_cast<float>(value * tone.gain));
    }
}

void addBell(Buffer& out, double start, double freq, double gain, double decay,
             const std::vector<double>& ratios) {
    double partialGain = gain;
    for (double ratio : ratios) {
        const double partialDecay = decay / std::sqrt(ratio);
        // Five time constants bring a partial down to e^-5, under 1% of its level, before the
        // short release ends it. A ratio of 4 halves the decay, and with it the length.
        addTone(out, {.start = start, .length = partialDecay * 5.0, .freq = freq * ratio, .gain = partialGain,
                      .attack = 0.002, .decay = partialDecay, .release = 0.02});
        partialGain *= 0.45;
    }
}

void addNoise(Buffer& out, const Noise& noise) {
    Rng rng(noise.seed);
    const long first = sampleIndex(noise.start);
    const long count = sampleIndex(noise.length);
    const double glide = noise.centreEnd > 0.0 ? std::log(noise.centreEnd / noise.centre) : 0.0;
    // Zero-delay state-variable filter: stable for any centre below Nyquist.
    double ic1 = 0.0, ic2 = 0.0;
    const double k = 1.0 / noise.q;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cap keeps the tangent below finite, as it grows without bound towards Nyquist.
        const double centre = std::min(noise.centre * std::exp(glide * t / noise.length), 0.45 * kRate);
        const double g = std::tan(kPi * centre / kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = rng.bipolar() - ic2;
        const double band = a1 * ic1 + g * a1 * v3;
        const double low = ic2 + g * a1 * ic1 + g * g * a1 * v3;
        // Both filter states move only after band and low have been computed from the old pair.
        ic1 = 2.0 * band - ic1;
        ic2 = 2.0 * low - ic2;
        // The filter's band output peaks at q, so multiplying by k = 1/q brings the gain at the
        // centre back to 1 whatever the width.
        const double value = band * k * envelope(t, noise.length, noise.attack, noise.decay, noise.release);
        out.add(first + i, static_cast<float>(value * noise.gain));
    }
}

void addChirp(Buffer& out, double start, double length, double low, double high, double gain) {
    const long first = sampleIndex(start);
    const long count = sampleIndex(length);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);
        // Up fast, down slower: the shape of a small bird's "cheep".
        const double shape = x < 0.35 ? x / 0.35 : 1.0 - (x - 0.35) / 0.65 * 0.7;
        // From low 2000 to high 4000, the pitch peaks at 35% of the length and ends near 2600 Hz,
        // as shape falls back only to 0.3.
        const double freq = low + (high - low) * shape;
        phase = std::fmod(phase + freq / kRate, 1.0);
        const double env = std::sin(kPi * x) * std::sin(kPi * x);
        const double value = std::sin(2.0 * kPi * phase) + 0.25 * std::sin(4.0 * kPi * phase);
        out.add(first + i, static_cast<float>(value * env * gain));
    }
}

double note(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

double normalise(Buffer& buffer, double peak) {
    float loudest = 0.0f;
    for (float s : buffer.samples) loudest = std::max(loudest, std::abs(s));
    // Silence and empty buffers are left alone, which also avoids dividing by zero.
    if (loudest <= 0.0f) return 1.0;
    const double scale = peak / loudest;
    for (float& s : buffer.samples) s = static_cast<float>(s * scale);
    return scale;
}

void addRoom(Buffer& buffer, double wet, double size) {
    const size_t n = buffer.samples.size();
    if (n == 0) return;
    struct Delay {
        std::vector<float> line;
        size_t pos = 0;
        float tap(float input, float feedback) {
            const float out = line[pos];
            line[pos] = input + out * feedback;
            pos = (pos + 1) % line.size();
            return out;
        }
    };
    // Lengths are in samples; size stretches only these combs, and must leave each at least one
    // sample long, because tap indexes and wraps by that length.
    const std::array<int, 4> combLengths = {1557, 1617, 1491, 1422};
    const std::array<int, 2> allpassLengths = {225, 556};
    std::vector<Delay> combs, allpasses;
    for (int length : combLengths)
        combs.push_back({std::vector<float>(static_cast<size_t>(length * size), 0.0f)});
    for (int length : allpassLengths) allpasses.push_back({std::vector<float>(static_cast<size_t>(length), 0.0f)});

    // A loop is run through twice, so the reverb tail at its end also sounds at its start.
    const size_t passes = buffer.wrap ? 2 : 1;
    const std::vector<float> dry = buffer.samples;
    for (size_t i = 0; i < n * passes; ++i) {
        const float input = dry[i % n] * 0.25f;
        float sum = 0.0f;
        // Feedback below 1 makes each echo weaker than the last, so the tail dies away.
        for (auto& comb : combs) sum += comb.tap(input, 0.78f);
        for (auto& allpass : allpasses) {
            const float delayed = allpass.line[allpass.pos];
            const float next = sum + delayed * 0.5f;
            allpass.line[allpass.pos] = next;
            allpass.pos = (allpass.pos + 1) % allpass.line.size();
            sum = delayed - next * 0.5f;
        }
        // Only the last pass is written, and the buffer never grows: without wrap, a tail lasting
        // past the end is cut off.
        if (i + n >= n * passes) buffer.samples[i % n] = dry[i % n] + static_cast<float>(wet) * sum;
    }
}

// Zero would map to itself for ever, which is why the constructor replaces a zero seed. From any
// other state the result is never zero.
uint32_t Rng::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

double Rng::uniform() { return static_cast<double>(next()) / 4294967296.0; }
double Rng::bipolar() { return uniform() * 2.0 - 1.0; }

}  // namespace soundgen
