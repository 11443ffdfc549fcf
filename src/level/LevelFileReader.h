#pragma once
// Reads the JSON text of one level file into a LevelManager. Every fault is
// reported as "file: what"; the manager is only touched once the whole file
// has been read without one.
#include <string>

#include "engine/Result.h"

class LevelManager;

class LevelFileReader {
public:
    static engine::Status read(const std::string& text, const std::string& fileName, LevelManager& into);

private:
    class Reader;
};
