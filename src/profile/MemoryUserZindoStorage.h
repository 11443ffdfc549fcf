#pragma once
// A profile store that lives only as long as the process: the sim without
// --data-dir and the fuzz targets keep their keys in memory, as text the way
// the key-value store keeps them, and nothing waits on a disk.
#include <map>
#include <string>

#include "profile/UserZindoStorage.h"

class MemoryUserZindoStorage : public UserZindoStorage {
public:
    void setInt(const std::string& key, int value) override { values[key] = std::to_string(value); }
    void setStr(const std::string& key, const std::string& value) override { values[key] = value; }
    std::string getStr(const std::string& key, const std::string& defaultValue) override;
    int getInt(const std::string& key, int defaultValue) override;
    void commit(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    engine::Status commitSafe() override { return engine::success(); }
    bool hasKey(const std::string& key) override { return values.contains(key); }

    // Open, so a caller can store damaged texts or read what was written.
    std::map<std::string, std::string> values;
};
