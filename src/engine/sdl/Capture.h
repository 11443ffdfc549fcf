#pragma once
// Screen capture and render textures for the engine layer
// (engine::captureScreen, RenderTexture::saveToFile): the node tree is drawn
// anew into memory at one pixel per design unit and written as PNG, so a
// capture does not depend on the window's size or on what it shows now.
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"
#include "engine/sdl/FontMap.h"

namespace engine {
class Node;
}

namespace engine::sdl {

class FrameRenderer;

class CaptureRenderer {
public:
    explicit CaptureRenderer(FontMap fonts);
    ~CaptureRenderer();

    // Draws `root` over `size` design units (its bottom left at the picture's
    // bottom left) and saves it at `path`.
    Status capture(const Node& root, const Size& size, const std::string& path);

    // Makes this renderer the engine's capture back end while it lives.
    void install();

private:
    std::unique_ptr<FrameRenderer> m_renderer;
    bool m_installed = false;
};

}  // namespace engine::sdl
