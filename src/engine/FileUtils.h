#pragma once
// File lookup through asset roots and search paths, whole-file reads, and the
// writable directory where the profile store and captures live.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Result.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();
    // Back to the defaults (asset roots from the build, no search paths,
    // writable directory from the environment); for tests.
    static void resetInstance();

    // Roots are searched in order. By default an installed program reads the
    // one asset tree installed beside it (installedAssetRoot); a program in the
    // build tree reads the source tree's assets/ and the build tree's generated assets/.
    // A relative root is made absolute from the working directory here, once, so
    // every path found under it is absolute and is never searched for again under the roots.
    void setAssetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getAssetRoots() const { return m_roots; }

    // Relative search paths ("ui", "res", ...) are tried under every root, in
    // the order added, before the root itself. Absolute paths are used as they are.
    void addSearchPath(const std::string& path);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of the first match, or "" if no file of that name exists.
    // An absolute name is returned as it is when the file exists. Where a
    // relative name was found is remembered (and confirmed on each lookup)
    // until the roots or search paths change or a file is written through
    // this class; a removed file fails the confirmation.
    std::string fullPathForFilename(const std::string& name) const;
    // The path of `name`, else of `alternative`; the one found is remembered
    // for the pair, so a name always found as its alternative (a layout's
    // ".csb" name for its ".json" file) costs one stat call, not a search.
    std::string fullPathForFilename(const std::string& name, const std::string& alternative) const;
    // Forgets where names were found, for a file made by other means in
    // front of one found before.
    void purgeCachedEntries() const { m_resolved.clear(); }
    bool isFileExist(const std::string& nameOrPath) const;

    // Whole file as bytes; the error names the file.
    Result<std::string> getStringFromFile(const std::string& nameOrPath) const;
    Status writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // Ends with '/'. From --data-dir / PINDORA_DATA_DIR, else
    // $XDG_DATA_HOME/pindora/, else ~/.local/share/pindora/. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(std::string path);

    // The asset tree an installed program at `executable` reads (PREFIX/share/pindora
    // for PREFIX/bin/pindora), or "" when there is none.
    static std::string installedAssetRoot(const std::string& executable);

private:
    FileUtils();
    std::string searchFor(const std::string& name) const;

    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    // A search costs a stat call per search path and root; a confirmation one.
    mutable std::unordered_map<std::string, std::string> m_resolved;
};

}  // namespace engine
