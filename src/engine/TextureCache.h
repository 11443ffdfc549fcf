#pragma once
// Pictures by file name. Headless, a texture is its file's path and pixel
// size. Asynchronous loads complete on the main thread in a later frame
// than the one that asked, in the order asked.
#include <functional>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Result.h"
#include "engine/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    bool init(std::string path, Size pixels);
    const std::string& getPath() const { return m_path; }
    Size getContentSize() const { return m_size; }
    int getPixelsWide() const { return static_cast<int>(m_size.width); }
    int getPixelsHigh() const { return static_cast<int>(m_size.height); }

private:
    std::string m_path;
    Size m_size;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    static void resetInstance();

    // The texture of a picture found through FileUtils; nullptr (reported as
    // a missing asset) when there is none. Keyed by the name given.
    Texture2D* addImage(const std::string& name);
    // As addImage, but with the error instead of a report.
    Result<Texture2D*> loadImage(const std::string& name);
    // The callback gets the texture, or nullptr when loading failed.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback);

    Texture2D* getTextureForKey(const std::string& name) const;
    bool contains(const std::string& name) const { return getTextureForKey(name) != nullptr; }
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Drops textures no sprite holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> m_textures;  // retained
};

}  // namespace engine
