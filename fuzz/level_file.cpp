// Level files come from disk and from --level-file: any bytes must give a
// description or a "file: what" message, and a failed load must leave the
// manager exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/LevelManager.h"

namespace {

const std::string kFile = "fuzz.json";

bool sameDescription(const LevelManager& a, const LevelManager& b) {
    return a.getlevelType() == b.getlevelType() && a.getHasSpawner() == b.getHasSpawner() &&
           a.getHasGlue() == b.getHasGlue() && a.getHasCloud() == b.getHasCloud() && a.getMatrix() == b.getMatrix() &&
           a.getMatrixParams() == b.getMatrixParams() && a.getStarCriteria() == b.getStarCriteria() &&
           a.getGoals() == b.getGoals() && a.getConditions() == b.getConditions() &&
           a.getConstraints() == b.getConstraints() && a.getRewards() == b.getRewards() &&
           a.getDroprates() == b.getDroprates() && a.getIsColorGeneratable() == b.getIsColorGeneratable() &&
           a.getLoadWarnings() == b.getLoadWarnings();
}

bool namesTheFile(const std::string& message) { return message.starts_with(kFile + ":"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The blank board is a known state to compare against after a failure.
    LevelManager level;
    if (!level.loadLevel(0)) std::abort();
    const LevelManager before = level;

    engine::Status status = level.loadLevelText(text, kFile);
    if (!status) {
        if (!namesTheFile(status.error()) || !sameDescription(level, before)) std::abort();
        return 0;
    }
    for (const std::string& warning : level.getLoadWarnings())
        if (!namesTheFile(warning)) std::abort();

    // The colour generator draws below these running totals.
    const std::vector<int> rates = level.getDroprates();
    for (std::size_t i = 1; i < rates.size(); ++i)
        if (rates[i] < rates[i - 1]) std::abort();
    if (level.getMatrix().size() != before.getMatrix().size()) std::abort();
    return 0;
}
