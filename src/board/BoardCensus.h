#pragma once
// The board's groups as a search with plainOnly finds them, one per start
// cell in storage order (docs/board.md, "The census"). The turn flow asks on
// every idle frame while the board changes only after a tap or a behaviour,
// so the groups are kept and taken again only when a cell they depend on
// differs from what the last census saw.
#include <array>
#include <vector>

#include "board/CellSet.h"
#include "core/Enums.h"
#include "core/Grid2D.h"

class StarSprite;

class BoardCensus {
public:
    struct Group {
        CellSet cells;
        int size = 0;
        int start = 0;          // the group's first cell in storage order, where its search began
        bool tappable = false;  // some member has no cover or a selectable one
    };
    // What a cell contributes to the groups: everything the census reads of it.
    struct CellState {
        StarType type = StarType::None;
        int colour = ColorIndex::None;
        int explodeThreshold = 0;
        bool selectable = false;
        bool alive = false;     // hit points left
        bool tappable = false;  // no cover, or a selectable one
        bool counts = false;    // one hit on it (or its cage) makes a tap a step
        bool operator==(const CellState&) const = default;
    };

    // Birds whose colour joins a group and passes it on; the group search agrees.
    static bool isPlainBird(StarType type) {
        return type == StarType::Normal || type == StarType::Rabbit || type == StarType::WoodBird;
    }

    // Brings the groups up to date with the board and its overlay.
    void update(const Grid2D<StarSprite*>& board, const Grid2D<StarSprite*>& overlay);
    // In the order of their starts; every selectable cell lies in the group of
    // the first start that reached it.
    const std::vector<Group>& groups() const { return m_groups; }
    // Some tappable group of two or more holds a bird its size can clear (or
    // whose hit breaks its cage or switches it), so a tap on it is a step.
    bool hasClearableGroup() const { return m_clearable; }

private:
    void takeCensus();
    bool findClearableGroup() const;

    std::array<CellState, BoardCells> m_cells{};
    bool m_known = false;
    bool m_anyHeld = false;  // some cell may survive its hit: an explode threshold above 1, a strong cage
    bool m_clearable = true;
    std::vector<Group> m_groups;
};
