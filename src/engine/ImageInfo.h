#pragma once
// Pixel size of a PNG or WebP picture read from its header, so layouts get
// real sizes without decoding (the headless backend never decodes).
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"

namespace engine {

// `bytes` may be just the file's first 64 bytes; `source` names it in errors.
Result<Size> readImageSize(const std::string& bytes, const std::string& source);

}  // namespace engine
