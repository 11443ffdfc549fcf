/*
 * Turns the bytes of a level file into a text of fixed length, and builds the path from which
 * those bytes are read.
 */
#include "level/LevelHash.h"

#include <cstdint>
#include <cstdio>

#include "engine/FileUtils.h"

std::string levelFileHash(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen digits and the closing null; the zero padding keeps small hashes at the full 16
    // characters.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string levelFileName(int level) { return "levels/" + std::to_string(level) + ".json"; }

engine::Result<std::string> currentLevelHash(int level) {
    auto bytes = engine::FileUtils::getInstance().getStringFromFile(levelFileName(level));
    if (!bytes) return engine::fail("level " + std::to_string(level) + ": " + bytes.error());
    return levelFileHash(*bytes);
}
