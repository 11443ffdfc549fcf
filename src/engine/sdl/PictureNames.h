#pragma once
// Picture names resolved as widgets resolve them (sprite frames first, else
// picture files), with the file part remembered. Widgets name their
// pictures every frame, and each file lookup walks every search path under
// every asset root with a stat call per place: on an idle level that was
// over a hundred calls a frame, most for names found nowhere.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/sdl/DrawList.h"

namespace engine::sdl {

class PictureNames {
public:
    bool resolve(const std::string& name, PictureRef& out);
    // Forgets the files found and not found, so a search path or picture added since is seen.
    void forget() { m_files.clear(); }

private:
    // Names that are no sprite frame: the picture file, or none.
    std::unordered_map<std::string, std::optional<PictureRef>> m_files;
};

}  // namespace engine::sdl
