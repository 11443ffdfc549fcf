#pragma once
// Map scenes for tests: a profile with won levels, the map shown at a level,
// and a finger tapping a node.
#include <vector>

#include "engine/Node.h"

class MapLayer;

namespace shelltest {

// Won levels, already unlocked on an earlier visit of the map.
void winUnlocked(const std::vector<int>& stars);
// Runs the map scene and one frame of it; nullptr (with a test failure) when it cannot be built.
MapLayer* showMap(int from, int to, bool starsImproved, bool autoEnter);
// A touch that begins and ends on the node's anchor.
void press(engine::Node* button);

// The first child of the map of that kind, or nullptr.
template <class T>
T* mapChild(engine::Node* map) {
    for (engine::Node* child : map->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

}  // namespace shelltest
