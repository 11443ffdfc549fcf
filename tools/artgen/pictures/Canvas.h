#pragma once
// An ARGB cairo surface with its drawing context, and the encoders that turn
// one into the files the game loads.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }

    // Straight (not premultiplied) RGBA rows, top row first.
    std::vector<std::uint8_t> rgba() const;
    // A stable fingerprint of the pixels, used to share identical frames.
    std::uint64_t pixelHash() const;
    // Copies another canvas onto this one with its top-left corner at (x, y).
    void blit(const Canvas& source, int x, int y);
    // The same picture with its transparent border cut away by equal amounts on opposite sides, so its
    // centre stays where it was (armature frames are shown centred). A blank picture shrinks to 2 x 2.
    Canvas trimmedAboutCentre() const;

private:
    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// Both return an empty string on success, else a message naming the file.
std::string writePng(const Canvas& canvas, const std::string& path);
std::string writeWebp(const Canvas& canvas, const std::string& path, bool lossless);

}  // namespace artgen
