#pragma once
// Item pictures that fly from one point of the screen to another, such as
// bought items to the bag button or reward diamonds to their counter.
#include <string>

#include "engine/Types.h"

namespace engine {
class Node;
}

// `count` copies of `image` leave `from` one after another over `layer` and
// land on `to` (both in world space), where they vanish. However many items
// are meant, at most a handful fly and the whole flight stays short.
void flyItemPictures(engine::Node* layer, const std::string& image, int count, const engine::Vec2& from,
                     const engine::Vec2& to);

// The world point `offset` away from the node's lower-left corner, in the node's own space.
engine::Vec2 worldPointOf(const engine::Node* node, const engine::Vec2& offset);
