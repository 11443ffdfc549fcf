/*
 * Checks a folder of level files and returns one line of text per problem. Each .json file goes
 * through its steps in order: the name is judged, the text is read and parsed into a fresh level,
 * and that level is tested for design faults and against its tutorial. A failure in an early step
 * ends the work on that file only, since later steps need its result, and the next file is still
 * checked.
 */
#include "level/LevelCheck.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/FileUtils.h"
#include "level/LevelManager.h"
#include "level/LevelTutorialCheck.h"

namespace fs = std::filesystem;

namespace {

// Only names the loader builds from a level number: decimal, no leading zero.
bool isLevelFileName(const fs::path& file) {
    std::string stem = file.stem().string();
    return file.extension() == ".json" && !stem.empty() && stem[0] != '0' &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 0 for a number too long for an int, which no tutorial has.
int levelNumber(const fs::path& file) {
    std::string stem = file.stem().string();
    int number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    return ec == std::errc() && end == stem.data() + stem.size() ? number : 0;
}

// True if a spawner is on or a coloured cell has no fixed colour, that is, no parameter or a first
// one of -1. Hatcheries are left out because parseMatrixCell refuses them without a colour from 1
// to 5.
bool drawsRandomColours(const LevelManager& level) {
    auto spawners = level.getHasSpawner();
    if (std::find(spawners.begin(), spawners.end(), true) != spawners.end()) return true;
    auto matrix = level.getMatrix();
    auto params = level.getMatrixParams();
    for (int i = 0; i < matrix.size(); ++i) {
        StarType type = matrix[i];
        bool coloured = type == StarType::Normal || type == StarType::Rabbit || type == StarType::WoodBird;
        if (coloured && (params[i].empty() || params[i].front() == -1)) return true;
    }
    return false;
}

// Faults that load fine but make the level unplayable as meant.
std::vector<std::string> designProblems(const LevelManager& level) {
    std::vector<std::string> problems;
    // The reader stores rates as running totals, so the last entry is the sum of the weights; as
    // none may be negative, 0 there means that each one is 0.
    if (level.getDroprates().back() == 0 && drawsRandomColours(level))
        problems.push_back("the level draws random colours but every \"rate\" weight is 0");
    auto stars = level.getStarCriteria();
    if (!std::is_sorted(stars.begin(), stars.end()))
        problems.push_back("the \"stars\" thresholds are not in rising order");
    bool hasBoard = false;
    for (StarType type : level.getMatrix()) hasBoard = hasBoard || type != StarType::None;
    if (!hasBoard) problems.push_back("the board has no cell (\"Matrix\" is absent or all \"x\")");
    return problems;
}

}  // namespace

namespace LevelCheck {

std::vector<std::string> checkLevelDirectory(const std::string& assetRoot) {
    std::vector<std::string> problems;
    fs::path dir = fs::path(assetRoot) / "levels";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {dir.string() + ": no such directory"};

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory that cannot be opened sets ec and gives an end iterator, so the loop is skipped.
    // The error must be reported before the empty test, which would otherwise hide it.
    if (ec) return {dir.string() + ": " + ec.message()};
    if (files.empty()) return {dir.string() + ": no level files"};
    // Shorter names first, then by text, which is numeric order for names without leading zeros: 9
    // comes before 10, where plain text order would put 10 first.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        auto key = [](const fs::path& p) { return std::make_pair(p.stem().string().size(), p.stem().string()); };
        return key(a) < key(b);
    });

    for (const auto& file : files) {
        std::string name = file.string();
        if (!isLevelFileName(file)) {
            problems.push_back(name + ": not named <level number>.json, so the game never reads it");
            continue;
        }
        auto text = engine::FileUtils::getInstance().getStringFromFile(fs::absolute(file, ec).string());
        if (!text) {
            problems.push_back(text.error());
            continue;
        }
        LevelManager level;
        auto status = level.loadLevelText(*text, name);
        if (!status) {
            problems.push_back(status.error());
            continue;
        }
        problems.insert(problems.end(), level.getLoadWarnings().begin(), level.getLoadWarnings().end());
        for (const auto& problem : designProblems(level)) problems.push_back(name + ": " + problem);
        auto tutorial = checkTutorialBoard(levelNumber(file), level, name);
        problems.insert(problems.end(), tutorial.begin(), tutorial.end());
    }
    return problems;
}

}  // namespace LevelCheck
