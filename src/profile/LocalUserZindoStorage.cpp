#include "profile/LocalUserZindoStorage.h"

#include "engine/UserDefault.h"

namespace {

// Looked up on every call, so a store reopened by a test or a changed data
// directory is the one used.
engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

}  // namespace

void LocalUserZindoStorage::setInt(const std::string& key, int value) { store().setIntegerForKey(key, value); }

void LocalUserZindoStorage::setStr(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
}

std::string LocalUserZindoStorage::getStr(const std::string& key, const std::string& defaultValue) {
    return store().getStringForKey(key, defaultValue);
}

int LocalUserZindoStorage::getInt(const std::string& key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}

void LocalUserZindoStorage::commit(std::function<void(bool)> done) {
    bool flushed = commitSafe().ok();
    if (done) done(flushed);
}

engine::Status LocalUserZindoStorage::commitSafe() { return store().flush(); }

bool LocalUserZindoStorage::hasKey(const std::string& key) { return store().hasKey(key); }
