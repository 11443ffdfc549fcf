/*
 * Holds two pieces of background music as text scores and renders each into one buffer. Bar by
 * bar, the melody string is parsed into notes and the chord name into three pitches, and these
 * drive the tune, chords and bass, while the drums follow fixed patterns. The four parts collect
 * in separate buffers until mixDown joins them. Positions count in eighths or sixteenths and
 * become seconds through the tempo; pitches count in semitones until note() turns them into
 * frequencies. A mistake in a score ends the program.
 */
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <iostream>
#include <sstream>

#include "Recipes.h"
#include "fx/SFX.h"

namespace soundgen {
namespace {

// A tune is written one bar per string, as "pitch/eighths" tokens ("E5/2", "Bb5/1", "-/2" for a rest),
// with one chord name per bar ("C", "Am", "Bb").
struct Song {
    const char* name;
    double bpm;
    // The number of chords sets the number of bars and the length of the song. The melody is read
    // with the same index, so it needs one string for each chord.
    std::vector<const char*> chords;
    std::vector<const char*> melody;
};

struct Note {
    double pitch;   // semitones from A4; NAN for a rest
    double start;   // in eighths from the start of the bar
    double length;  // in eighths
};

// Never returns, so the parsers can carry on after a check as if the input were good. The bar
// counts from 0 here and is printed from 1.
[[noreturn]] void badScore(const Song& song, size_t bar, const std::string& what) {
    // The scores are the generator's own data: a mistake in them stops the build with its place.
    std::cerr << "soundgen: " << song.name << ": bar " << bar + 1 << ": " << what << "\n";
    std::exit(1);
}

// Semitones from A4 of a note letter in octave 4, with an optional sharp or flat.
double letterPitch(const std::string& text, size_t& pos) {
    // Octave numbers change at C and not at A, so within octave 4 the notes C to G lie below A4
    // and B lies above it.
    static const int fromA[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
    // NAN is the sign of failure that both callers test for; pos then stays where it was.
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') return NAN;
    // Steps pos past the letter, and past the accidental below, so the caller can read on from
    // there. "Bb" gives 2 - 1 = 1 and leaves pos at 2.
    double pitch = fromA[text[pos++] - 'A'];
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        pitch += text[pos] == '#' ? 1.0 : -1.0;
        ++pos;
    }
    return pitch;
}

// Each note starts where the lengths before it add up to, rests included. "Bb5/1" becomes pitch 1
// + 12 = 13 with a length of 1.
std::vector<Note> parseBar(const Song& song, size_t bar) {
    std::vector<Note> notes;
    std::istringstream tokens(song.melody[bar]);
    std::string token;
    double at = 0.0;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        if (slash == std::string::npos) badScore(song, bar, "note without a length: " + token);
        // Text that is not a number gives 0, which the length check below rejects.
        const double length = std::atof(token.c_str() + slash + 1);
        double pitch = NAN;
        if (token[0] != '-') {
            size_t pos = 0;
            pitch = letterPitch(token, pos);
            // After the letter and accidental there must be exactly one digit and then the slash,
            // so "E5/1" passes and "E10/1" does not.
            if (std::isnan(pitch) || pos + 1 != slash || token[pos] < '0' || token[pos] > '9')
                badScore(song, bar, "unreadable note: " + token);
            pitch += 12.0 * (token[pos] - '4');
        }
        if (length <= 0.0) badScore(song, bar, "note without a length: " + token);
        notes.push_back({pitch, at, length});
        at += length;
    }
    // The exact comparison suits whole and half eighths, whose sums carry no rounding in a double;
    // lengths such as thirds could miss 8 by a hair.
    if (at != 8.0) badScore(song, bar, "lasts " + std::to_string(at) + " eighths instead of 8");
    return notes;
}

// Root (semitones from A4, in octave 3) and the three notes of the chord above it.
std::vector<double> parseChord(const Song& song, size_t bar) {
    const std::string name = song.chords[bar];
    size_t pos = 0;
    // NAN minus 12 is still NAN, so the check can follow the subtraction.
    const double root = letterPitch(name, pos) - 12.0;
    if (std::isnan(root)) badScore(song, bar, "unreadable chord: " + name);
    const bool minor = name.substr(pos) == "m";
    if (!minor && pos != name.size()) badScore(song, bar, "unreadable chord: " + name);
    // The order is root, third, fifth, and the songs rely on it by index. "Am" gives -12, -9, -5
    // and "Bb" gives -11, -7, -4.
    return {root, root + (minor ? 3.0 : 4.0), root + 7.0};
}

// One buffer for each role, all equally long, so that mixDown can weigh them separately and give
// the room to some of them.
struct Parts {
    Buffer melody, chords, bass, drums;
    explicit Parts(double seconds) : melody(seconds), chords(seconds), bass(seconds), drums(seconds) {
        // Set here so that it is already on when the first note is added; mixDown does the same
        // for the final buffer.
        melody.wrap = chords.wrap = bass.wrap = drums.wrap = true;
    }
};

// One chord stands for one bar of four beats: 16 bars at 120 beats a minute last 16 * 4 * 60 / 120
// = 32 s.
double songSeconds(const Song& song) { return static_cast<double>(song.chords.size()) * 4.0 * 60.0 / song.bpm; }

void addKick(Buffer& out, double at, double gain) {
    addTone(out, {.start = at, .length = 0.25, .freq = 130.0, .freqEnd = 45.0, .gain = gain, .attack = 0.001,
                  .decay = 0.08});
}

void addHat(Buffer& out, double at, double gain, uint32_t seed) {
    addNoise(out, {.start = at, .length = 0.05, .gain = gain, .attack = 0.0005, .decay = 0.012, .centre = 8000.0,
                   .q = 1.0, .seed = seed});
}

// Mixes the parts; tune and chords share one room.
Buffer mixDown(Parts& parts, double seconds, double melodyGain, double chordGain, double bassGain, double drumGain) {
    Buffer song(seconds);
    song.wrap = true;
    song.mix(parts.melody, 0.0, melodyGain);
    song.mix(parts.chords, 0.0, chordGain);
    // The place of this call matters: the room works on what the song holds by now, so the bass
    // and drums mixed in afterwards stay dry and firm.
    addRoom(song, 0.3);
    song.mix(parts.bass, 0.0, bassGain);
    song.mix(parts.drums, 0.0, drumGain);
    return song;
}

Buffer sunnyBird() {
    const Song song{"sunny-bird",
                    120.0,
                    {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "F", "G", "C", "G"},
                    {"E5/1 G5/1 C6/2 B5/1 C6/1 G5/2", "D5/1 G5/1 B5/2 A5/1 G5/1 D5/2",
                     "C5/1 E5/1 A5/2 G5/1 A5/1 E5/2", "F5/2 A5/2 G5/2 E5/2",
                     "E5/1 G5/1 C6/2 B5/1 C6/1 D6/2", "B5/2 G5/2 D6/2 B5/2",
                     "A5/1 C6/1 A5/1 F5/1 G5/2 A5/2", "B5/4 -/2 D5/1 F5/1",
                     "E6/3 D6/1 C6/2 A5/2", "C6/3 A5/1 F5/2 A5/2",
                     "G5/1 E5/1 G5/1 C6/1 E6/2 D6/2", "D6/3 C6/1 B5/2 G5/2",
                     "A5/1 C6/1 F6/2 E6/1 D6/1 C6/2", "B5/1 D6/1 G6/2 F6/1 E6/1 D6/2",
                     "C6/4 G5/2 E5/2", "D5/2 G5/2 B5/2 -/2"}};
    const double seconds = songSeconds(song);
    // Half a beat in seconds: 0.25 s at 120 beats a minute, so eight of them make a bar of 2 s, in
    // step with songSeconds.
    const double eighth = 30.0 / song.bpm;
    Parts parts(seconds);
    for (size_t bar = 0; bar < song.chords.size(); ++bar) {
        const double barStart = static_cast<double>(bar) * 8.0 * eighth;
        // A whistled tune (the bird) doubled by a soft marimba.
        for (const Note& n : parseBar(song, bar)) {
            // parseBar has already moved the later notes along by the length of the rest, so
            // skipping it leaves silence in the right place.
            if (std::isnan(n.pitch)) continue;
            const double at = barStart + n.start * eighth;
            // The tone gets 92% of its written length, which sets repeated notes apart. Notes of
            // three eighths or more get the deeper vibrato.
            addTone(parts.melody, {.start = at, .length = n.length * eighth * 0.92, .freq = note(n.pitch),
                                   .gain = 0.5, .attack = 0.02, .release = 0.05, .vibratoHz = 5.5,
                                   .vibratoDepth = n.length >= 3.0 ? 0.25 : 0.08});
            addBell(parts.melody, at, note(n.pitch - 12.0), 0.25, 0.12, {1.0, 3.99, 9.8});
        }
        const std::vector<double> chord = parseChord(song, bar);
        for (int beat = 0; beat < 4; ++beat) {
            // The strum comes one eighth after this beat, with its tones 8 ms apart like strings
            // struck in turn: 0.25, 0.258 and 0.266 s for the first.
            const double at = barStart + beat * 2.0 * eighth;
            // Ukulele-like strums on the off-beats.
            for (size_t k = 0; k < chord.size(); ++k)
                addTone(parts.chords, {.start = at + eighth + 0.008 * static_cast<double>(k), .length = 0.3,
                                       .freq = note(chord[k] + 12.0), .wave = Wave::Triangle, .gain = 0.25,
                                       .attack = 0.003, .decay = 0.1, .lowpass = 2500.0});
            // The root an octave further down alternates with the fifth above it: a C chord gives
            // -33 on beats 0 and 2, and -26 on beats 1 and 3.
            const double bassPitch = chord[0] - 12.0 + (beat % 2 ? 7.0 : 0.0);
            addTone(parts.bass, {.start = at, .length = 2.0 * eighth * 0.95, .freq = note(bassPitch),
                                 .wave = Wave::Triangle, .gain = 0.6, .attack = 0.004, .decay = 0.25,
                                 .lowpass = 900.0});
            if (beat % 2 == 0) addKick(parts.drums, at, 0.7);
            else addNoise(parts.drums, {.start = at, .length = 0.15, .gain = 0.35, .attack = 0.001, .decay = 0.04,
                                        .centre = 1800.0, .q = 0.8, .seed = 700u + static_cast<uint32_t>(bar)});
            addHat(parts.drums, at, 0.12, 800u + static_cast<uint32_t>(bar * 8 + beat));
            // Louder than the hat on the beat, so the accent falls together with the strum.
            addHat(parts.drums, at + eighth, 0.2, 900u + static_cast<uint32_t>(bar * 8 + beat));
        }
    }
    return mixDown(parts, seconds, 0.55, 0.5, 0.55, 0.45);
}

Buffer jungleAdventures() {
    const Song song{"jungle-adventures",
                    124.0,
                    {"Dm", "C", "Bb", "C", "Dm", "C", "Bb", "A", "F", "C", "Dm", "Bb", "F", "C", "Bb", "A"},
                    {"A5/2 D6/1 C6/1 A5/2 G5/1 A5/1", "G5/2 E5/1 G5/1 C6/3 -/1",
                     "F5/1 G5/1 A5/1 Bb5/1 A5/2 F5/2", "G5/4 E5/2 -/2",
                     "A5/2 D6/1 C6/1 A5/2 G5/1 A5/1", "G5/1 A5/1 C6/2 E6/2 D6/1 C6/1",
                     "D6/2 Bb5/1 A5/1 G5/2 F5/2", "E5/2 A5/2 C#6/2 E6/2",
                     "F6/3 E6/1 C6/2 A5/2", "G5/3 A5/1 C6/2 E6/2",
                     "D6/3 C6/1 A5/2 F5/2", "G5/2 Bb5/2 D6/2 F6/2",
                     "A6/2 F6/1 E6/1 C6/2 A5/2", "G5/1 C6/1 E6/1 G6/1 E6/2 C6/2",
                     "D6/2 F6/2 Bb5/2 D6/2", "C#6/2 E6/2 A5/3 -/1"}};
    const double seconds = songSeconds(song);
    const double eighth = 30.0 / song.bpm;
    const double sixteenth = eighth / 2.0;
    Parts parts(seconds);
    // Where in a bar of sixteenths the high and low bongos and the bass notes fall.
    const int highBongo[] = {0, 3, 6, 10, 12};
    const int lowBongo[] = {8, 14};
    // Each step takes the entry of bassOffsets with the same index, so the two arrays must stay
    // equally long. The steps are 3, 3 and 2 sixteenths apart, twice in a bar.
    const int bassSteps[] = {0, 3, 6, 8, 11, 14};
    const double bassOffsets[] = {0, 0, 7, 0, 12, 7};
    // The marimba walks the chord: root, fifth, octave, fifth, tenth, fifth, octave, fifth.
    const int walk[] = {0, 2, 3, 2, 4, 2, 3, 2};
    for (size_t bar = 0; bar < song.chords.size(); ++bar) {
        const double barStart = static_cast<double>(bar) * 8.0 * eighth;
        // A wooden flute: a sine with vibrato and a breath of noise at each note's start.
        for (const Note& n : parseBar(song, bar)) {
            if (std::isnan(n.pitch)) continue;
            const double at = barStart + n.start * eighth;
            const double length = n.length * eighth * 0.9;
            addTone(parts.melody, {.start = at, .length = length, .freq = note(n.pitch), .gain = 0.5,
                                   .attack = 0.03, .release = 0.06, .vibratoHz = 5.0,
                                   .vibratoDepth = n.length >= 3.0 ? 0.3 : 0.1});
            addTone(parts.melody, {.start = at, .length = length, .freq = note(n.pitch + 12.0), .gain = 0.08,
                                   .attack = 0.03, .release = 0.06});
            // The breath is centred an octave above the note. Bar and starting eighth make up its
            // seed, so notes that start on different eighths get different seeds.
            addNoise(parts.melody, {.start = at, .length = 0.08, .gain = 0.12, .attack = 0.01, .decay = 0.02,
                                    .centre = note(n.pitch) * 2.0, .q = 2.0,
                                    .seed = 1000u + static_cast<uint32_t>(bar * 16) + static_cast<uint32_t>(n.start)});
        }
        const std::vector<double> chord = parseChord(song, bar);
        const double tones[] = {chord[0], chord[2], chord[0] + 12.0, chord[1] + 12.0, chord[1] + 24.0};
        for (int step = 0; step < 8; ++step)
            addBell(parts.chords, barStart + step * eighth, note(tones[walk[step]] + 12.0), 0.3, 0.1,
                    {1.0, 3.99, 9.8});
        // At 2.5 sixteenths a note is cut short before a gap of three but overlaps the next by
        // half a sixteenth where the gap is two, as from step 6 to step 8.
        for (size_t i = 0; i < std::size(bassSteps); ++i)
            addTone(parts.bass, {.start = barStart + bassSteps[i] * sixteenth, .length = 2.5 * sixteenth,
                                 .freq = note(chord[0] - 12.0 + bassOffsets[i]), .wave = Wave::Triangle,
                                 .gain = 0.6, .attack = 0.004, .decay = 0.15, .lowpass = 800.0});
        for (int step : highBongo)
            addTone(parts.drums, {.start = barStart + step * sixteenth, .length = 0.15, .freq = 420.0,
                                  .freqEnd = 330.0, .gain = 0.4, .attack = 0.001, .decay = 0.04});
        for (int step : lowBongo)
            addTone(parts.drums, {.start = barStart + step * sixteenth, .length = 0.2, .freq = 260.0,
                                  .freqEnd = 200.0, .gain = 0.45, .attack = 0.001, .decay = 0.06});
        addKick(parts.drums, barStart, 0.7);
        addKick(parts.drums, barStart + 8 * sixteenth, 0.6);
        // Even steps fall on the eighths and are louder. Sixteen seeds are set aside for each bar,
        // so no two hats in the song share one.
        for (int step = 0; step < 16; ++step)
            addHat(parts.drums, barStart + step * sixteenth, step % 2 ? 0.1 : 0.16,
                   2000u + static_cast<uint32_t>(bar * 16) + static_cast<uint32_t>(step));
    }
    return mixDown(parts, seconds, 0.5, 0.45, 0.55, 0.5);
}

}  // namespace

// Passes the two song functions without calling them, so asking for the list parses no score and
// renders no music.
std::vector<Recipe> musicRecipes() {
    return {
        {SFX::BGM_map, sunnyBird, 0.85, 128},
        {SFX::BGM_battle, jungleAdventures, 0.85, 128},
    };
}

}  // namespace soundgen
