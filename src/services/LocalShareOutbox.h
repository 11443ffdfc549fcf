#pragma once
// The desktop's stand-in for a social network: a post becomes two files in
// "shares/" under the writable directory, its picture "post-T-N.png" (shrunk
// to at most 640 pixels high, without alpha) and "post-T-N.json", one line
// with the name, link, texts, picture file and time (T the Unix seconds, N
// what makes the name new). Each file is written beside its place and renamed
// in, and a post that fails halfway takes its picture back out: the folder
// holds whole posts only.
#include <cstdint>
#include <string>

#include "engine/Result.h"
#include "services/ShareService.h"

namespace LocalShareOutbox {

static constexpr const char* folderName = "shares";
static constexpr int maxPictureHeight = 640;

// The full path of the JSON file written, or why nothing was.
engine::Result<std::string> write(const ShareService::Post& post, std::int64_t unixSeconds);

}  // namespace LocalShareOutbox
