#include "engine/sdl/RetainedLayer.h"

#include <algorithm>

namespace engine::sdl {

void RetainedLayer::drop() {
    m_layerSize = 0;
    m_member.clear();
    m_repairs.clear();
    for (Seen& seen : m_seen) seen.layerIndex = kNone;
    m_framesSinceChange = 0;
    m_fellBack = false;
}

RetainedLayer::Plan RetainedLayer::plan(const std::vector<DrawnItem>& drawn, const PixelRect& screen,
                                        const std::vector<PixelRect>& regions) {
    if (!regions.empty()) {
        m_recentRegions.push_back(regions);
        if (m_recentRegions.size() > kSettleFrames) m_recentRegions.pop_front();
    }
    const std::vector<std::size_t> match = matchItems(m_drawn, drawn);
    std::vector<Seen> next(drawn.size(), Seen{0, kNone});
    std::vector<char> kept(m_drawn.size(), 0);
    m_repairs.clear();
    const bool hadPicture = m_layerSize > 0;
    bool valid = screen == m_screen;
    std::size_t retainedSeen = 0, lastIndex = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::size_t old = match[i];
        if (old == kNoMatch) continue;
        const Seen& was = m_seen[old];
        const DrawnItem& before = m_drawn[old];
        const bool same = before.hash == drawn[i].hash && before.bounds == drawn[i].bounds;
        if (same) next[i].unchangedFrames = was.unchangedFrames + 1;
        if (was.layerIndex == kNone) continue;
        // One that changed leaves the picture; one that stays must keep its
        // place among the others.
        if (!same) continue;
        if (retainedSeen > 0 && was.layerIndex <= lastIndex) valid = false;
        kept[old] = 1;
        next[i].layerIndex = was.layerIndex;
        lastIndex = was.layerIndex;
        ++retainedSeen;
    }
    for (std::size_t j = 0; j < m_drawn.size(); ++j)
        if (m_seen[j].layerIndex != kNone && !kept[j]) {
            const PixelRect r = m_drawn[j].bounds.clippedTo(screen);
            if (!r.empty()) m_repairs.push_back(r);
        }
    m_drawn = drawn;
    m_seen = std::move(next);
    m_layerSize = retainedSeen;
    if (hadPicture && (!valid || m_layerSize == 0)) drop();
    m_screen = screen;
    ++m_framesSinceChange;

    std::size_t settling = 0;
    for (const Seen& s : m_seen) settling += s.unchangedFrames >= kSettleFrames / 2 && s.unchangedFrames < kSettleFrames;
    // Items about to settle (typically what moved into place when the last
    // picture was dropped) are waited for, for a while.
    const bool quiet = settling == 0 || m_framesSinceChange >= 4 * kSettleFrames;
    // A picture that some rectangles could not start from is looked at again
    // sooner: what lies under its items may have settled by now.
    const bool due = (m_layerSize == 0 || m_fellBack) ? m_framesSinceChange >= kSettleFrames && quiet
                                                      : m_framesSinceChange >= kRefreshFrames;
    if (due) {
        std::vector<char> chosen = candidates(drawn);
        const auto count = static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), 1));
        if (count > m_layerSize) {
            // Only where items join or leave does the picture change.
            const bool whole = m_layerSize == 0;
            long long area = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const bool was = m_seen[i].layerIndex != kNone;
                if (!whole && was != static_cast<bool>(chosen[i])) {
                    const PixelRect r = drawn[i].bounds.clippedTo(screen);
                    if (!r.empty()) m_repairs.push_back(r), area += r.area();
                }
            }
            m_layerSize = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) m_seen[i].layerIndex = chosen[i] ? m_layerSize++ : kNone;
            m_member = std::move(chosen);
            m_framesSinceChange = 0;
            m_fellBack = false;
            if (whole || 2 * area > screen.area()) {
                m_repairs.clear();
                return Plan::Build;
            }
            return Plan::Use;
        }
        m_framesSinceChange = 0;  // nothing (new) to take in: look again later
        m_fellBack = false;
    }
    m_member.assign(drawn.size(), 0);
    if (m_layerSize == 0) return Plan::Off;
    for (std::size_t i = 0; i < drawn.size(); ++i) m_member[i] = m_seen[i].layerIndex != kNone;
    return Plan::Use;
}

std::vector<char> RetainedLayer::candidates(const std::vector<DrawnItem>& drawn) const {
    // Settled items are taken unless, in a rectangle redrawn lately, they lie
    // over an item left out: such rectangles could not start from the picture.
    std::vector<char> chosen(drawn.size(), 0);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        chosen[i] = m_seen[i].unchangedFrames >= kSettleFrames;
    std::vector<PixelRect> redrawn;
    for (const auto& frame : m_recentRegions)
        for (const PixelRect& r : frame)
            if (std::find(redrawn.begin(), redrawn.end(), r) == redrawn.end()) redrawn.push_back(r);
    for (bool changed = true; changed;) {
        changed = false;
        for (const PixelRect& r : redrawn) {
            bool leftOutSeen = false;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                if (!drawn[i].bounds.intersects(r)) continue;
                if (!chosen[i]) leftOutSeen = true;
                else if (leftOutSeen) chosen[i] = 0, changed = true;
            }
        }
    }
    return chosen;
}

bool RetainedLayer::covers(const std::vector<DrawnItem>& drawn, const PixelRect& region) const {
    bool otherSeen = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].bounds.intersects(region)) continue;
        if (!retained(i)) otherSeen = true;
        else if (otherSeen) return false;
    }
    return true;
}

}  // namespace engine::sdl
