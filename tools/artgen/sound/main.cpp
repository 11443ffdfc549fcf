// Synthesises every sound file the game names into the build tree's assets.
// Usage: pindora-soundgen ASSET_ROOT STAMP_FILE
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "Mp3Writer.h"
#include "Recipes.h"
#include "fx/SFX.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Every name the game plays needs exactly one recipe, and no recipe makes a file nobody plays.
std::vector<std::string> checkCoverage(const std::vector<Recipe>& recipes) {
    // Problems are collected rather than stopping at the first, so one run lists them all; an
    // empty result means the names match one to one.
    std::vector<std::string> problems;
    std::map<std::string, int> made;
    for (const Recipe& recipe : recipes) ++made[recipe.file];
    const std::vector<std::string> wanted = SFX::allFiles();
    const std::set<std::string> wantedSet(wanted.begin(), wanted.end());
    for (const std::string& file : wanted)
        if (!made.count(file)) problems.push_back(file + ": named in src/fx/SFX.h but no recipe makes it");
    for (const auto& [file, count] : made) {
        if (!wantedSet.count(file)) problems.push_back(file + ": made but not named in src/fx/SFX.h");
        if (count > 1) problems.push_back(file + ": made by " + std::to_string(count) + " recipes");
    }
    return problems;
}

// A renamed sound must not leave its old file behind for the game to find.
void removeStale(const fs::path& root, const std::vector<Recipe>& recipes) {
    std::set<fs::path> keep;
    // Paths are compared element by element as written, without touching the disk, so both sides
    // must start from the same root and a recipe must spell its folder as the list below does.
    for (const Recipe& recipe : recipes) keep.insert(root / recipe.file);
    // Deletion waits until the listing is finished, so the directories do not change while being
    // iterated. Subfolders are not entered, and a folder that cannot be opened counts as empty.
    std::vector<fs::path> stale;
    std::error_code error;
    for (const char* folder : {"res/sound/tonk", "res/sound/bgm"})
        for (const auto& entry : fs::directory_iterator(root / folder, error))
            if (entry.is_regular_file() && !keep.count(entry.path())) stale.push_back(entry.path());
    for (const fs::path& path : stale) fs::remove(path, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pindora-soundgen ASSET_ROOT STAMP_FILE\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<Recipe> recipes = boardRecipes();
    for (auto more : {interfaceRecipes(), musicRecipes()}) recipes.insert(recipes.end(), more.begin(), more.end());

    // Checked before anything is synthesised, so a mismatch in names leaves the existing files
    // untouched.
    const std::vector<std::string> problems = checkCoverage(recipes);
    for (const std::string& problem : problems) std::cerr << "soundgen: " << problem << "\n";
    if (!problems.empty()) return 1;

    std::string stamp;
    for (const Recipe& recipe : recipes) {
        Buffer sound = recipe.make();
        // Gains inside a recipe matter only relative to each other, since the finished sound is
        // scaled here: a loudest sample of 0.4 with peak 0.8 doubles everything.
        normalise(sound, recipe.peak);
        const auto bytes = encodeMp3(sound, recipe.kbps);
        if (!bytes) {
            std::cerr << "soundgen: " << recipe.file << ": " << bytes.error() << "\n";
            return 1;
        }
        const engine::Status written = writeFileAtomically((root / recipe.file).string(), *bytes);
        if (!written) {
            std::cerr << "soundgen: " << written.error() << "\n";
            return 1;
        }
        // One line per sound, name and length in seconds with six decimals, in recipe order.
        stamp += recipe.file + " " + std::to_string(sound.seconds()) + "\n";
    }
    // Reached only when every sound has been written, so a failed run deletes nothing.
    removeStale(root, recipes);
    // The stamp comes last: an earlier failure returns before touching it.
    const engine::Status stamped = writeFileAtomically(argv[2], stamp);
    if (!stamped) {
        std::cerr << "soundgen: " << stamped.error() << "\n";
        return 1;
    }
    return 0;
}
