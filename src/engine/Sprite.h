#pragma once
// A picture: a sprite frame from an atlas or a whole picture file. A name
// that is neither is reported as a missing asset and the sprite shows
// nothing (size zero) instead of failing the caller.
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    // A picture file first, else a sprite frame of that name.
    static Sprite* create(const std::string& fileName);
    // A sprite frame first, else a picture file of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    bool initWithName(const std::string& name, bool framesFirst);

    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    void setTexture(const std::string& fileName);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    // The frame or file name shown; empty when nothing is.
    const std::string& getResourceName() const { return m_resourceName; }
    bool hasPicture() const { return m_frame || m_texture; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // Shared lookup: frame and file by name in the chosen order; false when neither exists.
    // With `loadedSuffices`, a picture the texture cache holds is taken without
    // confirming its file: nodes are made by the hundred from the same pictures,
    // while drawing asks the disk until told to forget.
    static bool resolvePicture(const std::string& name, bool framesFirst, RefPtr<SpriteFrame>& frame,
                               RefPtr<Texture2D>& texture, bool loadedSuffices = false);

protected:
    // Shows a frame found under `name`, the name the sprite then reports.
    void showFrame(SpriteFrame* frame, const std::string& name);

private:
    void show(const std::string& name, bool framesFirst);

    RefPtr<SpriteFrame> m_frame;
    RefPtr<Texture2D> m_texture;
    std::string m_resourceName;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
