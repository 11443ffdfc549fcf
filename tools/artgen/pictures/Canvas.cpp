/*
 * Owns a cairo image surface together with its context and turns the finished pixels into hashes,
 * trimmed copies and image files. Drawing happens through the context; the functions that read
 * pixels flush the surface first so that pending drawing has reached memory. Pixels are 32-bit
 * words with alpha on top and colours premultiplied, which rgba() undoes for the WebP encoder. A
 * canvas that has been moved from holds null pointers and is fit just for destruction or
 * assignment.
 */
#include "Canvas.h"

#include <webp/encode.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace artgen {

// Members are initialised in the order the class declares them, so m_surface has to stay declared
// before m_cr, which is created from it.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

// The null checks are for canvases whose handles were moved away.
Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr)) {}

// Releases its own handles before taking the other's. Without the self check, assigning a canvas
// to itself would destroy the surface it is about to keep.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        if (m_cr) cairo_destroy(m_cr);
        if (m_surface) cairo_surface_destroy(m_surface);
        m_width = other.m_width;
        m_height = other.m_height;
        m_surface = std::exchange(other.m_surface, nullptr);
        m_cr = std::exchange(other.m_cr, nullptr);
    }
    return *this;
}

std::vector<std::uint8_t> Canvas::rgba() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    // Rows may be padded, so they are stepped by the stride in bytes rather than by width * 4.
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<std::uint8_t> out(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* dst = out.data() + static_cast<size_t>(y) * m_width * 4;
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Divides the colour by alpha, rounding to nearest: a stored 64 at alpha 128 becomes
            // (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero, and at 255 the value is
            // already right.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            dst[4 * x + 0] = static_cast<std::uint8_t>(r);
            dst[4 * x + 1] = static_cast<std::uint8_t>(g);
            dst[4 * x + 2] = static_cast<std::uint8_t>(b);
            dst[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

std::uint64_t Canvas::pixelHash() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // The size goes into the starting value, so blank canvases of 2 x 3 and 3 x 2 get different
    // hashes although their bytes are the same.
    std::uint64_t h = 1469598103934665603ull ^ (static_cast<std::uint64_t>(m_width) << 32 | m_height);
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        // Stops at the last pixel, leaving row padding out of the hash. Bytes are taken in memory
        // order, so the value depends on the machine's byte order.
        for (int i = 0; i < m_width * 4; ++i) {
            h ^= row[i];
            h *= 1099511628211ull;
        }
    }
    return h;
}

void Canvas::blit(const Canvas& source, int x, int y) {
    cairo_save(m_cr);
    // SOURCE replaces the target, transparency included, instead of blending over it. It would
    // also clear everything outside the source picture, which is why the clip comes before the
    // paint.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(m_cr, x, y, source.width(), source.height());
    cairo_clip(m_cr);
    cairo_set_source_surface(m_cr, source.surface(), x, y);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

Canvas Canvas::trimmedAboutCentre() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Starts with an inside-out box, so the first visible pixel sets all four sides and right
    // stays -1 if there is none.
    int left = m_width, right = -1, top = m_height, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return Canvas(2, 2);
    // The smaller margin counts for both sides. In a canvas 100 wide with content from x = 10 to
    // 69 the margins are 10 and 30, so 10 is cut from each side and the result is 80 wide.
    const int marginX = std::min(left, m_width - 1 - right);
    const int marginY = std::min(top, m_height - 1 - bottom);
    Canvas out(m_width - 2 * marginX, m_height - 2 * marginY);
    // The negative offset pushes the cut margin off the new canvas's top and left edges.
    out.blit(*this, -marginX, -marginY);
    return out;
}

std::string writePng(const Canvas& canvas, const std::string& path) {
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return path + ": cannot write PNG";
    return {};
}

std::string writeWebp(const Canvas& canvas, const std::string& path, bool lossless) {
    WebPConfig config;
    if (!WebPConfigInit(&config)) return path + ": libwebp version mismatch";
    config.lossless = lossless ? 1 : 0;
    // In lossless mode libwebp reads quality as compression effort, not fidelity, so 0 together
    // with method 0 is the fastest setting and loses no detail.
    config.quality = lossless ? 0.0f : 88.0f;
    config.method = lossless ? 0 : 3;
    // Lets the encoder change the colour values beneath fully transparent pixels, which helps
    // compression.
    config.exact = 0;

    const std::vector<std::uint8_t> pixels = canvas.rgba();
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return path + ": libwebp version mismatch";
    // Chooses ARGB storage, and like the size it has to be set before the import.
    picture.use_argb = 1;
    picture.width = canvas.width();
    picture.height = canvas.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;

    // Failures are noted here rather than returned at once, so that the picture and the memory
    // writer are both released on the way out.
    std::string error;
    if (!WebPPictureImportRGBA(&picture, pixels.data(), canvas.width() * 4)) {
        error = path + ": out of memory while encoding WebP";
    } else if (!WebPEncode(&config, &picture)) {
        error = path + ": WebP encoding failed (code " + std::to_string(picture.error_code) + ")";
    }
    WebPPictureFree(&picture);
    if (error.empty()) {
        // The file is opened after encoding has succeeded, so a failed encode leaves an existing
        // file untouched.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
        if (!file || std::fwrite(writer.mem, 1, writer.size, file.get()) != writer.size)
            error = path + ": cannot write file";
    }
    WebPMemoryWriterClear(&writer);
    return error;
}

}  // namespace artgen
