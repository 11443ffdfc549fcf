#pragma once
// The font names the game asks for ("FRADMCN.ttf", "HYRunYuanJ.ttf", ...)
// mapped to font files installed on this system. The map is a text file,
// assets/fonts/fontmap.txt:
//
//   # comment
//   FRADMCN.ttf = /usr/share/fonts/.../DejaVuSansCondensed-Bold.ttf | fallback.ttf
//   * = /usr/share/fonts/.../wqy-microhei.ttc
//
// Each line names one font and a '|'-separated list of candidate files, the
// first existing one wins; relative candidates are relative to the map's
// folder. "*.fnt" serves bitmap-font names the map does not list, and "*"
// every other name it does not list.
#include <functional>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine::sdl {

class FontMap {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> candidates;
        int line = 0;
    };

    // `source` names the text in error messages ("fontmap.txt:3: ...").
    static Result<FontMap> parse(const std::string& text, const std::string& source, const std::string& baseDir);

    // The file for a font name, or an error naming the font and what was tried.
    Result<std::string> resolve(const std::string& fontName,
                                const std::function<bool(const std::string&)>& exists) const;
    // The font file for the name using the real file system.
    Result<std::string> resolve(const std::string& fontName) const;

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    const Entry* find(const std::string& name) const;

    std::vector<Entry> m_entries;
    std::string m_source;
};

}  // namespace engine::sdl
