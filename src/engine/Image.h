#pragma once
// Decoded pictures for the few places that change a picture file rather than
// draw it (the share capture, the shared achievement logo): PNG and WebP in,
// PNG without alpha out. Drawing never goes through here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha, top row first

    bool empty() const { return width <= 0 || height <= 0; }
};

// A PNG or WebP file's bytes; `source` names it in errors.
Result<Image> decodeImage(const std::string& bytes, const std::string& source);
Result<Image> loadImageFile(const std::string& fullPath);
// The picture scaled to `height` pixels, width in proportion (at least one
// pixel), each target pixel the average of the source pixels it covers.
Image scaleToHeight(const Image& image, int height);
// PNG bytes of the picture laid over black, without an alpha channel.
Result<std::string> encodeOpaquePng(const Image& image);
// Writes those bytes beside `fullPath` and renames them into place.
Status saveOpaquePng(const Image& image, const std::string& fullPath);

}  // namespace engine

namespace Utils {

// Loads the picture at `source` (a full path) and saves it in the writable
// directory as `name`, a PNG without alpha.
engine::Status copyImageToWritablePath(const std::string& source, const std::string& name);

}  // namespace Utils
