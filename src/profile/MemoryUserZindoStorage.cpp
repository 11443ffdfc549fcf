/*
 * Reads values back from the in-memory texts, parsing integers only when they are asked for.
 */
#include "profile/MemoryUserZindoStorage.h"

#include <charconv>

std::string MemoryUserZindoStorage::getStr(const std::string& key, const std::string& defaultValue) {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

int MemoryUserZindoStorage::getInt(const std::string& key, int defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    int value = defaultValue;
    const std::string& text = found->second;
    // The whole text must be an int in range: "12x", "+5" and an empty text give the default.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}
