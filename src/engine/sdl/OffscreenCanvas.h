#pragma once
// A memory surface to draw frames into: no window and no video driver, so
// screenshots and rendering tests work with no display at all.
#include <SDL_surface.h>

#include <memory>

#include "engine/Result.h"
#include "engine/Types.h"

namespace engine::sdl {

class OffscreenCanvas {
public:
    static Result<std::unique_ptr<OffscreenCanvas>> create(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SDL_Surface* surface() const { return m_surface; }
    Size pixelSize() const { return {static_cast<float>(m_surface->w), static_cast<float>(m_surface->h)}; }
    // The colour at a pixel (top-left origin) of what has been drawn.
    Color4B pixel(int x, int y) const;

private:
    OffscreenCanvas() = default;

    SDL_Surface* m_surface = nullptr;
};

}  // namespace engine::sdl
