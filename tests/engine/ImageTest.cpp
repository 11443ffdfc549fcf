// Pictures the game rewrites: decoding PNG and WebP, shrinking, and saving
// without alpha, as the share capture and the shared logo need.
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <array>
#include <filesystem>

#include "TestTemp.h"
#include "engine/FileUtils.h"

namespace {

using engine::Image;

// w x h, each pixel given by f(x, y) as RGBA.
template <class F>
Image picture(int w, int h, F f) {
    // Four bytes a pixel, row after row without padding. The cast comes first so that the product
    // is computed in size_t and not in int.
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<std::uint8_t, 4> c = f(x, y);
            // The byte offset is (y * w + x) * 4: in a picture 4 wide, pixel (2, 2) starts at (8 +
            // 2) * 4 = 40.
            std::copy(c.begin(), c.end(), &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
        }
    return image;
}

// Uses the same offset as picture() and checks no bounds, so x and y must lie inside the image.
std::array<std::uint8_t, 4> pixel(const Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

using Px = std::array<std::uint8_t, 4>;

TEST(ImageTest, SavedPicturesHaveNoAlphaAndLieOverBlack) {
    // Left column opaque red, right column half-transparent white, bottom row transparent.
    const Image source = picture(2, 2, [](int x, int y) -> Px {
        // Transparent green rather than transparent black, so that a saver which merely dropped
        // the alpha byte would show up as green.
        if (y == 1) return {0, 255, 0, 0};
        return x == 0 ? Px{255, 0, 0, 255} : Px{255, 255, 255, 128};
    });
    auto png = engine::encodeOpaquePng(source);
    ASSERT_TRUE(png) << png.error();
    // Guards the read of byte 25. In a PNG, the 8-byte signature, the chunk's length and type,
    // width, height and bit depth fill bytes 0 to 24, and the colour type follows.
    ASSERT_GT(png->size(), 26u);
    EXPECT_EQ(static_cast<int>((*png)[25]), 2) << "colour type 2: RGB, no alpha channel";
    auto back = engine::decodeImage(*png, "saved.png");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(pixel(*back, 0, 0), (Px{255, 0, 0, 255}));
    // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each colour channel.
    EXPECT_EQ(pixel(*back, 1, 0), (Px{128, 128, 128, 255}));
    EXPECT_EQ(pixel(*back, 0, 1), (Px{0, 0, 0, 255})) << "a transparent pixel is black, whatever its colour";
}

TEST(ImageTest, ShrinkingAveragesTheCoveredPixels) {
    // 1280 high, as a capture of the design screen: stripes of 2 rows black, 2 rows white.
    const Image capture = picture(720, 1280, [](int, int y) -> Px {
        return y % 4 < 2 ? Px{0, 0, 0, 255} : Px{255, 255, 255, 255};
    });
    // Halving the height halves the width too: 720 * 640 / 1280 = 360. Output row 0 covers source
    // rows 0 and 1, both black, and row 1 covers rows 2 and 3, both white.
    const Image shrunk = engine::scaleToHeight(capture, 640);
    EXPECT_EQ(shrunk.height, 640);
    EXPECT_EQ(shrunk.width, 360);
    EXPECT_EQ(pixel(shrunk, 10, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(pixel(shrunk, 10, 1), (Px{255, 255, 255, 255}));
    // The mean of two black and two white rows is 127.5, which is expected to round up to 128.
    const Image quarter = engine::scaleToHeight(capture, 320);
    EXPECT_EQ(pixel(quarter, 5, 5), (Px{128, 128, 128, 255})) << "four rows, two of each, average to grey";
    // An empty picture has no height to take a ratio from, so it must come back empty.
    EXPECT_TRUE(engine::scaleToHeight(Image{}, 640).empty());
}

TEST(ImageTest, CopyToTheWritableDirectorySavesAPngWithoutAlpha) {
    const std::string dir = testTempPath("image-copy/");
    // A leftover x.png from an earlier run would fail the check at the end that nothing was
    // written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::resetInstance();
    engine::FileUtils::getInstance().setWritablePath(dir);
    // A WebP logo with a transparent corner, as the achievement pictures are.
    const Image logo = picture(4, 4, [](int x, int y) -> Px {
        return x == 0 && y == 0 ? Px{10, 20, 30, 0} : Px{0, 0, 200, 255};
    });
    std::uint8_t* webp = nullptr;
    // The stride is 16 bytes, 4 pixels of 4 bytes. The encoder allocates the output and returns 0
    // on failure; lossless coding lets the opaque pixels be compared exactly later.
    const std::size_t size = WebPEncodeLosslessRGBA(logo.rgba.data(), 4, 4, 16, &webp);
    ASSERT_GT(size, 0u);
    const std::string source = dir + "logo.webp";
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(std::string(reinterpret_cast<char*>(webp), size), source));
    WebPFree(webp);

    ASSERT_TRUE(Utils::copyImageToWritablePath(source, "tmpLogo.png"));
    auto copied = engine::loadImageFile(dir + "tmpLogo.png");
    ASSERT_TRUE(copied) << copied.error();
    EXPECT_EQ(copied->width, 4);
    EXPECT_EQ(pixel(*copied, 0, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(pixel(*copied, 2, 2), (Px{0, 0, 200, 255}));

    const struct {
        const char* source;
        const char* name;
        const char* error;  // a part of the message
    } refused[] = {
        {"missing.webp", "tmpLogo.png", "missing.webp"},
        {"logo.webp", "../escape.png", "plain file name"},
        {"tmpLogo.png.tmp", "x.png", "tmpLogo.png.tmp"},
    };
    // Gives the third case a source that exists but can't be decoded, unlike the first, whose
    // source isn't there at all.
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile("not a picture", dir + "tmpLogo.png.tmp"));
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // The second case has a good source, so its refusal comes from the folder part in the
        // target name alone.
        engine::Status status = Utils::copyImageToWritablePath(dir + r.source, r.name);
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().find(r.error), std::string::npos) << status.error();
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "x.png")) << "nothing is written for a picture that cannot be read";
    engine::FileUtils::resetInstance();
    std::filesystem::remove_all(dir);
}

}  // namespace
