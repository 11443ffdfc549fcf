#pragma once
// Where wrapped text breaks its lines. SDL_ttf alone breaks Chinese, which has
// no spaces, wherever the width runs out, so a line could start with "。" or
// "，"; here a line may break after a space or between two characters of which
// one is Chinese, but never before a closing mark nor after an opening one.
#include <functional>
#include <string>

namespace engine::sdl {

// The text with a line feed at each break so that every line fits `width`
// as `measure` (pixels of a UTF-8 string) counts it, in as few lines as that
// allows and with their lengths evened out (no last line of one character);
// a piece that cannot be broken and is wider than `width` keeps its own line.
// Line feeds already in the text stay.
std::string breakLines(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

}  // namespace engine::sdl
