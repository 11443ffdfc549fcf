#pragma once
// Rendered label text. A label's text is rasterised by SDL2_ttf once per
// distinct look (font file, pixel size, outline, wrap width, alignment,
// text) and kept while frames keep drawing it; colours, opacity and
// shadows are applied when drawing, so fades and tints never re-render.
// Bitmap-font labels get a style of their own: their font from the "*.fnt"
// map entry with a dark outline.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Types.h"
#include "engine/sdl/Bitmap.h"
#include "engine/sdl/FontMap.h"

namespace engine {
class Label;
}

namespace engine::sdl {

struct TextImage {
    Bitmap fill;            // white glyphs, tinted when drawn
    Bitmap outline;         // white outline, or empty
    int outlinePixels = 0;  // the outline is this much larger on every side
};

class TextCache {
public:
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 120;
    static constexpr Color4B kBitmapOutline{40, 28, 16, 255};

    explicit TextCache(FontMap fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label's text at `pixelsPerUnit`; nullptr when it cannot be drawn
    // (no font; reported once per font name).
    const TextImage* get(const Label& label, float pixelsPerUnit, std::uint64_t frame);
    void releaseIdle(std::uint64_t frame);
    // The label's own outline colour, or the bitmap style's.
    static Color4B outlineColor(const Label& label);

    // How many times text was rasterised, to show that unchanged labels are not.
    std::size_t renderCount() const { return m_renders; }

private:
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* font(const std::string& path, int pixelSize);
    bool render(const Label& label, const std::string& fontPath, int pixelSize, int wrapPixels, int outlinePixels,
                TextImage& out);
    static Bitmap rasterise(TTF_Font* font, const std::string& text, int wrapPixels);

    FontMap m_fonts;
    std::map<std::pair<std::string, int>, TTF_Font*> m_openFonts;
    std::unordered_map<std::string, std::string> m_fontPaths;  // font name -> file, "" when unresolved
    std::unordered_map<std::string, Entry> m_images;
    std::set<std::string> m_reported;
    std::size_t m_renders = 0;
};

}  // namespace engine::sdl
