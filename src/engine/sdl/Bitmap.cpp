/*
 * Turns a picture file or an SDL surface into a tightly packed Bitmap. loadBitmap() decodes the
 * file and hands the surface to bitmapFromSurface(), which converts, premultiplies, shrinks if
 * asked and copies, in that order. The work is done on a converted copy, so the caller keeps its
 * surface unchanged and still has to free it.
 */
#include "engine/sdl/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

void premultiply(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 255) continue;
            // Adding 127 rounds to nearest: 101 at alpha 128 gives (12928 + 127) / 255 = 51, where
            // plain division would give 50.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
        }
    }
}

}  // namespace

Bitmap bitmapFromSurface(SDL_Surface* surface, float scale) {
    Bitmap bitmap;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return bitmap;
    premultiply(argb);
    SDL_Surface* shown = argb;
    if (scale < 1) {
        const int w = std::max(1, static_cast<int>(std::lround(argb->w * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(argb->h * scale)));
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // If the allocation or the stretch fails, shown stays on the full-size picture and the
        // caller gets that with a scale of 1.
        if (small && SDL_SoftStretchLinear(argb, nullptr, small, nullptr) == 0) {
            shown = small;
        } else if (small) {
            SDL_FreeSurface(small);
        }
    }
    bitmap.width = shown->w;
    bitmap.height = shown->h;
    // Taken from the rounded width, not the requested scale: 5 pixels at 0.5 round to 3, so the
    // stored scale is 0.6.
    bitmap.scale = shown == argb ? 1 : static_cast<float>(shown->w) / static_cast<float>(argb->w);
    bitmap.pixels.resize(static_cast<std::size_t>(shown->w) * static_cast<std::size_t>(shown->h));
    for (int y = 0; y < shown->h; ++y)
        std::memcpy(&bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->w)],
                    static_cast<std::uint8_t*>(shown->pixels) + y * shown->pitch,
                    static_cast<std::size_t>(shown->w) * 4);
    bitmap.opaque = std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; });
    if (shown != argb) SDL_FreeSurface(shown);
    SDL_FreeSurface(argb);
    return bitmap;
}

Result<Bitmap> loadBitmap(const std::string& path, float scale) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return fail(path + ": " + IMG_GetError());
    Bitmap bitmap = bitmapFromSurface(surface, scale);
    SDL_FreeSurface(surface);
    if (bitmap.empty()) return fail(path + ": cannot convert the picture: " + SDL_GetError());
    return bitmap;
}

}  // namespace engine::sdl
