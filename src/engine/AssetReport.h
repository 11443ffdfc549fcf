#pragma once
// Assets and layout nodes the program asked for and did not find. Each is
// logged to standard error once and kept, so tools and tests can list them.
#include <string>
#include <vector>

namespace engine {

namespace AssetReport {

void missing(const std::string& what);
const std::vector<std::string>& missingList();
void clear();

}  // namespace AssetReport

}  // namespace engine
