/*
 * Holds two caches whose entries carry the frame of their last use: whole pictures by path, and
 * pieces by path, scale, rectangle and greyness. get() finds or loads a whole picture, piece()
 * copies a rectangle out of one, and releaseIdle() drops idle entries from both. The store owns
 * the returned bitmaps, so a pointer lasts only until its entry is released, and a reload at
 * another scale replaces the contents behind it.
 */
#include "engine/sdl/ImageStore.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {

const Bitmap* ImageStore::get(const std::string& path, float scale, std::uint64_t frame) {
    auto it = m_bitmaps.find(path);
    if (it != m_bitmaps.end() && it->second.requestedScale == scale) {
        it->second.lastUsed = frame;
        return &it->second.bitmap;
    }
    // Failures are remembered by path alone, so a picture that failed at one scale is not tried at
    // another.
    if (m_reported.count(path)) return nullptr;
    ++m_loads;
    auto loaded = loadBitmap(path, scale);
    if (!loaded) {
        engine::logMessage(engine::LogLevel::Warning, "picture %s\n", loaded.error().c_str());
        m_reported.insert(path);
        return nullptr;
    }
    Entry& entry = m_bitmaps[path];
    entry = {std::move(*loaded), scale, frame};
    return &entry.bitmap;
}

std::size_t ImageStore::PieceKeyHash::operator()(const PieceKey& k) const {
    std::size_t h = std::hash<std::string>()(k.path);
    for (int v : {k.part.x0, k.part.y0, k.part.x1, k.part.y1}) h = (h ^ static_cast<std::size_t>(v)) * 0x100000001b3ull;
    return h ^ std::hash<float>()(k.scale);
}

const Bitmap* ImageStore::piece(const std::string& path, float scale, const Bitmap& whole, const SourcePixels& part,
                                std::uint64_t frame, bool grey) {
    auto [it, added] = m_pieces.try_emplace(PieceKey{path, scale, part, grey});
    Entry& entry = it->second;
    entry.lastUsed = frame;
    // Only a new key copies texels; later calls do not read `whole`.
    if (added) {
        Bitmap& b = entry.bitmap;
        b.width = part.x1 - part.x0;
        b.height = part.y1 - part.y0;
        b.scale = whole.scale;
        b.pixels.reserve(static_cast<std::size_t>(b.width) * b.height);
        for (int y = part.y0; y < part.y1; ++y) {
            const auto row = whole.pixels.begin() + static_cast<std::ptrdiff_t>(y) * whole.width;
            b.pixels.insert(b.pixels.end(), row + part.x0, row + part.x1);
        }
        if (grey) {
            // Rec. 601 weights; on premultiplied channels the grey stays within alpha.
            for (std::uint32_t& p : b.pixels) {
                const std::uint32_t r = p >> 16 & 0xff, g = p >> 8 & 0xff, bl = p & 0xff;
                const std::uint32_t y = (77 * r + 150 * g + 29 * bl) >> 8;
                p = (p & 0xff000000u) | y << 16 | y << 8 | y;
            }
        }
        b.opaque = std::all_of(b.pixels.begin(), b.pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; });
    }
    return &entry.bitmap;
}

void ImageStore::releaseIdle(std::uint64_t frame) {
    // Without this, frame 10 would wrap below zero to a huge `oldest` and empty both caches. At
    // frame 1000 `oldest` is 700: an entry last used at 700 stays, one from 699 goes.
    if (frame < kIdleFramesBeforeRelease) return;
    const std::uint64_t oldest = frame - kIdleFramesBeforeRelease;
    std::erase_if(m_bitmaps, [oldest](const auto& item) { return item.second.lastUsed < oldest; });
    std::erase_if(m_pieces, [oldest](const auto& item) { return item.second.lastUsed < oldest; });
}

}  // namespace engine::sdl
