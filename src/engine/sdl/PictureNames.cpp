#include "engine/sdl/PictureNames.h"

#include "engine/SpriteFrameCache.h"

namespace engine::sdl {

bool PictureNames::resolve(const std::string& name, PictureRef& out) {
    // Sprite frames come and go with their atlases, and looking one up
    // costs no file access, so frames are always asked first and never remembered.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return resolvePictureByName(name, out);
    auto [file, added] = m_files.try_emplace(name);
    if (added) {
        PictureRef found;
        if (resolvePictureByName(name, found)) file->second = found;
    }
    if (!file->second) return false;
    out = *file->second;
    return true;
}

}  // namespace engine::sdl
