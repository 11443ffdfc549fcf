#pragma once
// The one container for everything laid out on the board: row-major, row 0 at
// the bottom, column 0 at the left; element (row, col) is row * width + col.
// Copies are deep; a grid of pointers owns no pointee. Access is unchecked:
// code that looks at neighbours tests contains() first.
#include <cstddef>
#include <vector>

// Every board grid of the game has this size; a cell index is row * 9 + col.
constexpr int BoardWidth = 9;
constexpr int BoardHeight = 9;
constexpr int BoardCellCount = BoardWidth * BoardHeight;

template <class T>
class Grid2D {
public:
    Grid2D(int width, int height) : m_elements(static_cast<std::size_t>(width * height)), m_width(width), m_height(height) {}
    Grid2D(int width, int height, const T& fill)
        : m_elements(static_cast<std::size_t>(width * height), fill), m_width(width), m_height(height) {}
    Grid2D(const Grid2D&) = default;
    Grid2D(Grid2D&&) = default;
    Grid2D& operator=(const Grid2D&) = default;
    Grid2D& operator=(Grid2D&&) = default;
    virtual ~Grid2D() = default;

    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;

    reference operator()(int row, int col) { return m_elements[index(row, col)]; }
    const_reference operator()(int row, int col) const { return m_elements[index(row, col)]; }
    // Storage order: the cell index row * width + col.
    reference operator[](int cellIndex) { return m_elements[static_cast<std::size_t>(cellIndex)]; }
    const_reference operator[](int cellIndex) const { return m_elements[static_cast<std::size_t>(cellIndex)]; }

    bool contains(int row, int col) const { return row >= 0 && row < m_height && col >= 0 && col < m_width; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int size() const { return m_width * m_height; }

    // Walks the cells in storage order: row 0 first, left to right.
    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }
    const std::vector<T>& elements() const { return m_elements; }

    bool operator==(const Grid2D& other) const = default;

private:
    std::size_t index(int row, int col) const { return static_cast<std::size_t>(row * m_width + col); }

    std::vector<T> m_elements;
    int m_width;
    int m_height;
};
