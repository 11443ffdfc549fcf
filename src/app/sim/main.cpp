// pindora-sim: the game's rules with no window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimPlay.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "level/LevelCheck.h"
#include "services/Versioning.h"

namespace {

// Turns the command line into one simulator run and its result into the process exit status. main
// parses the options and hands them to a single mode, whose return value becomes the status. The
// level check runs here, with 0 for no problems, 1 for problems found and 2 for a command line it
// cannot act on.
constexpr int exitProblems = 1;
constexpr int exitUsage = 2;
// Random draws that leave a tutorial step nothing to tap are rare: the check
// plays each tutorial this many times.
constexpr int tutorialCheckSeeds = 200;

int checkLevels(const SimOptions& options) {
    std::vector<std::string> roots;
    if (options.assetDir) {
        std::error_code ec;
        // With an error_code this overload returns false instead of throwing, so a path that
        // cannot be examined also ends as a usage error.
        if (!std::filesystem::is_directory(*options.assetDir, ec)) {
            engine::logMessage(engine::LogLevel::Error, "pindora-sim: --assets %s: no such directory\n",
                               options.assetDir->c_str());
            return exitUsage;
        }
        roots.push_back(*options.assetDir);
    } else {
        // Level files come from the source tree; a generated asset root may add more.
        for (const auto& root : engine::FileUtils::getInstance().getAssetRoots())
            if (std::filesystem::is_directory(std::filesystem::path(root) / "levels")) roots.push_back(root);
        // Without this fallback an empty list would skip the loop below and return 0 with nothing
        // checked.
        if (roots.empty()) roots = engine::FileUtils::getInstance().getAssetRoots();
    }

    std::size_t problems = 0;
    for (const auto& root : roots) {
        std::vector<std::string> found = LevelCheck::checkLevelDirectory(root);
        // Tutorials are played only for a root whose directory check found nothing; otherwise just
        // that check's problems are listed.
        if (found.empty()) found = checkTutorialPlays(root, tutorialCheckSeeds);
        for (const auto& problem : found) {
            std::printf("%s\n", problem.c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        engine::logMessage(engine::LogLevel::Error, "pindora-sim: %zu problem%s in the level files\n", problems,
                           problems == 1 ? "" : "s");
        return exitProblems;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        engine::logMessage(engine::LogLevel::Error, "%s\n%s", options.error().c_str(), simUsage().c_str());
        return exitUsage;
    }
    // Set before the dispatch so that it holds for whichever mode runs.
    if (options->logLevel) engine::setLogLevel(*options->logLevel);
    switch (options->mode) {
        case SimOptions::Mode::Help:
            std::fputs(simUsage().c_str(), stdout);
            return 0;
        case SimOptions::Mode::Version:
            std::printf("pindora-sim %s\n", Versioning::getVersionString().c_str());
            return 0;
        case SimOptions::Mode::CheckLevels:
            return checkLevels(*options);
        case SimOptions::Mode::PlayRuns:
            return playRuns(*options);
        case SimOptions::Mode::PlayTaps:
            return playTaps(*options);
        case SimOptions::Mode::Replay:
            return playReplay(*options);
    }
    // Every case returns, so only a mode value without a case gets here; leaving out a default
    // lets compilers warn about an unhandled enumerator.
    return exitUsage;
}
