#pragma once
// Every name the level scene asks the asset layer for, kept apart from the
// drawing catalogue so a picture left out of the catalogue is caught.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace artgen {

// Returns one line per name that was not made, e.g. "frame 'b1_07.webp'".
std::vector<std::string> missingNames(const std::set<std::string>& frames, const std::set<std::string>& files,
                                      const std::map<std::string, std::set<std::string>>& animations,
                                      const std::map<std::string, std::map<std::string, std::set<std::string>>>& events);

}  // namespace artgen
