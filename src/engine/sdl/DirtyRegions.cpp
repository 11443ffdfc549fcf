/*
 * Compares the item lists of two frames and turns the differences into rectangles to redraw. Items
 * are first paired by node and part, then each pair is checked for a changed hash, bounds or draw
 * order, and unpaired items on either side count as changed. The resulting rectangles are clipped
 * to the screen, merged until disjoint, and replaced by the whole screen if they cover too much of
 * it.
 */
#include "engine/sdl/DirtyRegions.h"

#include <algorithm>
#include <unordered_map>

namespace engine::sdl {

namespace {

struct ItemKey {
    const Node* node;
    int part;
    bool operator==(const ItemKey&) const = default;
};

struct ItemKeyHash {
    std::size_t operator()(const ItemKey& k) const {
        return std::hash<const void*>()(k.node) ^ (static_cast<std::size_t>(k.part) * 0x9e3779b97f4a7c15ull);
    }
};

// Merges rectangles until none overlaps another; overlapping ones become
// their common bounding box.
std::vector<PixelRect> merged(std::vector<PixelRect> rects) {
    bool changed = true;
    // Each pass makes at most one merge and starts over, because the grown box may now reach a
    // rectangle already passed. Every merge removes one rectangle, so the loop ends. Edges are
    // half-open: [0, 10) and [10, 20) only touch and stay separate.
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < rects.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                    break;
                }
    }
    return rects;
}

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty operand must not count, or its zero corner would stretch the result to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::clippedTo(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

std::vector<std::size_t> matchItems(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after) {
    std::vector<std::size_t> match(after.size(), kNoMatch);
    std::vector<char> taken(before.size(), 0);
    std::unordered_map<ItemKey, std::size_t, ItemKeyHash> index;
    bool indexed = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const DrawnItem& item = after[i];
        std::size_t old = kNoMatch;
        // The index is built only at the first mismatch. A new item leaves next alone: from A B to
        // A X B, X finds nothing and B still matches in step.
        if (next < before.size() && before[next].node == item.node && before[next].part == item.part) {
            old = next;
        } else {
            if (!indexed) {
                index.reserve(before.size());
                // With a repeated key, emplace keeps the first position.
                for (std::size_t j = 0; j < before.size(); ++j) index.emplace(ItemKey{before[j].node, before[j].part}, j);
                indexed = true;
            }
            if (auto it = index.find({item.node, item.part}); it != index.end()) old = it->second;
        }
        if (old == kNoMatch || taken[old]) continue;
        taken[old] = 1;
        match[i] = old;
        next = old + 1;
    }
    return match;
}

std::vector<PixelRect> changedRegions(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                                      const PixelRect& screen, double fullFraction) {
    const std::vector<std::size_t> match = matchItems(before, after);
    std::vector<PixelRect> dirty;
    std::vector<bool> matched(before.size(), false);
    auto mark = [&](const PixelRect& r) {
        const PixelRect c = r.clippedTo(screen);
        if (!c.empty()) dirty.push_back(c);
    };
    std::size_t latestOld = 0;
    bool anyMatched = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const DrawnItem& item = after[i];
        const std::size_t old = match[i];
        if (old == kNoMatch) {
            mark(item.bounds);
            continue;
        }
        matched[old] = true;
        // An item now drawn before one it used to follow has changed place in
        // the draw order: where they overlap, the other one may now be on top.
        const bool reordered = anyMatched && old < latestOld;
        if (!anyMatched || old > latestOld) latestOld = old;
        anyMatched = true;
        const DrawnItem& was = before[old];
        if (reordered || was.hash != item.hash || !(was.bounds == item.bounds)) {
            mark(was.bounds);
            mark(item.bounds);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) mark(before[i].bounds);

    dirty = merged(std::move(dirty));
    long long area = 0;
    // The sum is exact only because merging left no overlaps.
    for (const PixelRect& r : dirty) area += r.area();
    if (static_cast<double>(area) > fullFraction * static_cast<double>(screen.area())) return {screen};
    return dirty;
}

}  // namespace engine::sdl
