#pragma once
// Which parts of the window a new frame changes. Each drawn item is known
// by its node and its place among that node's items, a hash of its look and
// its bounds in pixels; comparing two frames gives the rectangles to redraw:
// the old and new bounds of every item that appeared, vanished, changed or
// moved in draw order. An idle level with a few small animations then
// redraws a few small rectangles instead of the whole window.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace engine::sdl {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect united(const PixelRect& o) const;
    PixelRect clippedTo(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct DrawnItem {
    const Node* node = nullptr;
    int part = 0;  // its place among the node's items
    std::uint64_t hash = 0;
    PixelRect bounds;
};

// For each item of `after`, the index of the same item (node and part) in
// `before`, or kNoMatch for a new one (or a repeated key). Items mostly keep
// their order from frame to frame, so they are matched in step and looked up
// only where the orders part.
constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
std::vector<std::size_t> matchItems(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after);

// The rectangles (inside `screen`, not overlapping each other) that differ
// between two frames. When they would cover more than `fullFraction` of the
// screen, the whole screen is returned instead.
std::vector<PixelRect> changedRegions(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                                      const PixelRect& screen, double fullFraction = 0.5);

}  // namespace engine::sdl
