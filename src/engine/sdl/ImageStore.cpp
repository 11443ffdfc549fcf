#include "engine/sdl/ImageStore.h"

#include <SDL_image.h>

#include <cstdio>

namespace engine::sdl {

ImageStore::~ImageStore() { clear(); }

SDL_Texture* ImageStore::get(const std::string& path, std::uint64_t frame) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (m_reported.count(path)) return nullptr;
    ++m_loads;
    SDL_Texture* texture = IMG_LoadTexture(m_renderer, path.c_str());
    if (!texture) {
        std::fprintf(stderr, "picture %s: %s\n", path.c_str(), IMG_GetError());
        m_reported.insert(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_textures.emplace(path, Entry{texture, frame});
    return texture;
}

void ImageStore::releaseIdle(std::uint64_t frame) {
    if (frame < kIdleFramesBeforeRelease) return;
    const std::uint64_t oldest = frame - kIdleFramesBeforeRelease;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.lastUsed < oldest) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void ImageStore::clear() {
    for (auto& [path, entry] : m_textures) SDL_DestroyTexture(entry.texture);
    m_textures.clear();
}

}  // namespace engine::sdl
