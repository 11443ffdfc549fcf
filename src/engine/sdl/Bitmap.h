#pragma once
// Pictures in the form the software rasteriser draws from: 32-bit pixels
// with premultiplied alpha (A in the top byte, then R, G, B), so blending is
// one multiply per channel and scaling never bleeds dark fringes.
#include <SDL_surface.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine::sdl {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, top row first
    // Bitmap pixels per pixel of the original picture (below 1 when the
    // picture was shrunk on loading to the size it is shown at).
    float scale = 1;
    // Every pixel fully opaque: drawing it untinted is a plain copy.
    bool opaque = false;

    bool empty() const { return pixels.empty(); }
};

// Any SDL surface, premultiplied, shrunk by `scale` (< 1) with linear filtering.
Bitmap bitmapFromSurface(SDL_Surface* surface, float scale = 1);
// A picture file (PNG, WebP, ...) through SDL2_image.
Result<Bitmap> loadBitmap(const std::string& path, float scale = 1);

}  // namespace engine::sdl
