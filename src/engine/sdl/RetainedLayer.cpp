#include "engine/sdl/RetainedLayer.h"

#include <algorithm>
#include <functional>

namespace engine::sdl {

std::size_t RetainedLayer::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.node) ^ (static_cast<std::size_t>(k.part) * 0x9e3779b97f4a7c15ull);
}

void RetainedLayer::drop() {
    m_layerSize = 0;
    m_member.clear();
    for (auto& [key, seen] : m_seen) seen.layerIndex = kNone;
    m_framesSinceChange = 0;
    m_fellBack = false;
}

RetainedLayer::Plan RetainedLayer::plan(const std::vector<DrawnItem>& drawn, const PixelRect& screen,
                                        const std::vector<PixelRect>& regions) {
    if (!regions.empty()) {
        m_recentRegions.push_back(regions);
        if (m_recentRegions.size() > kSettleFrames) m_recentRegions.pop_front();
    }
    std::unordered_map<Key, Seen, KeyHash> next;
    next.reserve(drawn.size());
    bool valid = m_layerSize > 0 && screen == m_screen;
    bool ambiguous = false;
    std::size_t retainedSeen = 0, lastIndex = 0;
    for (const DrawnItem& d : drawn) {
        Seen s{d.hash, d.bounds, 0, kNone};
        if (auto it = m_seen.find({d.node, d.part}); it != m_seen.end()) {
            const Seen& was = it->second;
            const bool same = was.hash == d.hash && was.bounds == d.bounds;
            if (same) s.unchangedFrames = was.unchangedFrames + 1;
            if (was.layerIndex != kNone) {
                // A retained item must look the same and keep its place among the others.
                if (!same || (retainedSeen > 0 && was.layerIndex <= lastIndex)) valid = false;
                s.layerIndex = was.layerIndex;
                lastIndex = was.layerIndex;
                ++retainedSeen;
            }
        }
        if (!next.emplace(Key{d.node, d.part}, s).second) ambiguous = true;
    }
    m_seen = std::move(next);
    if (ambiguous || retainedSeen != m_layerSize) valid = false;
    if (m_layerSize > 0 && !valid) drop();
    m_screen = screen;
    ++m_framesSinceChange;

    std::size_t settling = 0;
    for (const DrawnItem& d : drawn) {
        const int unchanged = m_seen[{d.node, d.part}].unchangedFrames;
        settling += unchanged >= kSettleFrames / 2 && unchanged < kSettleFrames;
    }
    // Items about to settle (typically what moved into place when the last
    // picture was dropped) are waited for, for a while.
    const bool quiet = settling == 0 || m_framesSinceChange >= 4 * kSettleFrames;
    // A picture that some rectangles could not start from is looked at again
    // sooner: what lies under its items may have settled by now.
    const bool due = (m_layerSize == 0 || m_fellBack) ? m_framesSinceChange >= kSettleFrames && quiet
                                                      : m_framesSinceChange >= kRefreshFrames;
    if (due && !ambiguous) {
        std::vector<char> chosen = candidates(drawn);
        const auto count = static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), 1));
        if (count > m_layerSize) {
            m_layerSize = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i)
                m_seen[{drawn[i].node, drawn[i].part}].layerIndex = chosen[i] ? m_layerSize++ : kNone;
            m_member = std::move(chosen);
            m_framesSinceChange = 0;
            m_fellBack = false;
            return Plan::Build;
        }
        m_framesSinceChange = 0;  // nothing (new) to take in: look again later
        m_fellBack = false;
    }
    m_member.assign(drawn.size(), 0);
    if (m_layerSize == 0) return Plan::Off;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        m_member[i] = m_seen[{drawn[i].node, drawn[i].part}].layerIndex != kNone;
    return Plan::Use;
}

std::vector<char> RetainedLayer::candidates(const std::vector<DrawnItem>& drawn) const {
    // Settled items are taken unless, in a rectangle redrawn lately, they lie
    // over an item left out: such rectangles could not start from the picture.
    std::vector<char> chosen(drawn.size(), 0);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        chosen[i] = m_seen.at({drawn[i].node, drawn[i].part}).unchangedFrames >= kSettleFrames;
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
