#pragma once
// Draws the node tree with an SDL_Renderer: the window's or a software
// renderer on a surface (screenshots, tests). Pictures and texts are cached
// (ImageStore, TextCache); each frame clears to black, clips to the
// viewport so letterbox bars stay black, and draws the draw list.
#include <SDL_render.h>

#include <cstdint>
#include <string>

#include "engine/Result.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontMap.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/Viewport.h"

namespace engine {
class Node;
}

namespace engine::sdl {

class SdlRenderer {
public:
    // Does not take ownership of the SDL renderer, which must outlive this.
    SdlRenderer(SDL_Renderer* renderer, FontMap fonts);

    // One frame of `root` (normally the running scene); does not present.
    void drawFrame(const Node& root, const Viewport& viewport);
    // The target's pixels as a PNG file.
    Status savePng(const std::string& path) const;

    std::size_t itemsLastFrame() const { return m_itemsLastFrame; }
    const TextCache& texts() const { return m_texts; }
    const ImageStore& images() const { return m_images; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    void draw(const DrawItem& item);
    void drawText(const DrawItem& item);
    void quad(SDL_Texture* texture, const AffineTransform& toPixels, const Rect& box, const SDL_Rect& source,
              Color4B color, bool flipX, bool flipY);
    void fill(const AffineTransform& toPixels, const Rect& box, Color4B color);

    SDL_Renderer* m_renderer;
    ImageStore m_images;
    TextCache m_texts;
    float m_pixelsPerUnit = 1;
    std::uint64_t m_frame = 0;
    std::size_t m_itemsLastFrame = 0;
};

// The fonts named by assets/fonts/fontmap.txt under the asset roots; an
// error names the file and line when it is missing or malformed.
Result<FontMap> loadFontMap();

}  // namespace engine::sdl
