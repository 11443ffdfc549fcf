#include "engine/sdl/ImageStore.h"

#include <cstdio>

namespace engine::sdl {

const Bitmap* ImageStore::get(const std::string& path, float scale, std::uint64_t frame) {
    auto it = m_bitmaps.find(path);
    if (it != m_bitmaps.end() && it->second.requestedScale == scale) {
        it->second.lastUsed = frame;
        return &it->second.bitmap;
    }
    if (m_reported.count(path)) return nullptr;
    ++m_loads;
    auto loaded = loadBitmap(path, scale);
    if (!loaded) {
        std::fprintf(stderr, "picture %s\n", loaded.error().c_str());
        m_reported.insert(path);
        return nullptr;
    }
    Entry& entry = m_bitmaps[path];
    entry = {std::move(*loaded), scale, frame};
    return &entry.bitmap;
}

void ImageStore::releaseIdle(std::uint64_t frame) {
    if (frame < kIdleFramesBeforeRelease) return;
    const std::uint64_t oldest = frame - kIdleFramesBeforeRelease;
    std::erase_if(m_bitmaps, [oldest](const auto& item) { return item.second.lastUsed < oldest; });
}

}  // namespace engine::sdl
