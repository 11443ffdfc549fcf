#pragma once
// File lookup through asset roots and search paths, whole-file reads, and the
// writable directory where the profile store and captures live.
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();
    // Back to the defaults (asset roots from the build, no search paths,
    // writable directory from the environment); for tests.
    static void resetInstance();

    // Roots are searched in order; by default the source tree's assets/ and
    // the build tree's generated assets/.
    void setAssetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getAssetRoots() const { return m_roots; }

    // Relative search paths ("ui", "res", ...) are tried under every root, in
    // the order added, before the root itself. Absolute paths are used as they are.
    void addSearchPath(const std::string& path);
    void setSearchPaths(std::vector<std::string> paths) { m_searchPaths = std::move(paths); }
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of the first match, or "" if no file of that name exists.
    // An absolute name is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;

    // Whole file as bytes; the error names the file.
    Result<std::string> getStringFromFile(const std::string& nameOrPath) const;
    Status writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // Ends with '/'. From --data-dir / PINDORA_DATA_DIR, else
    // $XDG_DATA_HOME/pindora/, else ~/.local/share/pindora/. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(std::string path);

private:
    FileUtils();

    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

}  // namespace engine
