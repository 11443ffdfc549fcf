#pragma once
// A small software rasteriser: draws affine-transformed pictures and filled
// boxes into 32-bit pixels (premultiplied alpha over the target), clipped to
// a rectangle. SDL's own software renderer blends through generic per-pixel
// paths and rotates through temporary surfaces; this stays near 1-2 ns a
// pixel for the upright, rotated and skewed quads alike.
#include <cstdint>

#include "engine/Types.h"
#include "engine/sdl/Bitmap.h"

namespace engine::sdl {

struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // in pixels
    // Drawing stays inside [clipX0, clipX1) x [clipY0, clipY1).
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;

    void setClip(int x0, int y0, int x1, int y1);
};

// How a drawn pixel meets the target: covering it (premultiplied "over"),
// or adding its light (glows and sparkles).
enum class Blend { Over, Add };

// Fills the clip rectangle with an opaque colour.
void clearRegion(PixelTarget& target, Color4B color);

// `toPixels` maps the node's local space to target pixels; `box` is the
// part of local space covered.
void fillBox(PixelTarget& target, const AffineTransform& toPixels, const Rect& box, Color4B color,
             Blend blend = Blend::Over);

// The texels a source rectangle (bitmap pixels, top-left origin) samples:
// [x0, x1) x [y0, y1), rounded to whole texels and kept inside the bitmap.
struct SourcePixels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const SourcePixels&) const = default;
};
SourcePixels sourcePixels(const Bitmap& bitmap, const Rect& source);

// Draws `source` (bitmap pixels, top-left origin) of the bitmap onto `box`,
// the picture's top edge at the box's top (local y up), tinted by `color`
// (rgb multiplies, alpha is the opacity).
void drawBitmap(PixelTarget& target, const Bitmap& bitmap, const Rect& source, const AffineTransform& toPixels,
                const Rect& box, Color4B color, bool flipX = false, bool flipY = false, Blend blend = Blend::Over);

}  // namespace engine::sdl
