#pragma once
// MPEG-1 Layer III encoding through libmp3lame, and writing a file so that a
// build interrupted half-way never leaves a truncated sound behind.
#include <string>

#include "Synth.h"
#include "engine/Result.h"

namespace soundgen {

// Mono, constant bit rate, with the encoder-delay tag that lets gapless
// players loop the music without a gap.
engine::Result<std::string> encodeMp3(const Buffer& buffer, int kbps);
engine::Status writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace soundgen
