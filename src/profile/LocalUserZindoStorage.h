/*
 * Forwards the profile's reads and writes to the engine's shared store and holds no state itself,
 * so all instances see the same values.
 */
#pragma once
// The profile's keys in the engine's key-value store on this device.
#include "profile/UserZindoStorage.h"

class LocalUserZindoStorage : public UserZindoStorage {
public:
    void setInt(const std::string& key, int value) override;
    void setStr(const std::string& key, const std::string& value) override;
    std::string getStr(const std::string& key, const std::string& defaultValue) override;
    int getInt(const std::string& key, int defaultValue) override;
    // Flushes first, then calls done with the outcome before returning; done may be empty.
    void commit(std::function<void(bool)> done) override;
    engine::Status commitSafe() override;
    bool hasKey(const std::string& key) override;
};
