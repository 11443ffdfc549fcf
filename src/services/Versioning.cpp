#include "services/Versioning.h"

#include <cstdio>

namespace Versioning {

namespace {
// No host application wraps the desktop program, so it answers for itself.
constexpr const char* programVersion = "1.0.0";
}  // namespace

std::string getVersionString() {
    std::fprintf(stderr, "version string is %s\n", programVersion);
    return programVersion;
}

}  // namespace Versioning
