#include "app/game/GameOptions.h"

#include <charconv>
#include <filesystem>

namespace {

// A whole positive number within int range, nothing else.
engine::Result<int> positiveInt(const std::string& option, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1)
        return engine::fail(option + " needs a whole number of at least 1, not '" + text + "'");
    return value;
}

}  // namespace

engine::Result<GameOptions> parseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--map") {
            options.map = true;
            continue;
        }
        const bool takesValue =
            arg == "--level" || arg == "--assets" || arg == "--data-dir" || arg == "--screenshot" || arg == "--frames";
        if (!takesValue) return engine::fail("unknown argument '" + arg + "'");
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
            if (!std::filesystem::is_directory(value, ec))
                return engine::fail("--assets: '" + value + "' is not a directory");
            options.assetsDir = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else {
            options.screenshotFile = value;
        }
    }
    if (framesGiven && !options.isScreenshot()) return engine::fail("--frames only goes with --screenshot FILE");
    if (options.map && options.level) return engine::fail("--map and --level exclude each other");
    return options;
}

std::string gameUsage() {
    return "usage: pindora [--level N | --map] [--assets DIR] [--data-dir DIR]\n"
           "       pindora --screenshot FILE [--level N | --map] [--frames K] [--assets DIR] [--data-dir DIR]\n"
           "  --level N          start in level N\n"
           "  --map              start on the level map at the profile's next level\n"
           "  --assets DIR       read assets from DIR instead of the built-in asset folders\n"
           "  --data-dir DIR     keep the profile in DIR (default $XDG_DATA_HOME/pindora)\n"
           "  --screenshot FILE  draw K frames off-screen (no display needed), save the last as PNG\n"
           "  --frames K         frames to draw before the screenshot (default 60)\n";
}
