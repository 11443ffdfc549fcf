/*
 * Turns the argument list into one GameOptions in two passes: a loop that reads each argument and
 * checks its value by itself, then a row of checks on which options may stand together. The second
 * pass has to wait for the end of the loop, because options may come in any order. The first
 * problem found ends the parse with an error, so the caller gets either a full set of options or
 * one message. The usage text is kept beside the parser.
 */
#include "app/game/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <tuple>

namespace {

// A whole positive number within int range, nothing else.
engine::Result<int> positiveInt(const std::string& option, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, reports overflow through ec and stops at the
    // first character that is no digit. So the end pointer has to be compared too: '12a' parses as
    // 12 with ptr on the 'a' and is refused, while '0' and '-3' parse whole and fail the lower
    // bound.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1)
        return engine::fail(option + " needs a whole number of at least 1, not '" + text + "'");
    return value;
}

// "WxH", each side from 16 to 8192 pixels.
engine::Result<std::pair<int, int>> windowSize(const std::string& text) {
    // The first 'x' splits the text: in '540x960' it is at 3, so the sides are characters 0 to 2
    // and 4 to 6. A capital X is not found, and in '540x960x2' the second side stops short of its
    // end and is refused.
    const std::size_t x = text.find('x');
    auto side = [&](std::size_t from, std::size_t to, int& out) {
        auto [ptr, ec] = std::from_chars(text.data() + from, text.data() + to, out);
        return from < to && ec == std::errc() && ptr == text.data() + to && out >= 16 && out <= 8192;
    };
    int w = 0, h = 0;
    if (x == std::string::npos || !side(0, x, w) || !side(x + 1, text.size(), h))
        return engine::fail("--size: '" + text + "' is not WxH with both sides from 16 to 8192 pixels");
    return std::make_pair(w, h);
}

}  // namespace

engine::Result<GameOptions> parseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    // These two remember that the option was given at all. The defaults are ordinary values, so
    // --frames 60 could not be told from no --frames by looking at the options.
    bool framesGiven = false;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help and version only set a flag and the loop goes on, so a wrong argument later in the
        // list still ends in an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--map") {
            options.map = true;
            continue;
        }
        if (arg == "--dump") {
            options.dump = true;
            continue;
        }
        // A new option with a value has to be added here and get its own branch below; without the
        // branch its value would land in the last else, as the screenshot file.
        const bool takesValue = arg == "--level" || arg == "--assets" || arg == "--data-dir" || arg == "--screenshot" ||
                                arg == "--frames" || arg == "--taps" || arg == "--size" || arg == "--dump-nodes" ||
                                arg == "--log-level" || arg == "--seed" || arg == "--replay";
        if (!takesValue) return engine::fail("unknown argument '" + arg + "'");
        // An empty value counts as missing, since an empty string in the file and directory
        // options stands for "not given".
        if (i + 1 >= args.size() || args[i + 1].empty())
            return engine::fail(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--level" || arg == "--frames") {
            auto n = positiveInt(arg, value);
            if (!n) return engine::fail(n.error());
            if (arg == "--level") options.level = *n;
            else {
                options.frames = *n;
                framesGiven = true;
            }
        } else if (arg == "--assets") {
            std::error_code ec;
            // The error_code form does not throw; a path that does not exist gives false and so
            // the same message.
            if (!std::filesystem::is_directory(value, ec))
                return engine::fail("--assets: '" + value + "' is not a directory");
            options.assetsDir = value;
        } else if (arg == "--size") {
            auto size = windowSize(value);
            if (!size) return engine::fail(size.error());
            std::tie(options.width, options.height) = *size;
            sizeGiven = true;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            // Parsing into an unsigned 32-bit number brings the range check with it: 4294967296
            // comes back as out of range and '-1' as no number, while 0 is a seed like any other.
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size())
                return engine::fail("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
            options.seed = seed;
        } else if (arg == "--dump-nodes") {
            options.dumpNodesFile = value;
        } else if (arg == "--replay") {
            options.replayFile = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--log-level") {
            options.logLevel = engine::logLevelFromName(value);
            if (!options.logLevel) return engine::fail("--log-level: '" + value + "' is not " + engine::logLevelNames);
        } else if (arg == "--taps") {
            auto taps = parseTapList(value);
            if (!taps) return engine::fail(taps.error());
            // A second --taps replaces the first list instead of adding to it.
            options.taps = std::move(*taps);
        } else {
            options.screenshotFile = value;
        }
    }
    // level and seed are optionals, so --seed 0 is noticed here as well.
    if (options.isReplay() && (options.map || options.level || !options.taps.empty() || options.seed))
        return engine::fail("--replay plays its own level, seed and taps: it excludes --level, --map, --taps and --seed");
    if (options.dump && !options.isReplay()) return engine::fail("--dump only goes with --replay FILE");
    if (framesGiven && !options.isScreenshot()) return engine::fail("--frames only goes with --screenshot FILE");
    if (options.map && options.level) return engine::fail("--map and --level exclude each other");
    if (!options.taps.empty() && !options.isScreenshot()) return engine::fail("--taps only goes with --screenshot FILE");
    if (sizeGiven && !options.isScreenshot()) return engine::fail("--size only goes with --screenshot FILE");
    if (options.seed && !options.isScreenshot()) return engine::fail("--seed only goes with --screenshot FILE");
    if (!options.dumpNodesFile.empty() && !options.isScreenshot())
        return engine::fail("--dump-nodes only goes with --screenshot FILE");
    // Without --level only a press or key before the first cell can open a level (the resume dialog, the map).
    const auto firstCell = std::find_if(options.taps.begin(), options.taps.end(), [](const TapEntry& t) {
        return t.kind == TapEntry::Kind::Cell || t.kind == TapEntry::Kind::Prop;
    });
    // Looks only at the entries before the first cell: 'press:NAME;3,4' passes without --level,
    // '3,4;press:NAME' does not.
    const bool reached = std::any_of(options.taps.begin(), firstCell, [](const TapEntry& t) {
        return t.kind == TapEntry::Kind::Press || t.kind == TapEntry::Kind::Key;
    });
    if (firstCell != options.taps.end() && !options.level && !reached)
        return engine::fail("--taps with board cells needs --level N, or a press: or key: entry before them");
    return options;
}

