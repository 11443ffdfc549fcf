/*
 * Hands out shared texture objects that hold a picture's path and pixel size, read from the file's
 * first bytes without decoding the image. Textures are stored under the name asked for, and the
 * cache owns one reference to each until it is removed. loadImage returns its error to the caller,
 * while addImage, and through it addImageAsync, reports the error and yields null.
 */
#include "engine/TextureCache.h"

#include <fstream>

#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

TextureCache* s_cache = nullptr;

}  // namespace

bool Texture2D::init(std::string path, Size pixels) {
    m_path = std::move(path);
    m_size = pixels;
    return true;
}

TextureCache* TextureCache::getInstance() {
    if (!s_cache) s_cache = new TextureCache();
    return s_cache;
}

void TextureCache::resetInstance() {
    delete s_cache;
    s_cache = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Result<Texture2D*> TextureCache::loadImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) return cached;
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) return fail(name + ": picture not found");
    // The header is enough for the size; pictures can be megabytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path + ": cannot read file");
    std::string header(64, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A file shorter than 64 bytes ends the read early; cutting to the count read, say 20, keeps
    // the padding zeros from passing as file content.
    header.resize(static_cast<std::size_t>(in.gcount()));
    Result<Size> size = readImageSize(header, path);
    // Nothing is stored on failure, so a later call tries the file again.
    if (!size) return Error{size.error()};
    auto* texture = new Texture2D();
    texture->init(path, *size);
    m_textures[name] = texture;  // the cache keeps the creation reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    Result<Texture2D*> texture = loadImage(name);
    if (!texture) {
        AssetReport::missing(texture.error());
        return nullptr;
    }
    return *texture;
}

// The scheduled function carries its own copy of the name and the callback, so the caller's
// variables need not last. The callback also runs after a failed load, with null.
void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback) {
    // The cache is looked up when the load runs: it may have been reset since.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([name, callback = std::move(callback)] {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (callback) callback(texture);
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return;
    // Drops just the cache's reference: a holder with its own keeps the texture, and the next load
    // under this name creates a new object.
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [name, texture] : m_textures) texture->release();
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](auto& entry) {
        // A count of 1 is the cache's own reference; 2 or more means someone else still holds the
        // texture.
        if (entry.second->getReferenceCount() > 1) return false;
        entry.second->release();
        return true;
    });
}

}  // namespace engine
