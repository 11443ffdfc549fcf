/*
 * Packs frames into one texture in four passes: collapse frames with equal pixel hashes, choose a
 * width, place the remaining frames on shelves, then copy pixels and list the frames. Indices into
 * sources link the passes, so the canvases it points to must stay alive and unchanged during the
 * call.
 */
#include "Atlas.h"

#include <algorithm>
#include <unordered_map>

namespace artgen {

Sheet packSheet(const std::vector<FrameSource>& sources, int maxWidth) {
    constexpr int kGap = 2;
    // Unique pixel sets, in first-seen order.
    std::vector<size_t> uniqueOf(sources.size());
    std::vector<size_t> uniques;
    std::unordered_map<std::uint64_t, size_t> byHash;
    for (size_t i = 0; i < sources.size(); ++i) {
        const std::uint64_t h = sources[i].pixels->pixelHash();
        // On a repeated hash emplace keeps the existing entry, so it->second is the first frame
        // that had it.
        auto [it, fresh] = byHash.emplace(h, i);
        if (fresh) uniques.push_back(i);
        uniqueOf[i] = it->second;
    }

    int width = 0;
    // Counts a gap on both sides, so even the widest frame fits on a fresh shelf after the wrap
    // below.
    for (size_t u : uniques) width = std::max(width, sources[u].pixels->width() + 2 * kGap);
    width = std::max(width, std::min(maxWidth, 64));
    // Aim for a roughly square sheet, but never wider than maxWidth.
    long long area = 0;
    for (size_t u : uniques)
        area += static_cast<long long>(sources[u].pixels->width() + kGap) * (sources[u].pixels->height() + kGap);
    // Doubles until the square holds the area plus 10%: 100 frames of 98 x 98 take 1,000,000 with
    // gaps, 1024 squared falls short of 1,100,000, so side becomes 2048.
    int side = 64;
    while (static_cast<long long>(side) * side < area * 11 / 10) side *= 2;
    width = std::max(width, std::min(side, maxWidth));

    std::vector<size_t> order = uniques;
    // A stable sort keeps first-seen order among equal heights, so the same input gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sources[a].pixels->height() > sources[b].pixels->height();
    });
    std::unordered_map<size_t, std::pair<int, int>> placed;
    int x = kGap, y = kGap, shelf = 0;
    for (size_t u : order) {
        const Canvas& c = *sources[u].pixels;
        if (x + c.width() + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        placed[u] = {x, y};
        x += c.width() + kGap;
        shelf = std::max(shelf, c.height());
    }
    const int height = y + shelf + kGap;

    Sheet sheet;
    sheet.width = width;
    sheet.height = height;
    sheet.texture = Canvas(width, height);
    for (size_t u : uniques) sheet.texture.blit(*sources[u].pixels, placed[u].first, placed[u].second);
    // Walks sources, not uniques, so a duplicate keeps its own name and list position while
    // pointing at the shared pixels.
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto [px, py] = placed[uniqueOf[i]];
        sheet.frames.push_back({sources[i].name, px, py, sources[i].pixels->width(), sources[i].pixels->height()});
    }
    return sheet;
}

}  // namespace artgen
