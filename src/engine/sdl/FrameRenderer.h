#pragma once
// Draws the node tree into 32-bit pixels with the software rasteriser: the
// window's framebuffer, or a memory surface for screenshots and tests.
// Pictures and texts are cached (ImageStore, TextCache). A frame whose draw
// list is the same as the last one drawn is skipped, so a still screen
// costs almost nothing. Each drawn frame clears to black and clips to the
// viewport, so letterbox bars stay black.
#include <SDL_surface.h>

#include <cstdint>
#include <string>

#include "engine/Result.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontMap.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/Rasterizer.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/Viewport.h"

namespace engine {
class Node;
}

namespace engine::sdl {

class FrameRenderer {
public:
    explicit FrameRenderer(FontMap fonts);

    // Draws `root` (normally the running scene) into a 32-bit surface
    // (ARGB8888 or RGB888). Returns false when the frame was the same as the
    // last one drawn and `force` is off: the surface is then left as it was.
    bool drawFrame(SDL_Surface* target, const Node& root, const Viewport& viewport, bool force = false);

    std::size_t itemsLastFrame() const { return m_itemsLastFrame; }
    const TextCache& texts() const { return m_texts; }
    const ImageStore& images() const { return m_images; }

private:
    void draw(PixelTarget& target, const DrawItem& item);
    void drawText(PixelTarget& target, const DrawItem& item);

    ImageStore m_images;
    TextCache m_texts;
    float m_pixelsPerUnit = 1;
    std::uint64_t m_frame = 0;
    std::uint64_t m_lastSignature = 0;
    std::size_t m_itemsLastFrame = 0;
};

// A surface as a PNG file; the error names the file.
Status savePng(SDL_Surface* surface, const std::string& path);

// The fonts named by fonts/fontmap.txt under the asset roots; an error
// names the file and line when it is missing or malformed.
Result<FontMap> loadFontMap();

}  // namespace engine::sdl
