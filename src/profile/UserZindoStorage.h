#pragma once
// Where the profile keeps its keys. The profile only sees this interface, so
// tests and tools can give it any store.
#include <functional>
#include <string>

#include "engine/Result.h"

class UserZindoStorage {
public:
    virtual ~UserZindoStorage() = default;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setStr(const std::string& key, const std::string& value) = 0;
    virtual std::string getStr(const std::string& key, const std::string& defaultValue) = 0;
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    // Flushes, then tells done whether the flush succeeded.
    virtual void commit(std::function<void(bool)> done) = 0;
    virtual engine::Status commitSafe() = 0;
    // Whether a value is stored under the key, whatever its type; lets the
    // profile tell an absent key from one that holds something unreadable.
    virtual bool hasKey(const std::string& key) = 0;
};
