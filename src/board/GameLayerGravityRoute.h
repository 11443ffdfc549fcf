#pragma once
// A route of the refill: board positions from the lowest cell up. Every step
// of a route goes one row, so it never holds more than the board's 9 rows;
// the positions sit inline, because the refill rebuilds routes by the
// thousand in one pass.
#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <utility>

#include "core/Grid2D.h"

class FallRoute {
public:
    using Position = std::pair<int, int>;  // (row, column)

    bool empty() const { return m_size == 0; }
    int size() const { return m_size; }
    const Position& operator[](int i) const { return m_positions[static_cast<std::size_t>(i)]; }
    const Position& front() const { return m_positions[0]; }
    const Position& back() const { return m_positions[static_cast<std::size_t>(m_size - 1)]; }
    const Position* begin() const { return m_positions.data(); }
    const Position* end() const { return m_positions.data() + m_size; }

    void clear() { m_size = 0; }
    void assign(Position only) {
        m_positions[0] = only;
        m_size = 1;
    }
    // `first` followed by `rest` (a pull route grows downwards).
    void assignBefore(Position first, const FallRoute& rest) {
        assert(rest.m_size < BoardHeight);
        m_positions[0] = first;
        std::copy(rest.begin(), rest.end(), m_positions.begin() + 1);
        m_size = rest.m_size + 1;
    }
    // `rest` followed by `last` (a shift route grows upwards).
    void assignAfter(const FallRoute& rest, Position last) {
        assert(rest.m_size < BoardHeight);
        std::copy(rest.begin(), rest.end(), m_positions.begin());
        m_positions[static_cast<std::size_t>(rest.m_size)] = last;
        m_size = rest.m_size + 1;
    }
    // Keeps the first `count` positions.
    void truncate(int count) { m_size = count < m_size ? count : m_size; }

    bool operator==(const FallRoute& other) const {
        return m_size == other.m_size && std::equal(begin(), end(), other.begin());
    }

private:
    std::array<Position, BoardHeight> m_positions{};
    int m_size = 0;
};

using RouteGrid = Grid2D<FallRoute>;
// The cost of a position that no route reaches.
inline constexpr int NoRouteCost = INT_MAX;
