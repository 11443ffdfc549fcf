#include "engine/NodeFind.h"

#include "engine/AssetReport.h"

namespace Utils {

engine::Node* findNode(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (engine::Node* direct = root->getChildByName(name)) return direct;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNode(child, name)) return found;
    return nullptr;
}

void reportMissingNode(const engine::Node* root, const std::string& name, bool wrongKind) {
    std::string under = root && !root->getName().empty() ? " under '" + root->getName() + "'" : "";
    engine::AssetReport::missing("layout node '" + name + "'" + under +
                                 (wrongKind ? " is not of the expected kind" : " not found"));
}

}  // namespace Utils
