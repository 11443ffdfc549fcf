/*
 * Wraps a 32-bit SDL memory surface in a format FrameRenderer accepts, owns it until destruction,
 * and reads single pixels back.
 */
#include "engine/sdl/OffscreenCanvas.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

Result<std::unique_ptr<OffscreenCanvas>> OffscreenCanvas::create(int width, int height) {
    if (width <= 0 || height <= 0)
        return fail("off-screen canvas: bad size " + std::to_string(width) + "x" + std::to_string(height));
    // Owned from this line on, so the failure return below cleans up by itself; the destructor
    // copes with a null surface.
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
    canvas->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas->m_surface) return fail(std::string("off-screen canvas: ") + SDL_GetError());
    return canvas;
}

OffscreenCanvas::~OffscreenCanvas() {
    if (m_surface) SDL_FreeSurface(m_surface);
}

Color4B OffscreenCanvas::pixel(int x, int y) const {
    // Outside the surface the answer is transparent black, not an error.
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 0};
    // The pitch counts bytes, so the row is found through a byte pointer.
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, m_surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

}  // namespace engine::sdl
