/*
 * Reads atlas XML into named rectangles and serves them by name from one shared cache. Loading by
 * file resolves the path, reads the text and passes it on to be parsed, checked and added frame by
 * frame. The cache holds one reference to each stored frame and hands out plain pointers. Every
 * addition or removal moves the version on, which is how a caller's SpriteFrameLookup learns that
 * its remembered pointer is stale.
 */
#include "engine/SpriteFrameCache.h"

#include <charconv>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/MiniXml.h"

namespace engine {

namespace {

SpriteFrameCache* s_cache = nullptr;
// Kept outside the cache object so that the count goes on across resetInstance. If the first cache
// starts at 1, one added frame makes it 2, the clean-up during a reset 3, and the next cache
// starts at 4, so a lookup filled at 2 is never taken as current. Counting from 1 also leaves 0
// free for a lookup not yet filled.
std::uint64_t s_lastVersion = 0;

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // The slash stays in the result because addFrames joins it directly to the texture name:
    // "ui/menu.plist" gives "ui/", and a path without a slash gives an empty prefix.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A whole non-negative number attribute.
Result<float> numberAttribute(const XmlElement& e, const char* key, const std::string& source) {
    const std::string* text = e.attribute(key);
    if (!text) return fail(xmlWhere(source, e) + "<" + e.name + "> has no '" + key + "'");
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be used up: "12" passes, while "12px" and "1.5" stop early, an empty
    // text has no digits, "-3" is negative and a number too big for int sets ec.
    if (ec != std::errc() || end != text->data() + text->size() || value < 0)
        return fail(xmlWhere(source, e) + "'" + key + "' is not a whole number: '" + *text + "'");
    return static_cast<float>(value);
}

}  // namespace

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& texturePath, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(name, texturePath, rect);
}

bool SpriteFrame::init(const std::string& name, const std::string& texturePath, const Rect& rect) {
    m_name = name;
    m_texturePath = texturePath;
    m_rect = rect;
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_cache) s_cache = new SpriteFrameCache();
    return s_cache;
}

void SpriteFrameCache::resetInstance() {
    delete s_cache;
    s_cache = nullptr;
}

SpriteFrameCache::SpriteFrameCache() : m_version(++s_lastVersion) {}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::changed() { m_version = ++s_lastVersion; }

Status SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasName) {
    if (m_loadedFiles.count(atlasName)) return success();
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(atlasName);
    if (path.empty()) return fail(atlasName + ": atlas not found");
    Result<std::string> text = files.getStringFromFile(path);
    if (!text) return Error{text.error()};
    Status added = addSpriteFramesFromText(*text, path, directoryOf(path));
    // Recorded only after success, so a failed atlas can be tried again. The key is the name as
    // asked for, not the resolved path.
    if (added) m_loadedFiles.insert(atlasName);
    return added;
}

Status SpriteFrameCache::addSpriteFramesFromText(const std::string& text, const std::string& source,
                                                 const std::string& directory) {
    Result<XmlElement> root = parseXml(text, source);
    if (!root) return Error{root.error()};
    return addFrames(*root, source, directory);
}

Status SpriteFrameCache::addFrames(const XmlElement& root, const std::string& source, const std::string& directory) {
    if (root.name != "atlas" && root.name != "textureAtlas")
        return fail(xmlWhere(source, root) + "expected <atlas> or <textureAtlas>, found <" + root.name + ">");
    const std::string* texture = root.attribute("texture");
    if (!texture || texture->empty()) return fail(xmlWhere(source, root) + "<" + root.name + "> has no 'texture'");
    const std::string texturePath = directory + *texture;

    // Everything is checked before anything is added, so a bad atlas adds nothing.
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(root.children.size());
    for (const XmlElement& f : root.children) {
        if (f.name != "frame") return fail(xmlWhere(source, f) + "unexpected <" + f.name + "> in <" + root.name + ">");
        const std::string* name = f.attribute("name");
        if (!name || name->empty()) return fail(xmlWhere(source, f) + "<frame> has no 'name'");
        float box[4];
        const char* keys[4] = {"x", "y", "w", "h"};
        for (int i = 0; i < 4; ++i) {
            Result<float> v = numberAttribute(f, keys[i], source);
            if (!v) return Error{v.error()};
            box[i] = *v;
        }
        frames.emplace_back(SpriteFrame::create(*name, texturePath, {box[0], box[1], box[2], box[3]}));
    }
    // Frames go in by document order, so when an atlas repeats a name the last one stays.
    for (const auto& frame : frames) addSpriteFrame(frame.get(), frame->getName());
    return success();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retain comes before the release below: adding the same frame again under its own name could
    // otherwise drop its last reference while it is being stored.
    frame->retain();
    auto [it, inserted] = m_frames.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
    changed();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

// A miss is remembered too: a null frame stored with the current version is returned without
// another search until the cache changes.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name, SpriteFrameLookup& lookup) const {
    // The cache retains every frame it holds, and any removal changes the version.
    if (lookup.version != m_version) lookup = {getSpriteFrameByName(name), m_version};
    return lookup.frame;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    // Forgetting the file names lets the same atlases load again; otherwise
    // addSpriteFramesWithFile would report success while their frames stay absent.
    m_loadedFiles.clear();
    changed();
}

}  // namespace engine
