/*
 * Turns label text into white bitmaps and keeps them for later frames. get() resolves the font
 * name, converts the label's sizes to pixels and builds a key from them; only a miss reaches
 * render(), which rasterises the fill and, if wanted, an outline. The frame number passed to get()
 * stamps the entry, and releaseIdle() drops entries whose stamp is too old. Open fonts and
 * resolved paths stay until the cache is destroyed.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/sdl/LineBreak.h"

namespace engine::sdl {

namespace {

int wrapAlign(Label::HAlign align) {
    switch (align) {
    case Label::HAlign::LEFT: return TTF_WRAPPED_ALIGN_LEFT;
    case Label::HAlign::RIGHT: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::TextCache(FontMap fonts) : m_fonts(std::move(fonts)) {
    // SDL_ttf counts its users; each cache holds one reference.
    if (TTF_Init() != 0) engine::logMessage(engine::LogLevel::Error, "fonts: %s\n", TTF_GetError());
}

// Fonts are closed before the library reference is given back, since closing one needs SDL_ttf to
// be running.
TextCache::~TextCache() {
    for (auto& [key, f] : m_openFonts) TTF_CloseFont(f);
    TTF_Quit();
}

// A failed open is stored as null, so the same file and size are not tried again. The warning
// appears once per path, however many sizes are asked for.
TTF_Font* TextCache::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    auto it = m_openFonts.find(key);
    if (it != m_openFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && m_reported.insert(path).second)
        engine::logMessage(engine::LogLevel::Warning, "font %s: %s\n", path.c_str(), TTF_GetError());
    m_openFonts.emplace(key, f);
    return f;
}

Bitmap TextCache::rasterise(TTF_Font* f, const std::string& text, int wrapPixels) {
    // With no wrap width only the text's own line feeds break it. A line that cannot be measured
    // counts as 0 wide.
    const std::string lines = wrapPixels > 0 ? breakLines(text, wrapPixels, [f](const std::string& line) {
        int w = 0;
        return TTF_SizeUTF8(f, line.c_str(), &w, nullptr) == 0 ? w : 0;
    }) : text;
    // Width 0: break at the line feeds only (SDL_ttf would add an empty line after a line that fills the width).
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return {};
    Bitmap bitmap = bitmapFromSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

bool TextCache::render(const Label& label, const std::string& fontPath, int pixelSize, int wrapPixels,
                       int outlinePixels, TextImage& out) {
    TTF_Font* f = font(fontPath, pixelSize);
    if (!f) return false;
    ++m_renders;
    // Alignment and outline are settings of the shared font object, so they are set anew for each
    // label that uses it.
    TTF_SetFontWrappedAlign(f, wrapAlign(label.getHorizontalAlignment()));
    TTF_SetFontOutline(f, 0);
    out.fill = rasterise(f, label.getString(), wrapPixels);
    if (out.fill.empty()) {
        // The prefix keeps this record apart from the one font() makes for the same path. Nothing
        // is cached on failure, so the next get() tries again.
        if (m_reported.insert("text:" + fontPath).second)
            engine::logMessage(engine::LogLevel::Warning, "font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }
    if (outlinePixels > 0) {
        TTF_SetFontOutline(f, outlinePixels);
        out.outline = rasterise(f, label.getString(), wrapPixels);
        TTF_SetFontOutline(f, 0);
        out.outlinePixels = outlinePixels;
    }
    return true;
}

// The pointer stays valid while other entries are added, as the map does not move its elements; it
// ends when releaseIdle() erases the entry.
const TextImage* TextCache::get(const Label& label, float pixelsPerUnit, std::uint64_t frame) {
    auto resolved = m_fontPaths.find(label.getFontName());
    if (resolved == m_fontPaths.end()) {
        auto path = m_fonts.resolve(label.getFontName());
        if (!path) engine::logMessage(engine::LogLevel::Warning, "%s\n", path.error().c_str());
        resolved = m_fontPaths.emplace(label.getFontName(), path ? *path : std::string()).first;
    }
    const std::string& fontPath = resolved->second;
    if (fontPath.empty()) return nullptr;

    // A 30 unit font at 0.5625 pixels per unit is 16.875, so 17 pixels; tiny text still gets 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.getFontSize() * pixelsPerUnit)));
    const int wrapPixels = static_cast<int>(std::lround(label.getDimensions().width * pixelsPerUnit));
    // An outline under half a pixel rounds to 0 and is dropped, except for bitmap fonts: at 34
    // pixels they get 3, at 12 pixels the minimum of 2.
    int outlinePixels = static_cast<int>(std::lround(label.getOutlineSize() * pixelsPerUnit));
    // Bitmap-font digits are white on whatever lies behind: their dark outline
    // is two pixels or more, so they read on light panels and badges too.
    if (label.isBitmapFont() && outlinePixels == 0)
        outlinePixels = std::max(2, static_cast<int>(std::lround(pixelSize / 10.0)));

    // The separator keeps neighbouring numbers apart, so size 1 with wrap 23 differs from size 12
    // with wrap 3. The text comes last because it may contain anything.
    const std::string key = fontPath + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapPixels) +
                            '\x1f' + std::to_string(outlinePixels) + '\x1f' +
                            std::to_string(static_cast<int>(label.getHorizontalAlignment())) + '\x1f' +
                            label.getString();
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        Entry entry;
        if (!render(label, fontPath, pixelSize, wrapPixels, outlinePixels, entry.image)) return nullptr;
        it = m_images.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return &it->second.image;
}

Color4B TextCache::outlineColor(const Label& label) {
    return label.getOutlineSize() > 0 ? label.getOutlineColor() : kBitmapOutline;
}

void TextCache::releaseIdle(std::uint64_t frame) {
    // Without this the unsigned subtraction would wrap round in the first 120 frames and release
    // everything. At frame 500 the limit is 380: an entry last used at 380 stays, one from 379
    // goes.
    if (frame < kIdleFramesBeforeRelease) return;
    const std::uint64_t oldest = frame - kIdleFramesBeforeRelease;
    std::erase_if(m_images, [oldest](const auto& item) { return item.second.lastUsed < oldest; });
}

}  // namespace engine::sdl
