/*
 * Decodes PNG and WebP bytes into RGBA pixels, resamples a picture to a given height and encodes
 * one as a PNG without alpha. The leading signature picks the decoder: PNG goes to libpng,
 * anything else to libwebp. Copying a picture runs load, decode, flatten, encode and write in
 * turn, and the first failure ends the chain and is returned. Pixels are packed four bytes each
 * without row padding, so pixel (x, y) starts at (y * width + x) * 4.
 */
#include "engine/Image.h"

#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstring>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// The length test comes first, so the comparison never reads past a short input.
bool isPng(const std::string& bytes) { return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0; }

Result<Image> decodePng(const std::string& bytes, const std::string& source) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return fail(source + ": not a readable PNG (" + png.message + ")");
    // Set after the header is read and before the size is computed: it asks libpng to convert to
    // 8-bit RGBA, and PNG_IMAGE_SIZE depends on it. A 3 by 2 picture needs 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        return fail(source + ": PNG data is damaged (" + message + ")");
    }
    return image;
}

Result<Image> decodeWebp(const std::string& bytes, const std::string& source) {
    int width = 0, height = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::uint8_t* pixels = WebPDecodeRGBA(data, bytes.size(), &width, &height);
    // Input of any other kind also ends up here, hence both formats in the message.
    if (!pixels) return fail(source + ": not a readable PNG or WebP picture");
    Image image;
    image.width = width;
    image.height = height;
    // The buffer belongs to libwebp, so the pixels are copied before WebPFree releases it.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    WebPFree(pixels);
    return image;
}

// libpng calls this repeatedly with pieces of the output; the io pointer is the string handed to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

Result<Image> decodeImage(const std::string& bytes, const std::string& source) {
    return isPng(bytes) ? decodePng(bytes, source) : decodeWebp(bytes, source);
}

Result<Image> loadImageFile(const std::string& fullPath) {
    Result<std::string> bytes = FileUtils::getInstance().getStringFromFile(fullPath);
    if (!bytes) return Error{bytes.error()};
    return decodeImage(*bytes, fullPath);
}

// An empty picture or a height of zero or less gives an empty result, not an error.
Image scaleToHeight(const Image& image, int height) {
    Image out;
    if (image.empty() || height <= 0) return out;
    out.height = height;
    // The product is taken in long long to avoid int overflow. 1000 by 500 at height 200 becomes
    // 400 wide; 1 by 100 at height 10 would round down to 0 and is raised to 1.
    out.width = std::max(1, static_cast<int>(static_cast<long long>(image.width) * height / image.height));
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const double sx = static_cast<double>(image.width) / out.width;
    const double sy = static_cast<double>(image.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        // Target row y covers source rows y0 up to but not including y1. Reducing 5 rows to 2
        // gives rows 0-1 and 2-4. When enlarging, the range can be empty, and y0 + 1 makes it one
        // row.
        const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            // Colours are averaged by their alpha, so transparent pixels lend no colour.
            double sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1 && yy < image.height; ++yy) {
                for (int xx = x0; xx < x1 && xx < image.width; ++xx) {
                    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(yy) * image.width + xx) * 4];
                    const double a = p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            }
            // Clipped like the loops above, so alpha is divided by the number of pixels actually
            // summed, transparent ones included.
            const int count = (std::min(y1, image.height) - y0) * (std::min(x1, image.width) - x0);
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // An opaque 200 averaged with a fully transparent pixel stays 200, with alpha 128. If
            // every covered pixel is transparent the colour is 0, which avoids dividing by zero.
            for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5) : 0;
            q[3] = static_cast<std::uint8_t>(sum[3] / std::max(count, 1) + 0.5);
        }
    }
    return out;
}

Result<std::string> encodeOpaquePng(const Image& image) {
    if (image.empty()) return fail("an empty picture cannot be saved");
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        // Over black, a colour is just scaled by its alpha; adding 127 rounds to nearest. 200 at
        // alpha 128 gives 100, and alpha 255 leaves the value unchanged.
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>((p[c] * p[3] + 127) / 255);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached when either allocation failed; png_destroy_write_struct accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail("out of memory encoding a PNG");
    }
    std::string out;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = &rgb[static_cast<std::size_t>(y) * image.width * 3];
    // libpng reports errors by jumping back here, so this must precede the write calls below. The
    // string and vectors are constructed earlier, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("PNG encoding failed");
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Status saveOpaquePng(const Image& image, const std::string& fullPath) {
    // The whole PNG is built in memory first, so a failed encoding leaves an existing file
    // untouched.
    Result<std::string> bytes = encodeOpaquePng(image);
    if (!bytes) return fail(fullPath + ": " + bytes.error());
    return FileUtils::getInstance().writeStringToFile(*bytes, fullPath);
}

}  // namespace engine

namespace Utils {

engine::Status copyImageToWritablePath(const std::string& source, const std::string& name) {
    // The name is appended to a directory, so separators and ".." are refused; that also rejects a
    // name like "a..png".
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return engine::fail(name + ": must be a plain file name");
    engine::Result<engine::Image> image = engine::loadImageFile(source);
    if (!image) return engine::Error{image.error()};
    // getWritablePath() creates the directory and ends in a slash, so the name can be appended
    // directly.
    return engine::saveOpaquePng(*image, engine::FileUtils::getInstance().getWritablePath() + name);
}

}  // namespace Utils
