#include "services/Versioning.h"

#include "engine/Log.h"

namespace Versioning {

namespace {
// No host application wraps the desktop program, so it answers for itself with
// the version the build sets (CMake's project version).
constexpr const char* programVersion = PINDORA_VERSION;
}  // namespace

std::string getVersionString() {
    engine::logMessage(engine::LogLevel::Info, "version string is %s\n", programVersion);
    return programVersion;
}

}  // namespace Versioning
