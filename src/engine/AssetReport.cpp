/*
 * Reports share one list, created on first use and searched for repeats, so a name is logged again
 * only after clear() has emptied it; names stay in first-report order.
 */
#include "engine/AssetReport.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::AssetReport {

namespace {

std::vector<std::string>& entries() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void missing(const std::string& what) {
    auto& list = entries();
    if (std::find(list.begin(), list.end(), what) != list.end()) return;
    list.push_back(what);
    engine::logMessage(engine::LogLevel::Warning, "missing asset: %s\n", what.c_str());
}

const std::vector<std::string>& missingList() { return entries(); }

void clear() { entries().clear(); }

}  // namespace engine::AssetReport
