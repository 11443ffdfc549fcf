/*
 * Finds asset files by short name, reads them whole and replaces files by renaming, all through
 * one shared instance built on first use. A lookup first tries the path remembered in m_resolved,
 * then searches the disk and remembers what it finds. Changing the roots or search paths empties
 * that memory, since another file may now come first. File system calls report through an
 * error_code, so a failure comes back as an empty string, false or a failed Status.
 */
#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// An empty path stays empty, so joining it to a name does not produce a path at the file system
// root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The first variable that is set and not empty wins. XDG_DATA_HOME=/data gives "/data/pindora/";
// with none of the three set the result is "./.local/share/pindora/".
std::string defaultWritablePath() {
    if (const char* dir = std::getenv("PINDORA_DATA_DIR"); dir && *dir) return withSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "pindora/";
    const char* home = std::getenv("HOME");
    return withSlash(home && *home ? home : ".") + ".local/share/pindora/";
}

// A missing or unreachable path counts as false; a link to a regular file counts as true.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// When the link to the running program cannot be read, or no installed tree is found, the two
// build-time directories are used, the source one first.
std::vector<std::string> defaultAssetRoots() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::string installed = FileUtils::installedAssetRoot(self.string()); !installed.empty())
            return {installed};
    }
    return {PINDORA_SOURCE_ASSET_DIR, PINDORA_BUILD_ASSET_DIR};
}

}  // namespace

std::string FileUtils::installedAssetRoot(const std::string& executable) {
    std::error_code ec;
    const fs::path root = (fs::path(executable).parent_path() / PINDORA_INSTALLED_ASSET_DIR).lexically_normal();
    // The level folder marks a whole installed asset tree, not a stray share/pindora of something else.
    return fs::is_directory(root / "levels", ec) ? root.string() : std::string{};
}

FileUtils& FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FileUtils());
    return *slot;
}

// Destroys the previous instance, so a reference kept from an earlier getInstance() must be
// fetched again.
void FileUtils::resetInstance() { instanceSlot().reset(new FileUtils()); }

FileUtils::FileUtils()
    : m_roots(defaultAssetRoots()), m_writablePath(defaultWritablePath()) {}

void FileUtils::setAssetRoots(std::vector<std::string> roots) {
    for (std::string& root : roots) {
        std::error_code ec;
        fs::path absolute = fs::absolute(root, ec);
        // A root that cannot be made absolute is kept as given.
        if (!ec) root = absolute.lexically_normal().string();
    }
    m_roots = std::move(roots);
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path) {
    m_searchPaths.push_back(path);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths = std::move(paths);
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string{};
    // One stat call confirms a remembered file; a name found nowhere is
    // searched again, so a file that appears is seen at once.
    if (auto known = m_resolved.find(name); known != m_resolved.end()) {
        if (isRegularFile(known->second)) return known->second;
        // The stale entry has to go, because the emplace below leaves an existing key untouched.
        m_resolved.erase(known);
    }
    std::string found = searchFor(name);
    if (!found.empty()) m_resolved.emplace(name, found);
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name, const std::string& alternative) const {
    // Kept apart from the names' own entries: the name alone may be found later.
    std::string pair = name;
    // A file name cannot contain a NUL, so the pairs "a", "bc" and "ab", "c" get different keys.
    pair += '\0';
    pair += alternative;
    if (auto known = m_resolved.find(pair); known != m_resolved.end() && isRegularFile(known->second))
        return known->second;
    std::string found = fullPathForFilename(name);
    if (found.empty()) found = fullPathForFilename(alternative);
    // Assigned, not emplaced: an entry whose file has vanished may still sit under this key.
    if (!found.empty()) m_resolved[pair] = found;
    return found;
}

// Search paths form the outer loop. With paths "ui", "res" and roots A, B the order is A/ui, B/ui,
// A/res, B/res, A, B, so an earlier search path beats an earlier root.
std::string FileUtils::searchFor(const std::string& name) const {
    for (const auto& search : m_searchPaths) {
        if (!search.empty() && search.front() == '/') {
            std::string candidate = withSlash(search) + name;
            if (isRegularFile(candidate)) return candidate;
            continue;
        }
        for (const auto& root : m_roots) {
            std::string candidate = withSlash(root) + withSlash(search) + name;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    for (const auto& root : m_roots) {
        std::string candidate = withSlash(root) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
    return !fullPathForFilename(nameOrPath).empty();
}

Result<std::string> FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    std::string path = fullPathForFilename(nameOrPath);
    if (path.empty()) return fail(nameOrPath + ": file not found");
    // Opening at the end lets tellg() give the size in bytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail(path + ": cannot open file");
    // One buffer of the file's size: layouts and levels are read again for every scene.
    const std::streamoff size = in.tellg();
    if (size < 0) return fail(path + ": read error");
    std::string data(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // A file that shrank since it was measured fails here instead of returning padded data; an
    // empty file reads zero bytes and succeeds.
    if (!in.read(data.data(), size)) return fail(path + ": read error");
    return data;
}

Status FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // Write beside the target and rename, so a crash never leaves half a file.
    // A write that fails takes its partial file back out.
    std::string tmp = fullPath + ".tmp";
    std::error_code ec;
    {
        // The inner block closes the stream before the rename. The temporary file shares the
        // target's directory, which keeps the rename within one directory.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(fullPath + ": cannot open for writing");
        out << data;
        // Buffered bytes are pushed out now, so that a full disk shows up in the check below.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return fail(fullPath + ": write error");
        }
    }
    fs::rename(tmp, fullPath, ec);
    purgeCachedEntries();
    if (ec) {
        // A second error_code keeps the rename's own error for the message.
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return fail(fullPath + ": " + ec.message());
    }
    return success();
}

// False means either that nothing was there or that removal failed.
bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

std::string FileUtils::getWritablePath() const {
    std::error_code ec;
    // A failure to create the directory is not reported here; it surfaces when a file is written
    // there.
    fs::create_directories(m_writablePath, ec);
    return m_writablePath;
}

void FileUtils::setWritablePath(std::string path) { m_writablePath = withSlash(std::move(path)); }

}  // namespace engine
