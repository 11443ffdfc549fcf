/*
 * Turns the argument list into a SimOptions in two passes. A loop first reads the arguments one by
 * one, storing values and noting in playOptions the names that the later mode checks may have to
 * refuse. A chain of checks then picks the mode, and its order decides which mode wins when
 * several could apply. The first problem found ends the parse with an error, so a bad argument is
 * reported even when --help is also given. An option given twice keeps its last value.
 */
#include "app/sim/SimOptions.h"

#include <charconv>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// Accepts the text only when from_chars consumes it to the end, so "12x", " 12" and "+12" are
// refused. A number too large for Int comes back as an error code, not a wrapped value. For an
// unsigned Int a minus sign is not part of the pattern, so "-1" fails instead of becoming a huge
// number.
template <class Int>
std::optional<Int> parseNumber(const std::string& text, Int min) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min) return std::nullopt;
    return value;
}

// The pointer leads into the caller's options, so the caller sets the field through it. Null means
// the argument is no flag, and the parser goes on to its other branches.
bool* flagOption(SimOptions& options, const std::string& arg) {
    if (arg == "--instant") return &options.instant;
    if (arg == "--json") return &options.json;
    if (arg == "--dump") return &options.dump;
    if (arg == "--tutorials") return &options.tutorials;
    if (arg == "--props") return &options.props;
    return nullptr;
}

// Works like flagOption, for options whose text is stored unparsed. Apart from the check for an
// empty value, the content is left to the mode that uses it.
std::optional<std::string>* textOption(SimOptions& options, const std::string& arg) {
    if (arg == "--assets") return &options.assetDir;
    if (arg == "--data-dir") return &options.dataDir;
    if (arg == "--level-file") return &options.levelFile;
    if (arg == "--taps") return &options.taps;
    if (arg == "--items") return &options.items;
    if (arg == "--record") return &options.record;
    if (arg == "--replay") return &options.replay;
    return nullptr;
}

// "S" or "MIN-MAX", seconds from 0 to a minute.
std::optional<std::pair<float, float>> parseThinkTime(const std::string& text) {
    constexpr float longest = 60;
    auto seconds = [](std::string_view part) -> std::optional<float> {
        float value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Written as !(value >= 0) so that NaN, which from_chars can read and which fails every
        // ordered comparison, is refused too. Infinity falls to the upper limit.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !(value >= 0) || value > longest)
            return std::nullopt;
        return value;
    };
    const std::string_view all(text);
    // The first dash splits the range, so a part can't hold a sign or a negative exponent: "-5"
    // leaves an empty first part and "1e-3" leaves "1e", and both are refused.
    const std::size_t dash = all.find('-');
    const auto least = seconds(all.substr(0, dash));
    // Without a dash, substr(0, npos) above took the whole text, and the single value serves as
    // both ends: "2" gives 2 to 2, "0.5-2" gives 0.5 to 2. In "1-2-3" the second part is "2-3",
    // which is refused.
    const auto most = dash == std::string_view::npos ? least : seconds(all.substr(dash + 1));
    if (!least || !most || *most < *least) return std::nullopt;
    return std::pair{*least, *most};
}

engine::Error badValue(const std::string& option, const std::string& value, const std::string& expected) {
    return engine::fail("pindora-sim: " + option + " \"" + value + "\": expected " + expected);
}

}  // namespace

// The option names are spelled out here apart from the parser's own comparisons, so a new or
// renamed option has to be changed in both places.
std::string simUsage() {
    return "usage:\n"
           "  pindora-sim --level N [--runs K] [--seed S] [--bot greedy|largest|random] [--think S|MIN-MAX] [--instant] "
           "[--assets DIR] [--json]\n"
           "      [--props] [--items \"code=n,...\"]\n"
           "  pindora-sim --level-file PATH [--level N] --taps \"r,c;PROP@r,c;...\" [--items \"code=n,...\"] "
           "[--seed S] [--instant] [--dump]\n"
           "  pindora-sim --level N --record FILE [--seed S] [--bot B] [--items \"code=n,...\"] [--props] [--instant] [--dump]\n"
           "  pindora-sim --replay FILE [--dump]\n"
           "  pindora-sim --check-levels [--assets DIR]\n"
           "  pindora-sim --version | --help\n"
           "common: [--data-dir DIR] [--tutorials] [--log-level error|warning|info|debug]\n";
}

