/*
 * Converts replays between their text form and the Replay struct, stores them, and plays them on a
 * running level. Reading goes from loadReplay to parseReplay, which works line by line and stops
 * at the first error; formatReplay writes the lines in the order the parser expects, so the two
 * must change together. checkReplayLevel is a separate step that a caller takes before playing.
 * Playback is driven by the LevelDriver's frame count: ReplayPlayer performs the entries due at
 * the current frame and then steps, and playReplayEntries repeats that until the outcome or a
 * frame limit.
 */
#include "app/driver/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/driver/LevelDriver.h"
#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"

namespace {

constexpr std::string_view header = "pindora-replay 1";

// Accepts only text that is a number from end to end: from_chars stops at the first character it
// can't use, so "12x" fails the end test, and a value too large for the type sets ec. Leading
// spaces and a plus sign are refused, and so is a minus sign for an unsigned type such as the
// seed. On "12x" out has already become 12, so callers must not use it after false.
template <class Int>
bool number(std::string_view text, Int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

bool onOff(const std::string& text, bool& out) {
    if (text != "on" && text != "off") return false;
    out = text == "on";
    return true;
}

// The shortest text that reads back to the same float.
std::string number(float value) {
    // 32 characters are ample for the shortest form of a float, so the error code of to_chars is
    // not looked at.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// from_chars also reads "inf" and "nan" for a float, hence the isfinite test.
bool positive(std::string_view text, float& out) { return number(text, out) && std::isfinite(out) && out > 0; }

// "frame W H", "items CODE=N,...", "diamonds N", each once.
bool readStartLine(const std::vector<std::string>& w, Replay& replay) {
    // The test for an unset field is what enforces "once": a second "frame" line skips this branch
    // and the next, then fails below because its first word is not "items".
    if (w.size() == 3 && w[0] == "frame" && !replay.frameSize) {
        engine::Size size;
        if (!positive(w[1], size.width) || !positive(w[2], size.height)) return false;
        replay.frameSize = size;
        return true;
    }
    if (w.size() == 2 && w[0] == "diamonds" && !replay.diamonds) {
        int count = 0;
        if (!number(w[1], count) || count < 0) return false;
        replay.diamonds = count;
        return true;
    }
    // One word alone is valid here: "items" with no list gives an empty map, which says that the
    // profile held no props. That differs from leaving items unset, where the profile is not
    // touched.
    if (w.size() > 2 || w[0] != "items" || replay.items) return false;
    std::map<PropType, int> items;
    std::string_view list = w.size() == 2 ? std::string_view(w[1]) : std::string_view();
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        // Moves past the entry just cut off. The views point into w[1], which outlives the loop.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string code(entry.substr(0, equals));
        const PropType prop = Global::strToProp(code);
        int count = 0;
        // Turning the prop back into text refuses a code that strToProp mapped to a prop with
        // another name. The table lookup then limits the props to those it lists, and emplace
        // reports a prop named twice.
        if (Global::propToStr(prop) != code || !Global::PropNamePrefix.contains(prop) ||
            !number(entry.substr(equals + 1), count) || count < 0 || !items.emplace(prop, count).second)
            return false;
    }
    // Stored only once the whole list has passed, so a bad entry leaves replay.items unset.
    replay.items = std::move(items);
    return true;
}

}  // namespace

std::string ReplayOutcome::describe() const {
    return result + " with " + std::to_string(stars) + " stars, score " + std::to_string(score) + ", " +
           std::to_string(steps) + " steps, " + std::to_string(frames) + " frames";
}

std::string formatReplay(const Replay& replay) {
    std::ostringstream out;
    out << header << "\n"
        << "level " << replay.level << "\n"
        << "level-hash " << replay.levelHash << "\n"
        << "seed " << replay.seed << "\n"
        << "instant " << (replay.instant ? "on" : "off") << "\n"
        << "tutorials " << (replay.tutorials ? "on" : "off") << "\n"
        << "player " << replay.player << "\n";
    // The optional lines go between the header fields and the taps, since the parser refuses them
    // after the first tap.
    if (replay.frameSize) out << "frame " << number(replay.frameSize->width) << " " << number(replay.frameSize->height) << "\n";
    if (replay.items) {
        out << "items";
        // The first pair follows a space and the rest follow commas, so the parser sees the whole
        // list as one word.
        char separator = ' ';
        for (const auto& [prop, count] : *replay.items) {
            out << separator << Global::propToStr(prop) << "=" << count;
            separator = ',';
        }
        out << "\n";
    }
    if (replay.diamonds) out << "diamonds " << *replay.diamonds << "\n";
    for (const Replay::Entry& entry : replay.entries) out << "tap " << entry.frame << " " << entry.tap.text << "\n";
    const ReplayOutcome& o = replay.outcome;
    out << "outcome " << o.result << " stars " << o.stars << " score " << o.score << " steps " << o.steps
        << " frames " << o.frames << "\n";
    return out.str();
}

engine::Result<Replay> parseReplay(const std::string& text, const std::string& name) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so each error names the line being read; after the loop
    // that is the last line of the file.
    auto bad = [&](const std::string& what) {
        return engine::fail(name + ":" + std::to_string(lineNumber) + ": " + what);
    };
    const char* fields[] = {"level", "level-hash", "seed", "instant", "tutorials", "player"};
    bool outcomeSeen = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != header) return bad("not a replay file (the first line is not \"" + std::string(header) + "\")");
            continue;
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (outcomeSeen) return bad("nothing may follow the outcome line");
        const int field = lineNumber - 2;
        if (field < 6) {
            if (w[0] != fields[field] || w.size() != 2)
                return bad("expected \"" + std::string(fields[field]) + " VALUE\", found \"" + line + "\"");
            const std::string& v = w[1];
            bool ok = true;
            switch (field) {
                case 0: ok = number(v, replay.level) && replay.level >= 1; break;
                // Exactly 16 lowercase hex digits; checkReplayLevel compares the hash as text, so
                // an uppercase form would never match.
                case 1: ok = v.size() == 16 && v.find_first_not_of("0123456789abcdef") == std::string::npos;
                        replay.levelHash = v; break;
                case 2: ok = number(v, replay.seed); break;
                case 3: ok = onOff(v, replay.instant); break;
                case 4: ok = onOff(v, replay.tutorials); break;
                default: replay.player = v; break;
            }
            if (!ok) return bad("bad value \"" + v + "\" for " + fields[field]);
            continue;
        }
        if (w[0] == "frame" || w[0] == "items" || w[0] == "diamonds") {
            if (!replay.entries.empty()) return bad("\"" + w[0] + "\" comes before the first tap");
            if (!readStartLine(w, replay)) {
                const std::string form = w[0] == "frame"  ? "frame WIDTH HEIGHT"
                                         : w[0] == "items" ? "items PROP=N,... (refresh, bombone, bombcol, colorbrush, bombcolor)"
                                                           : "diamonds N";
                return bad("expected \"" + form + "\", once, found \"" + line + "\"");
            }
            continue;
        }
        if (w[0] == "tap") {
            Replay::Entry entry;
            if (w.size() != 3 || !number(w[1], entry.frame) || entry.frame < 0)
                return bad("expected \"tap FRAME ENTRY\", found \"" + line + "\"");
            // Frames may repeat but not go back, because ReplayPlayer walks the entries once in
            // file order. After a tap at frame 40, another at 40 is accepted and one at 39 is
            // refused.
            if (!replay.entries.empty() && entry.frame < replay.entries.back().frame)
                return bad("frame " + w[1] + " comes before the previous tap's");
            auto taps = parseTapList(w[2]);
            // A tap list may hold several entries joined by semicolons, but each one here needs a
            // frame of its own.
            if (!taps || taps->size() != 1) return bad(taps ? "one tap-list entry per line" : taps.error());
            entry.tap = taps->front();
            replay.entries.push_back(std::move(entry));
        } else if (w[0] == "outcome") {
            ReplayOutcome& o = replay.outcome;
            // The words between the numbers are checked too, ten in all. "playing" is refused as a
            // result: a recording has to end in a win or a loss.
            if (w.size() != 10 || (w[1] != "won" && w[1] != "lost") || w[2] != "stars" || !number(w[3], o.stars) ||
                w[4] != "score" || !number(w[5], o.score) || w[6] != "steps" || !number(w[7], o.steps) ||
                w[8] != "frames" || !number(w[9], o.frames))
                return bad("expected \"outcome won|lost stars N score N steps N frames N\", found \"" + line + "\"");
            o.result = w[1];
            outcomeSeen = true;
        } else {
            return bad("expected a tap or the outcome, found \"" + line + "\"");
        }
    }
    if (lineNumber < 7) return bad("the file ends before its header fields do");
    if (!outcomeSeen) return bad("the file ends without its outcome line (cut short?)");
    return replay;
}

