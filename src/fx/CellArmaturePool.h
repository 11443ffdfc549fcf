#pragma once
// Armatures that board cells have stopped showing, kept by name for a cell to
// show again instead of building a new one: a bird that goes off leaves its
// armature here, and a bird of that colour born anywhere on the board takes it.
#include <map>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Ref.h"

class CellArmaturePool {
public:
    // A kept armature of that name, or null.
    engine::RefPtr<engine::Armature> take(const std::string& name);
    // Keeps an armature that loaded; one that did not is dropped, so the next
    // cell asking for it reports it missing again.
    void put(engine::RefPtr<engine::Armature> armature);
    std::size_t size() const;

private:
    std::map<std::string, std::vector<engine::RefPtr<engine::Armature>>, std::less<>> m_spares;
};