engine::Result<SimOptions> parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    bool checkLevels = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> playOptions;  // given options that only a play mode takes

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value so that the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: in "--seed --json" the seed's text is
        // "--json", which then fails as a number. The reference arg still names the option
        // afterwards, which the error messages rely on.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto needsValue = [&]() { return engine::fail("pindora-sim: " + arg + " needs a value"); };

        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--check-levels") {
            checkLevels = true;
        } else if (bool* flag = flagOption(options, arg)) {
            *flag = true;
            playOptions.push_back(arg);
        } else if (arg == "--level" || arg == "--runs") {
            auto text = value();
            if (!text) return needsValue();
            auto number = parseNumber<int>(*text, 1);
            if (!number) return badValue(arg, *text, "a whole number of 1 or more");
            if (arg == "--level")
                options.level = *number;
            else
                options.runs = *number;
            playOptions.push_back(arg);
        } else if (arg == "--seed") {
            auto text = value();
            if (!text) return needsValue();
            // Parsed as 32 bits unsigned, so 4294967295 is the largest seed taken and 4294967296
            // is out of range.
            auto number = parseNumber<std::uint32_t>(*text, 0);
            if (!number) return badValue(arg, *text, "a whole number from 0 to 4294967295");
            options.seed = *number;
            playOptions.push_back(arg);
        } else if (arg == "--bot") {
            auto text = value();
            if (!text) return needsValue();
            if (*text != "greedy" && *text != "largest" && *text != "random")
                return badValue(arg, *text, "greedy, largest or random");
            options.bot = *text;
            playOptions.push_back(arg);
        } else if (arg == "--think") {
            auto text = value();
            if (!text) return needsValue();
            auto range = parseThinkTime(*text);
            if (!range) return badValue(arg, *text, "seconds (S, or MIN-MAX for an even spread), from 0 to 60");
            std::tie(options.thinkLeast, options.thinkMost) = *range;
            playOptions.push_back(arg);
        } else if (arg == "--log-level") {
            // Not noted in playOptions, so the log level can go with --check-levels and --replay.
            auto text = value();
            if (!text) return needsValue();
            options.logLevel = engine::logLevelFromName(*text);
            if (!options.logLevel) return badValue(arg, *text, engine::logLevelNames);
        } else if (auto* text = textOption(options, arg)) {
            auto given = value();
            if (!given) return needsValue();
            if (given->empty()) return badValue(arg, *given, "a non-empty value");
            *text = *given;
            // --check-levels also reads the assets, so --assets must stay off the list that makes
            // that mode fail.
            if (arg != "--assets") playOptions.push_back(arg);
        } else {
            return engine::fail("pindora-sim: unknown argument \"" + arg + "\"");
        }
    }

    // Checked ahead of the other modes, so help is given even beside options that would not go
    // together.
    if (help) {
        options.mode = SimOptions::Mode::Help;
        return options;
    }
    if (version) {
        options.mode = SimOptions::Mode::Version;
        return options;
    }
    if (checkLevels) {
        // Names the first refused option in command line order. --data-dir counts as one, since
        // textOption's names other than --assets are noted.
        if (!playOptions.empty())
            return engine::fail("pindora-sim: --check-levels takes only --assets, not " + playOptions.front());
        options.mode = SimOptions::Mode::CheckLevels;
        return options;
    }
    if (options.replay) {
        // Goes by the names given, not by the values, so even an option set to its default, such
        // as "--seed 0", is refused. --record is refused here as well, which is why this check can
        // come before the one for recording.
        for (const std::string& given : playOptions)
            if (given != "--replay" && given != "--dump" && given != "--data-dir")
                return engine::fail("pindora-sim: --replay takes its level, seed and settings from the file, not " + given);
        options.mode = SimOptions::Mode::Replay;
        return options;
    }
    // Returns before the later check on --dump, so a recorded run may be dumped without a level
    // file.
    if (options.record) {
        // The file notes the props the run starts with, so --items and --props may go with it.
        if (!options.level || options.levelFile || options.taps || options.runs != 1)
            return engine::fail("pindora-sim: --record goes with --level N and one run (no --runs, --level-file, --taps)");
        options.mode = SimOptions::Mode::PlayRuns;
        return options;
    }
    if (options.levelFile) {
        if (!options.taps) return engine::fail("pindora-sim: --level-file needs --taps");
        // thinkMost is never below thinkLeast, so testing it alone covers the range. "--think 0"
        // leaves it at 0 and passes.
        if (options.thinkMost > 0) return engine::fail("pindora-sim: --think is for a bot's runs (--level N), not --taps");
        if (options.props) return engine::fail("pindora-sim: --props is for a bot's runs (--level N), not --taps");
        options.mode = SimOptions::Mode::PlayTaps;
        return options;
    }
    // By now there is no replay, recording or level file, the modes that accept --dump, so either
    // option here has nothing to act on.
    if (options.taps || options.dump) return engine::fail("pindora-sim: --taps and --dump go with --level-file");
    if (options.level) {
        options.mode = SimOptions::Mode::PlayRuns;
        return options;
    }
    return engine::fail("pindora-sim: nothing to do: give --level, --level-file or --check-levels");
}
