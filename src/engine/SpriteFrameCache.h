#pragma once
// Named rectangles of texture sheets, loaded from atlas files (".plist"
// names; format in docs/engine.md). A frame name is unique across atlases:
// a later atlas replaces an earlier frame of the same name.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Result.h"
#include "engine/Types.h"

namespace engine {

struct XmlElement;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& name, const std::string& texturePath, const Rect& rect);
    bool init(const std::string& name, const std::string& texturePath, const Rect& rect);

    const std::string& getName() const { return m_name; }
    // Full path of the sheet the frame is cut from.
    const std::string& getTexturePath() const { return m_texturePath; }
    const Rect& getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }

private:
    std::string m_name;
    std::string m_texturePath;
    Rect m_rect;
};

// Where a caller that shows the same names over and over (armature frames)
// keeps a name's frame: valid while the cache it came from is unchanged.
struct SpriteFrameLookup {
    SpriteFrame* frame = nullptr;
    std::uint64_t version = 0;  // 0: never looked up
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void resetInstance();

    // Loads every frame of an atlas found through FileUtils. Loading the same
    // file again is a no-op. Errors name the file (and line).
    Status addSpriteFramesWithFile(const std::string& atlasName);
    // The same for an atlas already read; `source` names it in errors.
    Status addSpriteFramesFromText(const std::string& text, const std::string& source, const std::string& directory);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same, answered from `lookup` when nothing was added or removed since it was filled.
    SpriteFrame* getSpriteFrameByName(const std::string& name, SpriteFrameLookup& lookup) const;
    bool isSpriteFramesWithFileLoaded(const std::string& atlasName) const { return m_loadedFiles.count(atlasName); }
    void removeSpriteFrames();
    std::size_t getFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache();
    ~SpriteFrameCache();
    Status addFrames(const XmlElement& root, const std::string& source, const std::string& directory);
    void changed();

    // Hashed: armatures look a frame up by name every time they change picture.
    std::unordered_map<std::string, SpriteFrame*> m_frames;  // retained
    std::set<std::string> m_loadedFiles;
    // Unique across instances, so a lookup never outlives a reset cache.
    std::uint64_t m_version;
};

}  // namespace engine
