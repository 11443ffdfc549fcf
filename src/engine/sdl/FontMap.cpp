/*
 * Parses a text map of font names to candidate files and picks the file to use for a requested
 * name. Parsing stops at the first bad line and reports its source and number; the line number is
 * also kept in the entry, so a later failed lookup can point back to it. Lookup goes from the
 * exact name to the wildcard entries, then takes the first candidate that exists.
 */
#include "engine/sdl/FontMap.h"

#include <filesystem>
#include <sstream>

namespace engine::sdl {

namespace {

std::string trim(const std::string& s) {
    // Removing the carriage return lets files with Windows line endings parse the same way.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string lineError(const std::string& source, int line, const std::string& what) {
    return source + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

Result<FontMap> FontMap::parse(const std::string& text, const std::string& source, const std::string& baseDir) {
    FontMap map;
    map.m_source = source;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' separates, so a file name may contain more of them.
        const auto eq = line.find('=');
        if (eq == std::string::npos) return fail(lineError(source, lineNo, "expected 'font name = file | file ...'"));
        Entry entry{trim(line.substr(0, eq)), {}, lineNo};
        if (entry.name.empty()) return fail(lineError(source, lineNo, "missing font name before '='"));
        // Refusing duplicates here means a name has one entry at most, so find never has to
        // choose.
        if (const Entry* earlier = map.find(entry.name))
            return fail(lineError(source, lineNo,
                                  "font '" + entry.name + "' is already mapped on line " + std::to_string(earlier->line)));
        std::istringstream files(line.substr(eq + 1));
        std::string file;
        // For "a.ttf | b.ttf" this yields two pieces. With nothing after the '=' the loop body
        // never runs, which the check on candidates below reports.
        while (std::getline(files, file, '|')) {
            file = trim(file);
            if (file.empty()) return fail(lineError(source, lineNo, "empty file name for font '" + entry.name + "'"));
            const std::filesystem::path path(file);
            entry.candidates.push_back(path.is_absolute() ? file : (std::filesystem::path(baseDir) / path).string());
        }
        if (entry.candidates.empty())
            return fail(lineError(source, lineNo, "no file given for font '" + entry.name + "'"));
        map.m_entries.push_back(std::move(entry));
    }
    return map;
}

// The pointer refers into m_entries, so adding an entry may invalidate it.
const FontMap::Entry* FontMap::find(const std::string& name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return &e;
    return nullptr;
}

Result<std::string> FontMap::resolve(const std::string& fontName,
                                     const std::function<bool(const std::string&)>& exists) const {
    // Layouts may name a font with its folder ("fonts/FRADMCN.ttf").
    const std::string base = std::filesystem::path(fontName).filename().string();
    const Entry* entry = find(base);
    // Bitmap fonts (".fnt") are drawn with a TrueType face of their own.
    if (!entry && base.size() > 4 && base.compare(base.size() - 4, 4, ".fnt") == 0) entry = find("*.fnt");
    if (!entry) entry = find("*");
    if (!entry) return fail(m_source + ": font '" + fontName + "' is not mapped and there is no '*' entry");
    // The entry is settled by now: if none of its files exist, the lookup fails without going on
    // to "*".
    for (const std::string& candidate : entry->candidates)
        if (exists(candidate)) return candidate;
    std::string tried;
    for (const std::string& candidate : entry->candidates) tried += (tried.empty() ? "" : ", ") + candidate;
    return fail(lineError(m_source, entry->line, "no file of font '" + fontName + "' is installed (tried " + tried + ")"));
}

Result<std::string> FontMap::resolve(const std::string& fontName) const {
    return resolve(fontName, [](const std::string& path) {
        std::error_code ec;
        // With the error code overload, a path that cannot be examined counts as absent instead of
        // throwing.
        return std::filesystem::is_regular_file(path, ec);
    });
}

}  // namespace engine::sdl
