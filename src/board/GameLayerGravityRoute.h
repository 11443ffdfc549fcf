#pragma once
// A route of the refill: board positions from the lowest cell up. Every step
// of a route goes one row, so it never holds more than the board's 9 rows;
// the positions sit inline as cell indices (a byte each), because the refill
// compares and rebuilds routes by the thousand in one pass. The bytes are an
// enumeration rather than a character type, so writing them does not make the
// compiler reload every other value it holds.
#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/Grid2D.h"

class FallRoute {
public:
    using Position = std::pair<int, int>;  // (row, column)

    bool empty() const { return m_size == 0; }
    int size() const { return m_size; }
    Position operator[](int i) const { return positionOf(m_cells[static_cast<std::size_t>(i)]); }
    Position front() const { return (*this)[0]; }
    Position back() const { return (*this)[m_size - 1]; }

    void clear() { m_size = 0; }
    void assign(Position only) {
        m_cells[0] = cellOf(only);
        m_size = 1;
    }
    // `first` followed by `rest` (a pull route grows downwards).
    void assignBefore(Position first, const FallRoute& rest) {
        assert(rest.m_size < BoardHeight);
        m_cells[0] = cellOf(first);
        // Whole arrays, fixed in length, copy in a few moves with no call.
        for (std::size_t i = 0; i + 1 < BoardHeight; ++i) m_cells[i + 1] = rest.m_cells[i];
        m_size = rest.m_size + 1;
    }
    // `rest` followed by `last` (a shift route grows upwards).
    void assignAfter(const FallRoute& rest, Position last) {
        assert(rest.m_size < BoardHeight);
        m_cells = rest.m_cells;
        m_cells[static_cast<std::size_t>(rest.m_size)] = cellOf(last);
        m_size = rest.m_size + 1;
    }
    // Keeps the first `count` positions.
    void truncate(int count) { m_size = count < m_size ? count : m_size; }

    bool operator==(const FallRoute& other) const {
        if (m_size != other.m_size) return false;
        // A plain loop: most routes are a few cells, too short to be worth a memcmp call.
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_size); ++i)
            if (m_cells[i] != other.m_cells[i]) return false;
        return true;
    }

private:
    enum class Cell : std::uint8_t {};  // row * 9 + column
    static Cell cellOf(Position p) { return static_cast<Cell>(p.first * BoardWidth + p.second); }
    static Position positionOf(Cell cell) {
        const int index = static_cast<int>(cell);
        return {index / BoardWidth, index % BoardWidth};
    }

    std::array<Cell, BoardHeight> m_cells{};
    int m_size = 0;
};

using RouteGrid = Grid2D<FallRoute>;
// The cost of a position that no route reaches.
inline constexpr int NoRouteCost = INT_MAX;