// Reads the whole file and uses its path as the name in parse errors. The level's hash is not
// compared here; that is checkReplayLevel's work.
engine::Result<Replay> loadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::fail(path + ": cannot read the replay file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseReplay(text.str(), path);
}

// Succeeds only when the level file hashes to the recorded value now. A hash that can't be
// computed is an error as well, not a pass.
engine::Status checkReplayLevel(const Replay& replay, const std::string& path) {
    const std::string file = levelFileName(replay.level);
    auto now = currentLevelHash(replay.level);
    if (!now) return engine::fail(path + ": " + now.error());
    if (*now != replay.levelHash)
        return engine::fail(path + ": recorded on another " + file + " (hash " + replay.levelHash + ", now " + *now +
                            "): the level changed since, so the taps would not mean the same; not played");
    return engine::success();
}

engine::Status saveReplay(const Replay& replay, const std::string& path) {
    // Being beside the target keeps the temporary file in the same directory, so the rename need
    // not cross file systems.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << formatReplay(replay);
        // Pushes buffered text out before the state is tested, so that a write error shows up
        // there. The closing brace then closes the file ahead of the rename.
        out.flush();
        if (!out) return engine::fail(path + ": cannot write the replay");
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) return engine::fail(path + ": cannot write the replay: " + ec.message());
    return engine::success();
}


