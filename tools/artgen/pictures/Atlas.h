#pragma once
// Packs frames into one texture sheet. Frames with identical pixels share one
// place, so still poses repeated across animations cost nothing.
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct FrameSource {
    std::string name;
    const Canvas* pixels;
};

struct PackedFrame {
    std::string name;
    int x, y, width, height;
};

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames;  // in the order given, one per source name
    Canvas texture{1, 1};
};

// Shelf packing, tallest first, 2 pixels apart; width grows past maxWidth only for a wider frame.
Sheet packSheet(const std::vector<FrameSource>& sources, int maxWidth = 2048);

}  // namespace artgen
