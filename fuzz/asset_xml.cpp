// Atlases and armature skeletons are XML files next to generated pictures:
// any text must give a description or a "file:line: what" message, and a bad
// atlas must add no frame at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ArmatureData.h"
#include "engine/MiniXml.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"

namespace {

const std::string kSource = "fuzz.xml";

bool namesTheSource(const std::string& message) { return message.starts_with(kSource + ":"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::Result<engine::XmlElement> element = engine::parseXml(text, kSource);
    if (!element && !namesTheSource(element.error())) std::abort();

    std::string atlas;
    engine::Result<engine::ArmatureData> armature = engine::parseArmatureData(text, kSource, &atlas);
    if (armature) {
        if (armature->name.empty() || atlas.empty()) std::abort();
        for (const engine::ArmatureAnimationData& animation : armature->animations) {
            if (animation.frames.empty() || !(animation.totalDuration() > 0)) std::abort();
            if (armature->findAnimation(animation.name) != &animation) std::abort();
        }
    } else if (!namesTheSource(armature.error())) {
        std::abort();
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Status added = frames->addSpriteFramesFromText(text, kSource, "sheets/");
    if (!added && (!namesTheSource(added.error()) || frames->getFrameCount() != 0)) std::abort();
    frames->removeSpriteFrames();
    engine::AutoreleasePool::drain();
    return 0;
}
