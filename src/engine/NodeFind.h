#pragma once
// Lookup of a layout node by name.
#include <string>

#include "engine/Node.h"

namespace Utils {

// Depth first: the node's direct child of that name first, then each
// child's subtree in child order. nullptr when absent (or not a T).
engine::Node* findNode(engine::Node* root, const std::string& name);

template <class T = engine::Node>
T* find(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(findNode(root, name));
}

// Reports a node a screen cannot do without (see engine::AssetReport).
void reportMissingNode(const engine::Node* root, const std::string& name, bool wrongKind);

// As find, but an absent node (or one of another kind) is reported by name.
template <class T = engine::Node>
T* require(engine::Node* root, const std::string& name) {
    engine::Node* node = findNode(root, name);
    T* typed = dynamic_cast<T*>(node);
    if (!typed) reportMissingNode(root, name, node != nullptr);
    return typed;
}

}  // namespace Utils
