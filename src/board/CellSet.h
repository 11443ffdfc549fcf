#pragma once
// Sets and maps of board cells keyed by cell index (row * 9 + col). Both iterate
// in ascending index order, bottom row first and left to right; the group search
// and everything that reads its results rely on that fixed order. They live in
// flat storage because the search runs on every idle frame.
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <iterator>

inline constexpr int BoardCells = 81;

class CellSet {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        iterator() = default;
        iterator(std::uint64_t lo, std::uint64_t hi) : m_lo(lo), m_hi(hi) {}
        int operator*() const { return m_lo ? std::countr_zero(m_lo) : 64 + std::countr_zero(m_hi); }
        iterator& operator++() {
            if (m_lo) {
                m_lo &= m_lo - 1;
            } else {
                m_hi &= m_hi - 1;
            }
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        std::uint64_t m_lo = 0;
        std::uint64_t m_hi = 0;
    };

    bool contains(int index) const { return (word(index) >> bit(index)) & 1u; }
    // True when the index was not a member before.
    bool insert(int index) {
        const bool added = !contains(index);
        word(index) |= std::uint64_t{1} << bit(index);
        return added;
    }
    void erase(int index) { word(index) &= ~(std::uint64_t{1} << bit(index)); }
    void clear() { m_words = {}; }
    int size() const { return bitCount(lo()) + bitCount(hi()); }
    bool empty() const { return (lo() | hi()) == 0; }

    // The member at position k of the iteration order (0 <= k < size()).
    int nth(int k) const {
        assert(k >= 0 && k < size());
        const int lowCount = bitCount(lo());
        const bool inLow = k < lowCount;
        std::uint64_t part = inLow ? lo() : hi();
        for (int skip = inLow ? k : k - lowCount; skip > 0; --skip) part &= part - 1;
        return (inLow ? 0 : 64) + std::countr_zero(part);
    }

    void insertAll(const CellSet& other) {
        m_words[0] |= other.lo();
        m_words[1] |= other.hi();
    }

    // Set algebra and whole-board moves, for searches that flood many cells at once.
    static constexpr CellSet fromWords(std::uint64_t lo, std::uint64_t hi) {
        CellSet set;
        set.m_words = {lo, hi & highMask};
        return set;
    }
    constexpr CellSet operator|(const CellSet& other) const { return fromWords(lo() | other.lo(), hi() | other.hi()); }
    constexpr CellSet operator&(const CellSet& other) const { return fromWords(lo() & other.lo(), hi() & other.hi()); }
    constexpr CellSet without(const CellSet& other) const { return fromWords(lo() & ~other.lo(), hi() & ~other.hi()); }
    // Every index moved up by `distance` (1 to 63); indices past the board drop out.
    constexpr CellSet shiftedUp(int distance) const {
        return fromWords(lo() << distance, (hi() << distance) | (lo() >> (64 - distance)));
    }
    constexpr CellSet shiftedDown(int distance) const {
        return fromWords((lo() >> distance) | (hi() << (64 - distance)), hi() >> distance);
    }

    iterator begin() const { return iterator(lo(), hi()); }
    iterator end() const { return iterator(); }
    bool operator==(const CellSet&) const = default;

private:
    static constexpr std::uint64_t highMask = (std::uint64_t{1} << (BoardCells - 64)) - 1;

    // Portable bit count: without a popcount instruction in the target,
    // std::popcount becomes a library call, too slow for the idle-frame census.
    static constexpr int bitCount(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<int>((x * 0x0101010101010101u) >> 56);
    }
    static int bit(int index) { return index & 63; }
    // Indices 0-63 in the first word, 64-80 in the second: picked by index, without a branch.
    std::uint64_t& word(int index) {
        assert(index >= 0 && index < BoardCells);
        return m_words[static_cast<std::size_t>(index >> 6)];
    }
    std::uint64_t word(int index) const {
        assert(index >= 0 && index < BoardCells);
        return m_words[static_cast<std::size_t>(index >> 6)];
    }
    constexpr std::uint64_t lo() const { return m_words[0]; }
    constexpr std::uint64_t hi() const { return m_words[1]; }

    std::array<std::uint64_t, 2> m_words{};
};

// A map from cell index to V. operator[] inserts a value-initialised V for a
// missing key, as a std::map would; keys() iterates in index order.
template <class V>
class CellMap {
public:
    bool contains(int index) const { return m_keys.contains(index); }
    V& operator[](int index) {
        if (m_keys.insert(index)) m_values[static_cast<std::size_t>(index)] = V{};
        return m_values[static_cast<std::size_t>(index)];
    }
    const V& at(int index) const {
        assert(contains(index));
        return m_values[static_cast<std::size_t>(index)];
    }
    V& at(int index) {
        assert(contains(index));
        return m_values[static_cast<std::size_t>(index)];
    }
    void erase(int index) { m_keys.erase(index); }
    void clear() { m_keys.clear(); }
    int size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    const CellSet& keys() const { return m_keys; }

private:
    CellSet m_keys;
    std::array<V, BoardCells> m_values{};
};
