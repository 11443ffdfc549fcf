#pragma once
// The program's version as the player sees it (the settings dialog, the change log).
#include <string>

namespace Versioning {

std::string getVersionString();

}  // namespace Versioning
