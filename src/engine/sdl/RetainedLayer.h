#pragma once
// Which drawn items can be kept composed in a retained picture. An idle level
// redraws the rectangles of a few small animations every frame, and under
// them the background, the board and the birds, which have not changed for
// seconds. Items unchanged for a while, unless they lie over something
// still moving in the rectangles redrawn lately, are composed once into a
// picture of the whole target; a changed rectangle then starts from a copy
// of that picture and draws only the other items, provided none of those
// lies under a retained item there.
// A retained item that changes look or place, or goes, leaves the picture:
// the picture is mended where it was (repairs()), so the items still in it
// are kept. A change of order among retained items drops the picture; it is
// built again once the scene has settled.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/sdl/DirtyRegions.h"

namespace engine::sdl {

class RetainedLayer {
public:
    // Frames an item must stay unchanged before it is retained.
    static constexpr int kSettleFrames = 30;
    // How long a picture is kept before items that settled since are taken in.
    static constexpr int kRefreshFrames = 240;

    enum class Plan { Off, Build, Use };

    // Takes this frame's items (in draw order) inside `screen` and the
    // rectangles it redraws. Build: compose the items with `retained(i)` into
    // a fresh picture, then use it. Use: the picture holds exactly those
    // items once it is composed again inside repairs(). Off: draw everything.
    Plan plan(const std::vector<DrawnItem>& drawn, const PixelRect& screen, const std::vector<PixelRect>& regions);
    // Whether item i of the frame passed to plan() is in the picture.
    bool retained(std::size_t i) const { return i < m_member.size() && m_member[i]; }
    // With Use: where items left or joined the picture this frame. There the
    // picture must be composed again from the retained items before it is used.
    const std::vector<PixelRect>& repairs() const { return m_repairs; }
    // Whether `region` can start from the picture: every retained item there
    // is drawn before every other item there.
    bool covers(const std::vector<DrawnItem>& drawn, const PixelRect& region) const;
    void drop();
    // A rectangle of this frame could not start from the picture.
    void noteFallback() { m_fellBack = true; }

private:
    struct Seen {
        int unchangedFrames;
        std::size_t layerIndex;  // place in the picture's order, or kNone
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<char> candidates(const std::vector<DrawnItem>& drawn) const;

    // The last frame's items and what is known of each.
    std::vector<DrawnItem> m_drawn;
    std::vector<Seen> m_seen;
    std::vector<char> m_member;
    std::vector<PixelRect> m_repairs;
    std::deque<std::vector<PixelRect>> m_recentRegions;  // of the last frames that redrew anything
    std::size_t m_layerSize = 0;  // 0: no picture
    PixelRect m_screen;
    int m_framesSinceChange = 0;  // since the picture was built, dropped or looked at
    bool m_fellBack = false;
};

}  // namespace engine::sdl
