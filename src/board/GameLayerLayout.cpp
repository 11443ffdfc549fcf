// Where things are in the level's scene: a cell's position on screen, the
// layout's named nodes and panels, and the frame sets the scene keeps.
#include "board/GameLayer.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

// Gives the centre of the cell, hence the added half width. With cells 80 wide and the origin at
// (0, 0), row 2, col 3 lies at x = 240 + 40 = 280 and y = 160 + 40 = 200.
engine::Vec2 GameLayer::positionOfItem(int row, int col) const {
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    return {scene.boardOriginX + w * static_cast<float>(col) + w / 2,
            scene.boardOriginY + w * static_cast<float>(row) + w / 2};
}

engine::Node* GameLayer::topPanel() const { return Utils::require(scene.rootNode, "topPanel"); }
engine::Node* GameLayer::bottomPanel() const { return Utils::require(scene.rootNode, "bottomPanel"); }

engine::Node* GameLayer::findLayoutNode(engine::Node* under, const std::string& name) {
    auto& cached = layoutNodeCache[{under, name}];
    if (cached) {
        // A remembered node counts only while it still hangs below `under`; one that has been
        // moved elsewhere is searched for again. A failed search is not remembered either, so an
        // absent name costs a search on each call.
        const engine::Node* node = cached.get();
        while (node && node != under) node = node->getParent();
        if (node) return cached.get();
    }
    cached = Utils::find(under, name);
    return cached.get();
}

const std::vector<engine::SpriteFrame*>& GameLayer::frameSet(const std::string& format,
                                                             const std::vector<int>& sequence) {
    // The format alone is the key: a later call with the same format gets the first call's frames,
    // whatever sequence it passes.
    auto known = frameSets.find(format);
    if (known == frameSets.end()) {
        const int count = static_cast<int>(sequence.size());
        known = frameSets.emplace(format, AnimationManager::createAnimationFrames(format, count, 0, sequence)).first;
    }
    return known->second;
}

// Reports a missing node but still returns null, so callers have to check.
engine::Node* GameLayer::requireLayoutNode(const std::string& name, engine::Node* under) {
    engine::Node* node = layoutNode(name, under);
    if (!node) Utils::reportMissingNode(under ? under : scene.rootNode, name, false);
    return node;
}

bool GameLayer::underCloud(int index) const {
    const engine::Sprite* cloud = drawing.cloudSprites[index];
    return cloud && cloud->isVisible();
}
