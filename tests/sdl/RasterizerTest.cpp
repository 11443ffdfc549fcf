// The rasteriser's pixels must not depend on the clip they are drawn
// through: partial redraws and the retained picture rely on it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/sdl/Rasterizer.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::sdl::Bitmap;
using engine::sdl::PixelTarget;

// Builds a row-by-row ARGB test picture with premultiplied colour. Translucent alpha runs from 64
// to 255, and neighbouring pixels differ, so a sample taken one pixel off shows up.
Bitmap gradient(int w, int h, bool opaque) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.opaque = opaque;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = opaque ? 255 : 64 + (x * 7 + y * 3) % 192;
            // Each channel is scaled by alpha and cannot exceed it. For x 10, y 0 and width 37 in
            // the translucent picture, alpha is 64 + 70 = 134 and red is 68 * 134 / 255 = 35.
            const std::uint32_t r = (x * 255 / w) * a / 255, g = (y * 255 / h) * a / 255, bl = ((x ^ y) & 255) * a / 255;
            b.pixels.push_back(a << 24 | r << 16 | g << 8 | bl);
        }
    return b;
}

// The first two values are where the x axis goes, the next two the y axis, then the offset. At 0
// degrees this leaves just sx and sy on the diagonal.
AffineTransform rotatedScaled(float degrees, float sx, float sy, float tx, float ty) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, tx, ty};
}

TEST(RasterizerTest, PixelsDoNotDependOnTheClip) {
    const Bitmap opaque = gradient(37, 23, true), translucent = gradient(37, 23, false);
    const struct {
        const char* what;
        AffineTransform toPixels;
        const Bitmap* bitmap;
        engine::Color4B color;
    } cases[] = {
        {"upright, shrunk", rotatedScaled(0, 0.73f, 0.61f, 13.3f, 9.7f), &opaque, {255, 255, 255, 255}},
        {"upright, enlarged, translucent", rotatedScaled(0, 2.37f, 1.91f, 5.1f, 3.9f), &translucent, {255, 255, 255, 255}},
        {"rotated", rotatedScaled(33, 1.7f, 1.3f, 60.2f, 4.4f), &translucent, {255, 255, 255, 200}},
        {"rotated, mirrored, tinted", rotatedScaled(-71, -1.1f, 2.2f, 80.6f, 50.3f), &opaque, {200, 90, 255, 255}},
        {"skewed", {1.3f, 0.4f, 0.9f, 1.6f, 7.7f, 2.1f}, &translucent, {255, 255, 255, 255}},
    };
    constexpr int kSize = 120;
    for (const auto& c : cases) {
        const Rect box{0, 0, 37, 23};
        const Rect source{0, 0, 37, 23};
        // The copy is made after the fill, so both buffers start from the same opaque colour.
        std::vector<std::uint32_t> whole(kSize * kSize, 0xFF102030u), tiled = whole;
        PixelTarget full{whole.data(), kSize, kSize, kSize};
        full.setClip(0, 0, kSize, kSize);
        drawBitmap(full, *c.bitmap, source, c.toPixels, box, c.color);
        // The same picture drawn through uneven tiles.
        for (int y = 0; y < kSize; y += 17)
            for (int x = 0; x < kSize; x += 13) {
                PixelTarget tile{tiled.data(), kSize, kSize, kSize};
                // The clip is given as left, top, right, bottom with exclusive ends, so tiles meet
                // without overlapping; an overlap would blend translucent pixels twice. The last
                // column starts at 117 and asks for 130, so clips reaching past the 120-pixel
                // target are covered too.
                tile.setClip(x, y, x + 13, y + 17);
                drawBitmap(tile, *c.bitmap, source, c.toPixels, box, c.color);
                // The box starts at x 40, clear of the 37-wide picture, so it tests the
                // translucent fill over plain background under the same transform.
                engine::sdl::fillBox(tile, c.toPixels, {40, 5, 10, 12}, {10, 200, 30, 130});
            }
        engine::sdl::fillBox(full, c.toPixels, {40, 5, 10, 12}, {10, 200, 30, 130});
        int differing = 0;
        for (int i = 0; i < kSize * kSize; ++i) differing += whole[i] != tiled[i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST(RasterizerTest, TranslucentFillRoundsEveryChannelToNearest) {
    // A dimming layer over a row of every byte value, rows long enough for
    // the four-at-a-time path and with a tail.
    for (const engine::Color4B colour : {engine::Color4B{0, 0, 0, 180}, engine::Color4B{10, 200, 30, 130},
                                         engine::Color4B{255, 255, 255, 1}}) {
        // 259 is 64 groups of four plus a tail of three; the first 256 pixels hold every byte
        // value.
        constexpr int kWidth = 259;
        std::vector<std::uint32_t> pixels(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>(x) & 255;
            // Green runs backwards and blue steps by 7. As 7 is odd, blue also visits every byte
            // value, in another order.
            pixels[x] = 255u << 24 | v << 16 | (255 - v) << 8 | ((v * 7) & 255);
        }
        const std::vector<std::uint32_t> before = pixels;
        PixelTarget row{pixels.data(), kWidth, 1, kWidth};
        row.setClip(0, 0, kWidth, 1);
        engine::sdl::fillBox(row, {}, {0, 0, static_cast<float>(kWidth), 1}, colour);
        auto channel = [](std::uint32_t p, int shift) { return static_cast<long>((p >> shift) & 255); };
        const double a = colour.a / 255.0;
        for (int x = 0; x < kWidth; ++x)
            for (const auto& [shift, value] : {std::pair{24, 255}, std::pair{16, int{colour.r}},
                                                std::pair{8, int{colour.g}}, std::pair{0, int{colour.b}}}) {
                // The fill and the remaining background are rounded separately, then added. With
                // colour {10, 200, 30, 130}, green at pixel 0 starts at 255: 200 * 130 / 255
                // rounds to 102, 255 * 125 / 255 is 125, and the sum is 227. The alpha channel
                // uses 255 as its fill value, so an opaque row stays opaque.
                const long expected = std::lround(value * a) + std::lround(channel(before[x], shift) * (1 - a));
                ASSERT_EQ(channel(pixels[x], shift), expected)
                    << "pixel " << x << ", channel at bit " << shift << ", alpha " << int{colour.a};
            }
    }
}

}  // namespace
