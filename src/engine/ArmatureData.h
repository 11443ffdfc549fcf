#pragma once
// Armature descriptions: named animations, each a run of frames (a sprite
// frame name and how long it shows) with named events on some frames.
// Loaded from "armatures/<name>/skeleton.xml" with its pictures in
// "armatures/<atlas>/texture.xml" (format in docs/armature-format.md), or
// registered from memory.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Result.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

struct ArmatureFrameData {
    std::string image;                // sprite frame name
    double duration = 0;              // seconds, > 0
    std::vector<std::string> events;  // fired when the frame starts showing
    // The image's sprite frame, looked up again only when the cache changed.
    mutable SpriteFrameLookup lookup{};
};

struct ArmatureAnimationData {
    std::string name;
    std::vector<ArmatureFrameData> frames;
    double totalDuration() const;
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureAnimationData> animations;  // in file order
    const ArmatureAnimationData* findAnimation(const std::string& name) const;
};

// Parses a skeleton description; `source` names it in errors ("file:line: what").
Result<ArmatureData> parseArmatureData(const std::string& text, const std::string& source, std::string* atlasOut);

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void resetInstance();

    using DataPtr = std::shared_ptr<const ArmatureData>;

    // Loads (once) the armature and its texture atlas through FileUtils.
    Result<DataPtr> load(const std::string& name);
    // Registers (or replaces) a description whose frames are already in the
    // SpriteFrameCache. Armatures built earlier keep the data they had.
    void addArmatureData(ArmatureData data);
    DataPtr getArmatureData(const std::string& name) const;
    void removeAll() { m_data.clear(); }

private:
    ArmatureDataManager() = default;
    // Hashed: every armature made looks its description up by name.
    std::unordered_map<std::string, DataPtr> m_data;
};

}  // namespace engine
