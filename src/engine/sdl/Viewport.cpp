/*
 * Works out where a design area lands in a window and converts points between the two.
 * computeViewport() derives the design height from the window's shape, while fitViewport() takes a
 * given design; both leave centring with bars to letterbox(). Both point conversions rest on
 * designToPixels().
 */
#include "engine/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine::sdl {

namespace {

// The tighter side sets the scale: a 960x1600 design in a 1000x1000 window gets 0.625, so the
// picture is 600x1000 with 200 pixels of bar on each side. Both design sides must be positive.
Viewport letterbox(Size windowPixels, Size design) {
    Viewport v;
    v.design = design;
    v.scale = std::min(windowPixels.width / design.width, windowPixels.height / design.height);
    const float w = design.width * v.scale;
    const float h = design.height * v.scale;
    v.pixels = {(windowPixels.width - w) / 2, (windowPixels.height - h) / 2, w, h};
    return v;
}

}  // namespace

Viewport computeViewport(Size windowPixels) {
    if (windowPixels.width <= 0 || windowPixels.height <= 0) windowPixels = {540, 960};
    const float aspect = windowPixels.width / windowPixels.height;
    const float shownAspect = std::clamp(aspect, kMinPortraitAspect, kMaxPortraitAspect);
    const float designWidth = Director::kDesignWidth;

    // Keep the exact window size when it is in range so no pixel row is lost
    // to rounding.
    if (aspect == shownAspect) {
        Viewport v;
        v.design = {designWidth, designWidth / aspect};
        v.scale = windowPixels.width / designWidth;
        v.pixels = {0, 0, windowPixels.width, windowPixels.height};
        return v;
    }
    return letterbox(windowPixels, {designWidth, designWidth / shownAspect});
}

Viewport fitViewport(Size windowPixels, Size design) {
    if (windowPixels.width <= 0 || windowPixels.height <= 0) windowPixels = {540, 960};
    Viewport own = computeViewport(windowPixels);
    if (design.width <= 0 || design.height <= 0) return own;
    // The same shape up to rounding: the window's own viewport fills it exactly.
    if (std::abs(design.width - own.design.width) < 0.01f && std::abs(design.height - own.design.height) < 0.01f) {
        // Keeps the caller's exact numbers, so comparing the viewport's design with them later
        // finds no difference.
        own.design = design;
        return own;
    }
    return letterbox(windowPixels, design);
}

// The negative scale turns y over: with height 1600, scale 0.5 and no bars, y = 0 lands on pixel
// row 800 and y = 1600 on row 0.
AffineTransform Viewport::designToPixels() const {
    return {scale, 0, 0, -scale, pixels.origin.x, pixels.origin.y + design.height * scale};
}

Vec2 Viewport::toDesign(Vec2 pixel) const { return designToPixels().inverse().apply(pixel); }

Vec2 Viewport::toPixels(Vec2 designPoint) const { return designToPixels().apply(designPoint); }

bool Viewport::containsPixel(Vec2 pixel) const { return pixels.containsPoint(pixel); }

Vec2 pointsToPixels(Vec2 point, Size windowPoints, Size drawablePixels) {
    // A window without a size gives no ratio, so the point passes through unchanged.
    if (windowPoints.width <= 0 || windowPoints.height <= 0) return point;
    return {point.x * drawablePixels.width / windowPoints.width, point.y * drawablePixels.height / windowPoints.height};
}

}  // namespace engine::sdl
