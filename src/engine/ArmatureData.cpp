/*
 * Reads armature descriptions from XML and keeps them by name for sharing. Loading answers from
 * the stored descriptions first, then finds and parses the skeleton, loads its texture atlas and
 * checks that every frame image exists before storing anything. A failure at any step is returned
 * as an error and stores no description, so a later load tries again. Stored descriptions are
 * constant and reference-counted, so armatures can go on using one after it is replaced or the
 * manager is reset.
 */
#include "engine/ArmatureData.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/FileUtils.h"
#include "engine/MiniXml.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

namespace {

ArmatureDataManager* s_manager = nullptr;

// The whole text must be a number: "0.5s" is refused because parsing stops at the "s". strtod also
// accepts "inf" and "nan", hence the check for a finite value.
Result<double> seconds(const XmlElement& e, const std::string& source) {
    const std::string* text = e.attribute("duration");
    if (!text) return fail(xmlWhere(source, e) + "<frame> has no 'duration'");
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !std::isfinite(value) || value <= 0)
        return fail(xmlWhere(source, e) + "'duration' must be a positive number of seconds: '" + *text + "'");
    return value;
}

}  // namespace

double ArmatureAnimationData::totalDuration() const {
    double total = 0;
    for (const ArmatureFrameData& f : frames) total += f.duration;
    return total;
}

// The pointer leads into the animations vector, so it holds only while this data lives and its
// list is unchanged.
const ArmatureAnimationData* ArmatureData::findAnimation(const std::string& animationName) const {
    for (const ArmatureAnimationData& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Parsing is strict: an unexpected element, a missing name or image, or a bad duration fails the
// whole description rather than dropping one part. atlasOut may be null; otherwise it is written
// before the animations are read, so it can be set even when the result is an error.
Result<ArmatureData> parseArmatureData(const std::string& text, const std::string& source, std::string* atlasOut) {
    Result<XmlElement> parsed = parseXml(text, source);
    if (!parsed) return Error{parsed.error()};
    const XmlElement& root = *parsed;
    if (root.name != "armature") return fail(xmlWhere(source, root) + "expected <armature>, found <" + root.name + ">");
    ArmatureData data;
    if (const std::string* name = root.attribute("name")) data.name = *name;
    if (data.name.empty()) return fail(xmlWhere(source, root) + "<armature> has no 'name'");
    const std::string* atlas = root.attribute("atlas");
    // A missing or empty atlas attribute means the atlas shares the armature's name.
    if (atlasOut) *atlasOut = atlas && !atlas->empty() ? *atlas : data.name;

    std::set<std::string> seen;
    for (const XmlElement& a : root.children) {
        if (a.name != "animation") return fail(xmlWhere(source, a) + "unexpected <" + a.name + "> in <armature>");
        ArmatureAnimationData animation;
        if (const std::string* name = a.attribute("name")) animation.name = *name;
        if (animation.name.empty()) return fail(xmlWhere(source, a) + "<animation> has no 'name'");
        // Lookup returns the first match, so a second animation of the same name could never be
        // reached.
        if (!seen.insert(animation.name).second)
            return fail(xmlWhere(source, a) + "animation '" + animation.name + "' is defined twice");
        for (const XmlElement& f : a.children) {
            if (f.name != "frame") return fail(xmlWhere(source, f) + "unexpected <" + f.name + "> in <animation>");
            ArmatureFrameData frame;
            if (const std::string* image = f.attribute("image")) frame.image = *image;
            if (frame.image.empty()) return fail(xmlWhere(source, f) + "<frame> has no 'image'");
            Result<double> duration = seconds(f, source);
            if (!duration) return Error{duration.error()};
            frame.duration = *duration;
            frame.events = f.attributeAll("event");
            animation.frames.push_back(std::move(frame));
        }
        // Playback takes the first frame without checking, so an animation without frames must not
        // get through.
        if (animation.frames.empty())
            return fail(xmlWhere(source, a) + "animation '" + animation.name + "' has no frames");
        data.animations.push_back(std::move(animation));
    }
    return data;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_manager) s_manager = new ArmatureDataManager();
    return s_manager;
}

void ArmatureDataManager::resetInstance() {
    delete s_manager;
    s_manager = nullptr;
}

Result<ArmatureDataManager::DataPtr> ArmatureDataManager::load(const std::string& name) {
    // Also finds descriptions registered from memory, in which case no file is read.
    if (DataPtr known = getArmatureData(name)) return known;
    FileUtils& files = FileUtils::getInstance();
    const std::string skeletonName = "armatures/" + name + "/skeleton.xml";
    std::string skeletonPath = files.fullPathForFilename(skeletonName);
    if (skeletonPath.empty()) return fail(skeletonName + ": armature '" + name + "' not found");
    Result<std::string> skeletonText = files.getStringFromFile(skeletonPath);
    if (!skeletonText) return Error{skeletonText.error()};
    std::string atlas;
    Result<ArmatureData> data = parseArmatureData(*skeletonText, skeletonPath, &atlas);
    if (!data) return Error{data.error()};
    // The description is stored under the requested name, so the file has to agree with it.
    if (data->name != name)
        return fail(skeletonPath + ": names armature '" + data->name + "', expected '" + name + "'");

    // The atlas has to be loaded before the images can be checked against the frame cache.
    Status textures = SpriteFrameCache::getInstance()->addSpriteFramesWithFile("armatures/" + atlas + "/texture.xml");
    if (!textures) return Error{textures.error()};
    // Checking now turns a missing picture into a load error instead of a gap found during play.
    for (const ArmatureAnimationData& a : data->animations)
        for (const ArmatureFrameData& f : a.frames)
            if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(f.image))
                return fail(skeletonPath + ": frame '" + f.image + "' of animation '" + a.name +
                            "' is not in armatures/" + atlas + "/texture.xml");
    DataPtr shared = std::make_shared<const ArmatureData>(std::move(data.value()));
    m_data[name] = shared;
    return shared;
}

void ArmatureDataManager::addArmatureData(ArmatureData data) {
    // Copied first because data, with its name, is moved away in the next statement.
    std::string name = data.name;
    m_data[name] = std::make_shared<const ArmatureData>(std::move(data));
}

ArmatureDataManager::DataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

}  // namespace engine
