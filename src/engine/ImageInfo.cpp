/*
 * Reads a picture's width and height from fixed byte positions after matching the file's
 * signature, for PNG and the three WebP chunk kinds; other input gives an error naming the source.
 */
#include "engine/ImageInfo.h"

#include <cstdint>

namespace engine {

namespace {

// Each char goes through uint8_t first, since a signed char such as 0x89 would otherwise fill the
// upper bits with ones.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

}  // namespace

Result<Size> readImageSize(const std::string& b, const std::string& source) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    // The length test covers the last byte read, at offset 23.
    if (b.size() >= 24 && b.compare(0, 8, png, 8) == 0 && b.compare(12, 4, "IHDR") == 0)
        return Size(static_cast<float>(be32(b, 16)), static_cast<float>(be32(b, 20)));

    if (b.size() >= 30 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WEBP") == 0) {
        std::string chunk = b.substr(12, 4);
        if (chunk == "VP8X") {
            // Sizes are stored less one: 99 means 100 pixels.
            return Size(static_cast<float>(le(b, 24, 3) + 1), static_cast<float>(le(b, 27, 3) + 1));
        }
        if (chunk == "VP8L" && std::uint8_t(b[20]) == 0x2f) {
            // Width and height less one are packed in 14 bits each, width lowest.
            std::uint32_t bits = le(b, 21, 4);
            return Size(static_cast<float>((bits & 0x3fff) + 1), static_cast<float>(((bits >> 14) & 0x3fff) + 1));
        }
        if (chunk == "VP8 " && std::uint8_t(b[23]) == 0x9d && std::uint8_t(b[24]) == 0x01 &&
            std::uint8_t(b[25]) == 0x2a) {
            // The top two bits hold a scaling hint, so they are masked off.
            return Size(static_cast<float>(le(b, 26, 2) & 0x3fff), static_cast<float>(le(b, 28, 2) & 0x3fff));
        }
        return fail(source + ": unsupported WebP layout");
    }
    return fail(source + ": not a PNG or WebP picture");
}

}  // namespace engine
