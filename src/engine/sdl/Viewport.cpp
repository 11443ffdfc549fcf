/*
 * Fits the fixed-width design area into a window once, in computeViewport, and derives the
 * conversions between design units and pixels from the single transform in designToPixels, so that
 * both directions agree.
 */
#include "engine/sdl/Viewport.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine::sdl {

Viewport computeViewport(Size windowPixels) {
    if (windowPixels.width <= 0 || windowPixels.height <= 0) windowPixels = {540, 960};
    const float aspect = windowPixels.width / windowPixels.height;
    const float shownAspect = std::clamp(aspect, kMinPortraitAspect, kMaxPortraitAspect);
    const float designWidth = Director::kDesignWidth;

    Viewport v;
    v.design = {designWidth, designWidth / shownAspect};
    // Keep the exact window size when it is in range so no pixel row is lost
    // to rounding.
    if (aspect == shownAspect) {
        v.scale = windowPixels.width / designWidth;
        v.pixels = {0, 0, windowPixels.width, windowPixels.height};
        return v;
    }
    // The smaller ratio lets the whole design fit. At 1920x1080 the aspect is held to 0.75, the
    // design is 960x1280, the scale min(2, 0.84375), and the 810x1080 picture starts at x = 555.
    v.scale = std::min(windowPixels.width / v.design.width, windowPixels.height / v.design.height);
    const float w = v.design.width * v.scale;
    const float h = v.design.height * v.scale;
    v.pixels = {(windowPixels.width - w) / 2, (windowPixels.height - h) / 2, w, h};
    return v;
}

// The negative y scale turns the axis over, and the offset puts design y = 0 on the picture's
// bottom edge.
AffineTransform Viewport::designToPixels() const {
    return {scale, 0, 0, -scale, pixels.origin.x, pixels.origin.y + design.height * scale};
}

Vec2 Viewport::toDesign(Vec2 pixel) const { return designToPixels().inverse().apply(pixel); }

Vec2 Viewport::toPixels(Vec2 designPoint) const { return designToPixels().apply(designPoint); }

bool Viewport::containsPixel(Vec2 pixel) const { return pixels.containsPoint(pixel); }

Vec2 pointsToPixels(Vec2 point, Size windowPoints, Size drawablePixels) {
    if (windowPoints.width <= 0 || windowPoints.height <= 0) return point;
    return {point.x * drawablePixels.width / windowPoints.width, point.y * drawablePixels.height / windowPoints.height};
}

}  // namespace engine::sdl
