#include "services/Versioning.h"

#include "engine/Log.h"

namespace Versioning {

namespace {
// No host application wraps the desktop program, so it answers for itself.
constexpr const char* programVersion = "1.0.0";
}  // namespace

std::string getVersionString() {
    engine::logMessage(engine::LogLevel::Info, "version string is %s\n", programVersion);
    return programVersion;
}

}  // namespace Versioning
