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
#include "engine/sdl/Rasterizer.h"

namespace engine::sdl {

class ImageStore {
public:
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 300;

    // nullptr when the file cannot be read as a picture. A picture held at
    // another scale is loaded again at this one.
    const Bitmap* get(const std::string& path, float scale, std::uint64_t frame);
    // The texels `part` of the picture at `path` (as get() returned it) as a
    // picture of its own. A frame of an atlas is then read from a few
    // contiguous rows instead of rows an atlas apart; drawn every frame after
    // other programs ran, those rows come from memory, not the caches.
    // With grey, each pixel becomes the grey of its brightness (a dimmed widget).
    const Bitmap* piece(const std::string& path, float scale, const Bitmap& whole, const SourcePixels& part,
                        std::uint64_t frame, bool grey = false);
    // Releases pictures unused since `frame - kIdleFramesBeforeRelease`.
    void releaseIdle(std::uint64_t frame);

    std::size_t loadCount() const { return m_loads; }

private:
    struct Entry {
        Bitmap bitmap;
        float requestedScale = 1;
        std::uint64_t lastUsed = 0;
    };

    struct PieceKey {
        std::string path;
        float scale;
        SourcePixels part;
        bool grey;
        bool operator==(const PieceKey&) const = default;
    };
    struct PieceKeyHash {
        std::size_t operator()(const PieceKey& k) const;
    };

    std::unordered_map<std::string, Entry> m_bitmaps;
    std::unordered_map<PieceKey, Entry, PieceKeyHash> m_pieces;
    std::set<std::string> m_reported;
    std::size_t m_loads = 0;
};

}  // namespace engine::sdl