// Keeps references to all three arguments, so they must outlive the player.
ReplayPlayer::ReplayPlayer(const Replay& replay, LevelDriver& driver, GameLayer& layer)
    : m_replay(replay), m_driver(driver), m_layer(layer) {}

engine::Status ReplayPlayer::advance() {
    // Takes the entries whose frame has come, in list order. With entries at frames 0, 5 and 5,
    // the first goes at frame 0, the calls at 1 to 4 only step, and the call at 5 takes the other
    // two before its step.
    for (; m_next < m_replay.entries.size() && m_replay.entries[m_next].frame <= m_driver.frames(); ++m_next) {
        const Replay::Entry& entry = m_replay.entries[m_next];
        // An entry is played only when its frame equals the count. A smaller frame means that the
        // driver was already past it, and playing it late would not repeat the run.
        if (entry.frame < m_driver.frames())
            return engine::fail("tap " + entry.tap.text + " at frame " + std::to_string(entry.frame) +
                                " comes after frame " + std::to_string(m_driver.frames()) + " had begun");
        m_driver.perform(m_layer, entry.tap);
    }
    // No step is taken once the replay is done, so advance leaves the level at the frame where it
    // finished.
    if (!done()) m_driver.step();
    return engine::success();
}

// Not before the recorded outcome's frame: a loss shown earlier may be the
// one the recorded player continued from.
bool ReplayPlayer::done() const {
    return m_next == m_replay.entries.size() && m_layer.outcomeShown() && m_driver.frames() >= m_replay.outcome.frames;
}

engine::Status playReplayEntries(LevelDriver& driver, GameLayer& layer, const Replay& replay, long limit) {
    ReplayPlayer player(replay, driver, layer);
    // The limit is tested before a frame and done() after it, so an outcome that shows just as the
    // count reaches the limit still succeeds. A driver already at the limit fails without playing
    // anything.
    while (driver.frames() < limit) {
        if (engine::Status played = player.advance(); !played) return played;
        if (player.done()) return engine::success();
    }
    return engine::fail("no outcome within " + std::to_string(limit) + " frames");
}
