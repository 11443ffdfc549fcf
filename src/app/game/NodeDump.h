#pragma once
// The visible nodes of the last drawn frame as JSON (--dump-nodes), so
// layout checks and scripts can see where everything landed without
// knowing the game's classes. The format is in docs/screens.md.
#include <cstdint>
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"

struct SDL_Surface;

namespace engine {
class Node;
}
namespace engine::sdl {
class FrameRenderer;
struct Viewport;
}  // namespace engine::sdl

// `renderer` must have drawn `root` into `picture` last, with nothing changed since.
engine::Status writeNodeDump(const std::string& path, const engine::Node& root, engine::sdl::FrameRenderer& renderer,
                             const engine::sdl::Viewport& viewport, SDL_Surface* picture);

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two luminances (1 to 21).
double relativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);
double contrastRatio(double a, double b);

// The class of a node without the engine's namespace ("Label", "LossDialog").
std::string nodeClassName(const engine::Node& node);
