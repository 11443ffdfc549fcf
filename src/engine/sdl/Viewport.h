#pragma once
// Where the design area (960 units wide) sits in a window of a given pixel
// size, and the conversions between window pixels and design units.
// Portrait windows between 9:21 and 7:12 are filled exactly; wider or taller
// windows keep the nearest allowed aspect and get black bars. A scene laid
// out before the window changed shape keeps its own design area, centred
// with bars (fitViewport).
#include "engine/Types.h"

namespace engine::sdl {

struct Viewport {
    Size design;     // design units shown, width always 960
    float scale = 1; // pixels per design unit
    Rect pixels;     // the picture inside the window, top-left origin, y down

    // Design units (origin bottom left, y up) to window pixels (y down).
    AffineTransform designToPixels() const;
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixels(Vec2 designPoint) const;
    // Whether a window pixel lies on the picture rather than on a bar.
    bool containsPixel(Vec2 pixel) const;
};

inline constexpr float kMinPortraitAspect = 9.0f / 21.0f;  // width / height
// Wider than 7:12 the level's top panels, with the goal and condition panels
// hanging under them, no longer fit above a full board.
inline constexpr float kMaxPortraitAspect = 7.0f / 12.0f;

// A window with a zero or negative side gets the 9:16 viewport of a 540x960
// window, so a minimised window never yields a degenerate transform.
Viewport computeViewport(Size windowPixels);

// The given design area, whole and centred, as large as the window allows.
Viewport fitViewport(Size windowPixels, Size design);

// Mouse positions arrive in window points; on high-DPI screens the drawable
// has more pixels than the window has points.
Vec2 pointsToPixels(Vec2 point, Size windowPoints, Size drawablePixels);

}  // namespace engine::sdl
