#pragma once
// Draws the node tree into 32-bit pixels with the software rasteriser: the
// window's framebuffer, or a memory surface for screenshots and tests.
// Pictures and texts are cached (ImageStore, TextCache). Only the parts of
// the target that changed since the last frame are drawn again
// (DirtyRegions), so a still screen costs almost nothing; items that have
// settled are kept composed in a retained picture (RetainedLayer), so the
// small animations of an idle level redraw only themselves and what lies
// over them. Everything outside the viewport stays black (letterbox bars).
#include <SDL_surface.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Result.h"
#include "engine/sdl/DirtyRegions.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontMap.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/PictureNames.h"
#include "engine/sdl/Rasterizer.h"
#include "engine/sdl/RetainedLayer.h"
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
    // (ARGB8888 or RGB888) that holds the last frame this renderer drew.
    // `force` redraws all of it (a new or lost surface). Returns false when
    // nothing changed: the surface is then left as it was.
    bool drawFrame(SDL_Surface* target, const Node& root, const Viewport& viewport, bool force = false);
    // The rectangles the last drawn frame changed.
    const std::vector<PixelRect>& changedLastFrame() const { return m_regions; }

    std::size_t itemsLastFrame() const { return m_itemsLastFrame; }
    // Items drawn into the target last frame; copies from the retained picture do not count.
    std::size_t itemDrawsLastFrame() const { return m_itemDrawsLastFrame; }
    // Whether the last frame started its rectangles from the retained picture.
    bool usedRetainedLastFrame() const { return m_usedRetained; }
    const TextCache& texts() const { return m_texts; }
    // The last frame's items, valid until the tree changes.
    const std::vector<DrawItem>& lastItems() const { return m_items; }
    // Where a text item's glyphs (without shadow and outline) land, in target pixels.
    Rect textPixels(const DrawItem& item);
    // How much of each target pixel over `box` the item's glyphs cover (0 to 255),
    // row by row, drawn as the frame draws them; empty when the item drew no text.
    struct TextMask {
        PixelRect box;
        std::vector<std::uint8_t> coverage;
    };
    TextMask textMask(const DrawItem& item);
    const ImageStore& images() const { return m_images; }

private:
    // Where a label's text, shadow and outline go in its local space.
    struct TextLayout {
        const TextImage* text = nullptr;
        Rect fill, shadow, outline;
    };
    TextLayout layoutText(const DrawItem& item);
    std::vector<DrawnItem> describe(const std::vector<DrawItem>& items);
    void draw(PixelTarget& target, const DrawItem& item);
    void drawText(PixelTarget& target, const DrawItem& item);
    // Composes the retained items over black into the retained picture, inside `where`.
    void composeRetained(const std::vector<DrawItem>& items, const PixelRect& screen, const PixelRect& picture,
                         const std::vector<PixelRect>& where);

    ImageStore m_images;
    PictureNames m_pictureNames;
    TextCache m_texts;
    float m_pixelsPerUnit = 1;
    std::uint64_t m_frame = 0;
    std::vector<DrawItem> m_items;  // this frame's, kept for their storage
    std::vector<DrawnItem> m_previous;
    std::unordered_map<std::uint64_t, Rect> m_textBoxes;  // last frame's text boxes by item hash
    std::vector<PixelRect> m_regions;
    PixelRect m_previousScreen;
    Rect m_previousPicture;
    std::size_t m_itemsLastFrame = 0;
    std::size_t m_itemDrawsLastFrame = 0;
    RetainedLayer m_layer;
    std::vector<std::uint32_t> m_retained;  // the settled items, composed over the whole target
    bool m_usedRetained = false;
};

// A surface as a PNG file; the error names the file.
Status savePng(SDL_Surface* surface, const std::string& path);

// The fonts named by fonts/fontmap.txt under the asset roots; an error
// names the file and line when it is missing or malformed.
Result<FontMap> loadFontMap();

}  // namespace engine::sdl
