#pragma once
// The program's version as the player sees it (the settings dialog, the change log,
// --version of both programs).
#include <string>

namespace Versioning {

std::string getVersionString();

}  // namespace Versioning
