/*
 * Draws a node tree offscreen at one pixel per design unit and saves it as a PNG. install()
 * registers a callback that replaces a null root with the running scene and then calls capture().
 * That callback holds a raw this, so the destructor has to unregister it.
 */
#include "engine/sdl/Capture.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace engine::sdl {

CaptureRenderer::CaptureRenderer(FontMap fonts) : m_renderer(std::make_unique<FrameRenderer>(std::move(fonts))) {}

CaptureRenderer::~CaptureRenderer() {
    // A renderer that was never installed leaves the current backend alone when it is destroyed.
    if (m_installed) setCaptureBackend(nullptr);
}

Status CaptureRenderer::capture(const Node& root, const Size& size, const std::string& path) {
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    auto canvas = OffscreenCanvas::create(w, h);
    if (!canvas) return fail(path + ": " + canvas.error());
    Viewport viewport;
    viewport.design = size;
    viewport.scale = 1;
    viewport.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    m_renderer->drawFrame((*canvas)->surface(), root, viewport, true);
    return savePng((*canvas)->surface(), path);
}

void CaptureRenderer::install() {
    setCaptureBackend([this](Node* root, const Size& size, const std::string& path) -> Status {
        if (!root) root = Director::getInstance()->getRunningScene();
        if (!root) return fail(path + ": there is no scene to capture");
        return capture(*root, size, path);
    });
    m_installed = true;
}

}  // namespace engine::sdl
