/*
 * Gives a sprite its picture, either a sprite frame or a whole texture, and takes the node's size
 * from it. Calls that pass a name go through show(), which has resolvePicture() try both sources
 * in the wanted order; calls that pass a frame set it directly. At most one of m_frame and
 * m_texture is set afterwards, and the resource name and size change along with them.
 */
#include "engine/Sprite.h"

#include "engine/AssetReport.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    sprite->show(fileName, false);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->show(frameName, true);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// Returns true even when the name is not found; the sprite is then empty.
bool Sprite::initWithName(const std::string& name, bool framesFirst) {
    init();
    show(name, framesFirst);
    return true;
}

bool Sprite::resolvePicture(const std::string& name, bool framesFirst, RefPtr<SpriteFrame>& frame,
                            RefPtr<Texture2D>& texture, bool loadedSuffices) {
    // Both results are cleared first, so a failed lookup leaves neither set and a successful one
    // sets just one.
    frame.reset();
    texture.reset();
    auto tryFrame = [&] {
        frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        return bool(frame);
    };
    auto tryFile = [&] {
        // Without loadedSuffices the cache is not asked here, so a file that has gone missing is
        // noticed even if its texture was loaded before.
        if (Texture2D* loaded = loadedSuffices ? TextureCache::getInstance()->getTextureForKey(name) : nullptr) {
            texture = loaded;
            return true;
        }
        if (!FileUtils::getInstance().isFileExist(name)) return false;
        Result<Texture2D*> loaded = TextureCache::getInstance()->loadImage(name);
        if (!loaded) {
            // A file that exists but cannot be loaded is reported with the loader's own message,
            // and the lookup may still go on to the frames.
            AssetReport::missing(loaded.error());
            return false;
        }
        texture = *loaded;
        return true;
    };
    return framesFirst ? (tryFrame() || tryFile()) : (tryFile() || tryFrame());
}

void Sprite::show(const std::string& name, bool framesFirst) {
    // An empty name keeps the current picture, unlike an unknown name, which clears it.
    if (name.empty()) return;
    if (!resolvePicture(name, framesFirst, m_frame, m_texture, true)) {
        AssetReport::missing(name + ": no sprite frame or picture of that name");
        m_resourceName.clear();
        setContentSize(Size::ZERO);
        return;
    }
    m_resourceName = name;
    setContentSize(m_frame ? m_frame->getOriginalSize() : m_texture->getContentSize());
}

// Unlike setSpriteFrame(), this needs a frame that is not null, as its size is read unchecked.
void Sprite::showFrame(SpriteFrame* frame, const std::string& name) {
    m_texture.reset();
    m_frame = frame;
    m_resourceName = name;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) { show(frameName, true); }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_texture.reset();
    m_frame = frame;
    // A null frame empties the sprite: no picture, no name, size zero.
    m_resourceName = frame ? frame->getName() : std::string();
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setTexture(const std::string& fileName) { show(fileName, false); }

}  // namespace engine
