// The level attempt kept for a resume after a kill (docs/profile-store.md).
#include "engine/Log.h"
#include "profile/UserZindo.h"

bool UserZindo::keepLevelAttempt(const std::string& text) {
    // Leaves the timestamp alone: start-up measures the time away from it, so it moves only with a
    // profile commit.
    m_storage->setStr(KEY_LEVEL_ATTEMPT, text);
    auto flushed = m_storage->commitSafe();
    if (!flushed)
        engine::logMessage(engine::LogLevel::Warning, "warning: level in progress not saved: %s\n",
                           flushed.error().c_str());
    return flushed.ok();
}

bool UserZindo::dropLevelAttempt() {
    // Spares a flush when nothing is stored.
    if (m_storage->getStr(KEY_LEVEL_ATTEMPT, "").empty()) return true;
    return keepLevelAttempt("");
}

std::string UserZindo::levelAttempt() { return m_storage->getStr(KEY_LEVEL_ATTEMPT, ""); }

void UserZindo::discardDamagedLevelAttempt(const std::string& problem) {
    // The backup has to be made first, as dropping replaces the text with an empty one.
    keepDamagedValue(m_storage.get(), KEY_LEVEL_ATTEMPT, problem + "; the level in progress is not offered");
    dropLevelAttempt();
}
