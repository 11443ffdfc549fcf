#include "engine/NodeFind.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/AssetReport.h"

namespace Utils {

namespace {

// The node of that name in one child list, and whether any of them has
// children of its own.
struct Scan {
    engine::Node* found = nullptr;
    bool deeper = false;
};

Scan scan(const std::vector<engine::Node*>& nodes, const std::string& name) {
    Scan result;
    for (engine::Node* node : nodes) {
        if (node->getName() == name) return {node, false};
        result.deeper |= !node->getChildren().empty();
    }
    return result;
}

// Searches below `nodes`, whose own names are not looked at: each node's
// children, then their subtrees. Most nodes of a level are leaves or hold
// only leaves, so no call is made for them.
engine::Node* findBelow(std::span<engine::Node* const> nodes, const std::string& name) {
    for (engine::Node* node : nodes) {
        const std::vector<engine::Node*>& children = node->getChildren();
        if (children.empty()) continue;
        const Scan found = scan(children, name);
        if (found.found) return found.found;
        if (found.deeper)
            if (engine::Node* below = findBelow(children, name)) return below;
    }
    return nullptr;
}

}  // namespace

engine::Node* findNode(engine::Node* root, const std::string& name) {
    return root ? findBelow(std::span(&root, 1), name) : nullptr;
}

namespace {

// The layout files of the tree at root, quoted: the one it lies in, else
// those below it.
std::string layoutsOf(const engine::Node* root) {
    for (const engine::Node* up = root; up; up = up->getParent())
        if (const std::string* file = up->getLayoutFile()) return "'" + *file + "'";
    std::vector<std::string> files;
    std::vector<const engine::Node*> pending{root};
    while (!pending.empty()) {
        const engine::Node* node = pending.back();
        pending.pop_back();
        if (const std::string* file = node->getLayoutFile()) {
            if (std::find(files.begin(), files.end(), *file) == files.end()) files.push_back(*file);
            continue;
        }
        for (const engine::Node* child : node->getChildren()) pending.push_back(child);
    }
    std::string names;
    for (const std::string& file : files) names += (names.empty() ? "'" : " or '") + file + "'";
    return names;
}

}  // namespace

void reportMissedLookup(const engine::Node* root, const std::string& name, bool wrongKind) {
    if (!root) return;
    const std::string layouts = layoutsOf(root);
    if (layouts.empty()) return;
    engine::AssetReport::missing("layout node '" + name + "' in " + layouts +
                                 (wrongKind ? " is not of the expected kind" : " not found"));
}

void reportMissingNode(const engine::Node* root, const std::string& name, bool wrongKind) {
    std::string under = root && !root->getName().empty() ? " under '" + root->getName() + "'" : "";
    engine::AssetReport::missing("layout node '" + name + "'" + under +
                                 (wrongKind ? " is not of the expected kind" : " not found"));
}

}  // namespace Utils
