#pragma once
// The visible nodes of the last drawn frame as JSON (--dump-nodes), so
// layout checks and scripts can see where everything landed without
// knowing the game's classes. The format is in docs/screens.md.
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"

namespace engine {
class Node;
}
namespace engine::sdl {
class FrameRenderer;
struct Viewport;
}  // namespace engine::sdl

// `renderer` must have drawn `root` last, with nothing changed since.
engine::Status writeNodeDump(const std::string& path, const engine::Node& root, engine::sdl::FrameRenderer& renderer,
                             const engine::sdl::Viewport& viewport, engine::Size windowPixels);

// The class of a node without the engine's namespace ("Label", "LossDialog").
std::string nodeClassName(const engine::Node& node);
