#include "engine/NodeFind.h"

#include <vector>

#include "engine/AssetReport.h"

namespace Utils {

engine::Node* findNode(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    const std::vector<engine::Node*>& children = root->getChildren();
    for (engine::Node* child : children)
        if (child->getName() == name) return child;
    // Most nodes of a level are leaves: no call for them.
    for (engine::Node* child : children) {
        if (child->getChildren().empty()) continue;
        if (engine::Node* found = findNode(child, name)) return found;
    }
    return nullptr;
}

void reportMissingNode(const engine::Node* root, const std::string& name, bool wrongKind) {
    std::string under = root && !root->getName().empty() ? " under '" + root->getName() + "'" : "";
    engine::AssetReport::missing("layout node '" + name + "'" + under +
                                 (wrongKind ? " is not of the expected kind" : " not found"));
}

}  // namespace Utils
