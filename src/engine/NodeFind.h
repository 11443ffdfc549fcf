#pragma once
// Lookup of a layout node by name.
#include <string>

#include "engine/Node.h"

namespace Utils {

// Depth first: the node's direct child of that name first, then each
// child's subtree in child order. nullptr when absent (or not a T).
engine::Node* findNode(engine::Node* root, const std::string& name);

// Reports a node a screen cannot do without (see engine::AssetReport).
void reportMissingNode(const engine::Node* root, const std::string& name, bool wrongKind);
// Reports a lookup that found nothing in a tree built from layouts, naming the
// layout it was asked in (the one root lies in, else those below it); a tree
// made in code alone is not reported.
void reportMissedLookup(const engine::Node* root, const std::string& name, bool wrongKind);

// A node the layout is expected to hold: an absent one (or one of another
// kind) in a layout's tree is reported, and nullptr returned.
template <class T = engine::Node>
T* find(engine::Node* root, const std::string& name) {
    engine::Node* node = findNode(root, name);
    T* typed = dynamic_cast<T*>(node);
    if (!typed) reportMissedLookup(root, name, node != nullptr);
    return typed;
}

// A node that may be absent by design (a layout that brings its own panel or
// not, a label made when the layout has none): nothing is reported.
template <class T = engine::Node>
T* findOptional(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(findNode(root, name));
}

// As find, but an absent node (or one of another kind) is reported by name
// whatever the tree was built from.
template <class T = engine::Node>
T* require(engine::Node* root, const std::string& name) {
    engine::Node* node = findNode(root, name);
    T* typed = dynamic_cast<T*>(node);
    if (!typed) reportMissingNode(root, name, node != nullptr);
    return typed;
}

}  // namespace Utils
