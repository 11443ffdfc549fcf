#include "engine/sdl/PictureNames.h"

#include "engine/SpriteFrameCache.h"

namespace engine::sdl {

bool PictureNames::resolve(const std::string& name, PictureRef& out) {
    // Sprite frames come and go with their atlases, and looking one up
    // costs no file access, so frames are always asked first.
    const auto isFrame = [&name] { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr; };
    if (auto known = m_files.find(name); known != m_files.end() && !isFrame()) {
        if (!known->second) return false;
        out = *known->second;
        return true;
    }
    const bool found = resolvePictureByName(name, out);
    if (!isFrame()) m_files[name] = found ? std::optional<PictureRef>(out) : std::nullopt;
    return found;
}

}  // namespace engine::sdl
