#pragma once
// Decoded pictures, loaded through SDL2_image on first use at the size they
// are shown (shrunk once to the window's scale, never enlarged) and dropped
// when no frame has drawn them for a while, so scenes that come and go do
// not pile up pictures. A picture that fails to load is reported once and
// then skipped.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/sdl/Bitmap.h"

namespace engine::sdl {

class ImageStore {
public:
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 300;

    // nullptr when the file cannot be read as a picture. A picture held at
    // another scale is loaded again at this one.
    const Bitmap* get(const std::string& path, float scale, std::uint64_t frame);
    // Releases pictures unused since `frame - kIdleFramesBeforeRelease`.
    void releaseIdle(std::uint64_t frame);

    std::size_t loadCount() const { return m_loads; }

private:
    struct Entry {
        Bitmap bitmap;
        float requestedScale = 1;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<std::string, Entry> m_bitmaps;
    std::set<std::string> m_reported;
    std::size_t m_loads = 0;
};

}  // namespace engine::sdl
