/*
 * Turns a share post into files in a local folder: an optional PNG and a JSON line that names it.
 * write() first does the steps that can fail without leaving a post behind, which are making the
 * folder and loading the picture, then picks an unused name, saves the picture and writes the JSON
 * last. Failures come back as an error result.
 */
#include "services/LocalShareOutbox.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace LocalShareOutbox {

namespace {

namespace fs = std::filesystem;

// Strings are passed with their length, so a zero byte inside a text does not cut it short. A post
// without a picture gets null for "picture", so the key is there either way.
std::string jsonLine(const ShareService::Post& post, const std::string& picture, std::int64_t unixSeconds) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"name", post.name},
                                     {"link", post.link},
                                     {"text", post.text},
                                     {"secondText", post.secondText}}) {
        json.Key(key);
        json.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    json.Key("picture");
    if (picture.empty()) json.Null();
    else json.String(picture.c_str(), static_cast<rapidjson::SizeType>(picture.size()));
    json.Key("time");
    json.Int64(unixSeconds);
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace

engine::Result<std::string> write(const ShareService::Post& post, std::int64_t unixSeconds) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const fs::path folder = fs::path(files.getWritablePath()) / folderName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) return engine::fail(folder.string() + ": cannot make the share folder");

    // The picture is read before anything is written, so a bad one leaves nothing behind.
    engine::Image picture;
    if (!post.picturePath.empty()) {
        engine::Result<engine::Image> loaded = engine::loadImageFile(post.picturePath);
        if (!loaded) return engine::Error{loaded.error()};
        // Only taller pictures are scaled; one exactly 640 high is kept as it is.
        picture = loaded->height > maxPictureHeight ? engine::scaleToHeight(*loaded, maxPictureHeight)
                                                     : std::move(*loaded);
    }
    std::string stem;
    // The empty stem forces a first pass. At time 100 it tries post-100-1, and if either its .json
    // or its .png exists it moves on to post-100-2, so both files of a post share one free name.
    for (int n = 1; stem.empty() || fs::exists(folder / (stem + ".json")) || fs::exists(folder / (stem + ".png")); ++n)
        stem = "post-" + std::to_string(unixSeconds) + "-" + std::to_string(n);
    const fs::path picturePath = folder / (stem + ".png");
    const fs::path linePath = folder / (stem + ".json");
    if (!picture.empty()) {
        if (engine::Status saved = engine::saveOpaquePng(picture, picturePath.string()); !saved)
            return engine::Error{saved.error()};
    }
    // Only the file name is stored, so the reference still holds if the folder is moved.
    const std::string line = jsonLine(post, picture.empty() ? "" : picturePath.filename().string(), unixSeconds);
    if (engine::Status written = files.writeStringToFile(line, linePath.string()); !written) {
        // The name was free when chosen, so this removes only this post's picture. With no picture
        // there is nothing to remove, and ec keeps that from throwing.
        fs::remove(picturePath, ec);
        return engine::Error{written.error()};
    }
    return linePath.string();
}

}  // namespace LocalShareOutbox
