#include "board/BoardCensus.h"

#include <cstdint>

#include "board/HitOutcome.h"
#include "fx/StarSprite.h"

namespace {

// The census floods whole groups as cell sets: a search with plainOnly never
// crosses a bridge, so its group is the start's colour region of plain birds
// plus the bridges and other tappable cells it touches along their axes.
// It must give exactly the keys that getNeighbors(start, start, true) leaves
// in the search maps.
struct CensusMasks {
    enum Kind { Plain, AlongRows, AlongColumns, Other, Kinds };
    // [kind][colour]: cells a group of that colour may take in (selectable, hit points left),
    // with the rainbow cells of each kind added to every colour.
    std::array<std::array<CellSet, 6>, Kinds> matching{};
    CellSet selectable;
    CellSet tappable;

    explicit CensusMasks(const std::array<BoardCensus::CellState, BoardCells>& cells) {
        std::array<std::array<CellSet, 6>, Kinds> joinable{};
        for (int index = 0; index < BoardCells; ++index) {
            const auto& cell = cells[static_cast<std::size_t>(index)];
            if (cell.tappable) tappable.insert(index);
            if (!cell.selectable) continue;
            selectable.insert(index);
            const int c = cell.colour;
            if (!cell.alive || c < 0 || c > ColorIndex::Rainbow) continue;
            const auto at = static_cast<std::size_t>(c);
            switch (cell.type) {
                case StarType::Normal:
                case StarType::Rabbit:
                case StarType::WoodBird: joinable[Plain][at].insert(index); break;
                case StarType::BridgeHorizontal: joinable[AlongRows][at].insert(index); break;
                case StarType::BridgeVertical: joinable[AlongColumns][at].insert(index); break;
                case StarType::BridgeFourWay:
                    joinable[AlongRows][at].insert(index);
                    joinable[AlongColumns][at].insert(index);
                    break;
                default: joinable[Other][at].insert(index); break;
            }
        }
        for (std::size_t kind = 0; kind < Kinds; ++kind) {
            for (std::size_t c = 0; c < 6; ++c) {
                matching[kind][c] = joinable[kind][c] | joinable[kind][ColorIndex::Rainbow];
            }
        }
    }

    // Cells of a kind that match colour `c`: that colour or rainbow.
    const CellSet& of(Kind kind, int c) const {
        return matching[static_cast<std::size_t>(kind)][static_cast<std::size_t>(c)];
    }
};

constexpr CellSet allBut(int column) {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    for (int index = 0; index < BoardCells; ++index) {
        if (index % 9 == column) continue;
        if (index < 64) {
            lo |= std::uint64_t{1} << index;
        } else {
            hi |= std::uint64_t{1} << (index - 64);
        }
    }
    return CellSet::fromWords(lo, hi);
}
constexpr CellSet notLeftColumn = allBut(0);
constexpr CellSet notRightColumn = allBut(8);

CellSet besideInRow(const CellSet& cells) {
    return (cells & notLeftColumn).shiftedDown(1) | (cells & notRightColumn).shiftedUp(1);
}
CellSet besideInColumn(const CellSet& cells) { return cells.shiftedUp(9) | cells.shiftedDown(9); }

// The keys a plainOnly search from `start` reaches.
CellSet censusGroup(int start, int c, StarType type, const CensusMasks& masks) {
    CellSet group;
    group.insert(start);
    if (c < 0 || c > ColorIndex::Rainbow || !BoardCensus::isPlainBird(type)) return group;
    const CellSet& birds = masks.of(CensusMasks::Plain, c);
    CellSet inRow = besideInRow(group);
    CellSet inColumn = besideInColumn(group);
    for (;;) {
        const CellSet grown = group | ((inRow | inColumn) & birds);
        if (grown == group) break;
        group = grown;
        inRow = besideInRow(group);
        inColumn = besideInColumn(group);
    }
    return group | (inRow & masks.of(CensusMasks::AlongRows, c)) |
           (inColumn & masks.of(CensusMasks::AlongColumns, c)) |
           ((inRow | inColumn) & masks.of(CensusMasks::Other, c));
}

}  // namespace

void BoardCensus::update(const Grid2D<StarSprite*>& board, const Grid2D<StarSprite*>& overlay) {
    bool changed = !m_known;
    bool anyHeld = false;
    for (int index = 0; index < BoardCells; ++index) {
        const StarSprite* cell = board[index];
        const StarSprite* cover = overlay[index];
        const CellState now{cell->getStarType(),
                            cell->getColorIndex(),
                            cell->getExplodeThreshold(),
                            cell->getIsSelectable(),
                            cell->getHitPoints() > 0,
                            cover->getStarType() == StarType::Empty || cover->getIsSelectable(),
                            hitCounts(hitOutcome(*cell, *cover, 1))};
        anyHeld = anyHeld || now.explodeThreshold > 1 || (now.selectable && !now.counts);
        CellState& seen = m_cells[static_cast<std::size_t>(index)];
        if (now == seen) continue;
        seen = now;
        changed = true;
    }
    m_anyHeld = anyHeld;
    if (changed) {
        takeCensus();
        m_clearable = findClearableGroup();
    }
    m_known = true;
}

void BoardCensus::takeCensus() {
    const CensusMasks masks(m_cells);
    m_groups.clear();
    // Starts in storage order, each group searched once.
    CellSet starts = masks.selectable;
    while (!starts.empty()) {
        const int start = *starts.begin();
        const CellState& cell = m_cells[static_cast<std::size_t>(start)];
        const CellSet group = censusGroup(start, cell.colour, cell.type, masks);
        starts = starts.without(group);
        m_groups.push_back({group, group.size(), start, !(group & masks.tappable).empty()});
    }
}

bool BoardCensus::findClearableGroup() const {
    // A bird stays in a group smaller than its explode threshold, and a cage
    // that one hit does not break keeps its bird, so a board whose every group
    // is made of such birds has no tap that is a step: every tap is refused.
    if (!m_anyHeld) return true;
    for (const Group& group : m_groups) {
        if (group.size < 2 || !group.tappable) continue;
        for (int member : group.cells) {
            const CellState& cell = m_cells[static_cast<std::size_t>(member)];
            if (cell.explodeThreshold <= group.size && cell.counts) return true;
        }
    }
    return false;
}