// The defaults in this text, 60 frames and 540x960, are written out apart from the constants in
// GameOptions, so a change to one needs the other. The same goes for an option added to the
// parser.
std::string gameUsage() {
    return "usage: pindora [--level N | --map] [--assets DIR] [--data-dir DIR] [--log-level LEVEL]\n"
           "       pindora --screenshot FILE [--level N | --map] [--taps \"r,c;PROP@r,c;press:NAME;key:NAME;...\"] [--frames "
           "K]\n"
           "               [--size WxH] [--dump-nodes JSON] [--seed S] [--assets DIR] [--data-dir DIR]\n"
           "               [--log-level LEVEL]\n"
           "       pindora --replay FILE [--screenshot FILE [--frames K] [--size WxH]] [--dump] [--assets DIR]\n"
           "               [--log-level LEVEL]\n"
           "       pindora --version | --help\n"
           "  --level N          start in level N\n"
           "  --map              start on the level map at the profile's next level\n"
           "  --assets DIR       read assets from DIR instead of the built-in asset folders\n"
           "  --data-dir DIR     keep the profile in DIR (default $XDG_DATA_HOME/pindora)\n"
           "  --screenshot FILE  draw K frames off-screen (no display needed), save the last as PNG\n"
           "  --frames K         frames to draw before the screenshot (default 60); with --taps, after the last tap;\n"
           "                     with --replay, after the outcome\n"
           "  --taps \"r,c;...\"   tap these board cells (row 0 at the bottom, column 0 at the left) one at a time,\n"
           "                     each once the level waits for a tap; PROP@r,c presses the prop's button (refresh,\n"
           "                     bombone, bombcol, colorbrush, bombcolor) first; press:NAME touches and lifts a\n"
           "                     finger at the centre of the visible, touchable node of that name; key:NAME presses\n"
           "                     a key (up, down, left, right, enter, escape, tab, 1 to 5, p; docs/controls.md);\n"
           "                     down:X,Y, move:X,Y, up:X,Y send one touch at that point (design units), as a\n"
           "                     replay holds them\n"
           "  --size WxH         the screenshot's size in pixels (default 540x960)\n"
           "  --dump-nodes JSON  also write every visible node of the last frame (docs/screens.md)\n"
           "  --seed S           seed the random generators (cell colours too), so the shot is the same each time\n"
           "  --log-level LEVEL  error, warning, info or debug: the most detailed messages shown on standard error\n"
           "                     (default warning, or $PINDORA_LOG)\n"
           "  --replay FILE      show a recorded run at normal speed (the game keeps the latest won run of each\n"
           "                     level as DATA-DIR/replays/level-NNN.replay), print its run line and exit once\n"
           "                     its outcome has shown for 3 s: 0 when it is the recorded one, 1 when not, 2 when\n"
           "                     the file is damaged or its level file has changed since; with --screenshot, off-\n"
           "                     screen, K frames after the outcome\n"
           "  --dump             with --replay, print the level's state at the end as pindora-sim --dump does\n"
           "  --version          print the program's version and exit\n"
           "  --help, -h         print this text and exit\n";
}
