#pragma once
// Small deterministic synthesiser: every sound is a sum of enveloped tones
// and filtered noise bursts placed on a mono buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;

struct Buffer {
    std::vector<float> samples;

    explicit Buffer(double seconds = 0.0) : samples(static_cast<size_t>(seconds * kRate + 0.5), 0.0f) {}
    double seconds() const { return static_cast<double>(samples.size()) / kRate; }
    // Loop buffers wrap tails past the end round to the start, so the loop point is seamless.
    bool wrap = false;
    void add(long index, float value);
    void mix(const Buffer& other, double at, double gain);
};

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    double start = 0.0;       // seconds
    double length = 0.2;      // seconds, including the release
    double freq = 440.0;      // Hz at the start
    double freqEnd = 0.0;     // Hz at the end; 0 keeps the pitch (glides are exponential)
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.004;    // seconds of linear rise
    double decay = 0.0;       // time constant of the exponential fall; 0 holds the level
    double release = 0.01;    // seconds of linear fade at the end, against clicks
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // semitones
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;  // 0..1
    double lowpass = 0.0;       // Hz; 0 leaves the wave as it is
};
void addTone(Buffer& out, const Tone& tone);

// A struck bell or bar: a few partials at fixed ratios, higher ones fading faster.
void addBell(Buffer& out, double start, double freq, double gain, double decay,
             const std::vector<double>& ratios = {1.0, 2.0, 3.0, 4.2});

struct Noise {
    double start = 0.0;
    double length = 0.2;
    double gain = 0.5;
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
    double centre = 1000.0;     // band-pass centre at the start, Hz
    double centreEnd = 0.0;     // 0 keeps the centre
    double q = 0.7;             // band width: low q is broad
    uint32_t seed = 1;
};
void addNoise(Buffer& out, const Noise& noise);

// A short bird chirp: a sine swept up then down inside one envelope.
void addChirp(Buffer& out, double start, double length, double low, double high, double gain);

// Frequency of a note as semitones from A4 (0 = 440 Hz, 3 = C5, -9 = C4).
double note(double semitones);

// Peak to the given level; returns the scale applied.
double normalise(Buffer& buffer, double peak);
// Gentle room reflections (a few feedback delays), wet mixed in.
void addRoom(Buffer& buffer, double wet, double size = 1.0);

// Deterministic noise source (xorshift), so output is the same on every build.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    double uniform();   // [0, 1)
    double bipolar();   // [-1, 1)

private:
    uint32_t m_state;
};

}  // namespace soundgen
