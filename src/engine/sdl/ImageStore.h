#pragma once
// Renderer textures of picture files, loaded through SDL2_image on first
// use and dropped when no frame has drawn them for a while, so scenes that
// come and go do not pile up decoded pictures. A picture that fails to load
// is reported once and then skipped.
#include <SDL_render.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class ImageStore {
public:
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 300;

    explicit ImageStore(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // nullptr when the file cannot be read as a picture.
    SDL_Texture* get(const std::string& path, std::uint64_t frame);
    // Releases pictures unused since `frame - kIdleFramesBeforeRelease`.
    void releaseIdle(std::uint64_t frame);
    void clear();

    std::size_t size() const { return m_textures.size(); }
    std::size_t loadCount() const { return m_loads; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_textures;
    std::set<std::string> m_reported;
    std::size_t m_loads = 0;
};

}  // namespace engine::sdl
