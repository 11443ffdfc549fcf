// The cells and prop buttons a tutorial step or an armed prop allows, lit
// above the dimming, and the clear that puts them back.
#include <algorithm>
#include <cmath>

#include "board/BoardZOrder.h"
#include "board/GameLayer.h"
#include "board/TutorialDimming.h"
#include "core/GlobalPropTables.h"
#include "core/Random.h"
#include "engine/Layer.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

using TutorialDimming::raisedZOrder;
using TutorialDimming::topShare;
using TutorialDimming::boardShare;
using TutorialDimming::bottomShare;

constexpr int dimmingZOrder = 40;
constexpr int panelZOrder = -10;
// Out of 255, so the strips cover what lies under them at about 70 per cent and the dimmed board
// can still be made out.
constexpr std::uint8_t dimmingAlpha = 180;

// Has to be asked before canGenerate in aimable, which uses the colour as an index into the
// level's colour table without a bounds check.
bool hasPlainColour(const StarSprite* cell) {
    const int colour = cell->getColorIndex();
    return colour != ColorIndex::None && colour != ColorIndex::Rainbow;
}

}  // namespace

// Decides for one cell whether the given mode may aim at it. A cell that is not selectable is
// refused in all modes, and a mode the switch does not know ends in false.
bool GameLayer::aimable(PropTargetMode mode, int index) const {
    const StarSprite* cell = grids.board[index];
    if (!cell->getIsSelectable()) return false;
    const auto canGenerate = [this](const StarSprite* c) -> bool {
        const std::vector<bool> generatable = levelManager->getIsColorGeneratable();
        return generatable[static_cast<std::size_t>(c->getColorIndex())];
    };
    switch (mode) {
        case PropTargetMode::Hammer:
        case PropTargetMode::Windmill: return cell->getExplodeThreshold() <= 1;
        case PropTargetMode::Lightning: return cell->getExplodeThreshold() <= 1 && hasPlainColour(cell);
        case PropTargetMode::Brush:  // a coloured diagonal neighbour shows the colour it would take
            if (!hasPlainColour(cell) || !canGenerate(cell)) return false;
            // In the corner at row 0, col 0 three of the four diagonals are off the board, so the
            // cell at (1, 1) alone decides.
            for (const auto& [dr, dc] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
                const int row = cell->getRow() + dr;
                const int col = cell->getCol() + dc;
                if (!grids.board.contains(row, col)) continue;
                const StarSprite* diagonal = grids.board(row, col);
                if (hasPlainColour(diagonal) && diagonal->getStarType() != StarType::Hatchery) return true;
            }
            return false;
        case PropTargetMode::Refresh: return hasPlainColour(cell) && canGenerate(cell);
    }
    return false;
}

// A negative mode is cast to PropTargetMode and tests the whole board; a positive one is passed on
// as a tutorial step. With 0 both sets stay empty, yet raiseHighlights still lays the dimming over
// everything.
void GameLayer::highlightSelectableNodes(int mode) {
    // This empties the sets without lowering the cells in them. Cells raised earlier have to go
    // through clearSelectableHighlights first, while the old set still names them, or they keep
    // their raised order and animation.
    search.selectableHighlights.clear();
    search.selectableProps.clear();
    if (mode < 0) {
        for (int index = 0; index < grids.board.size(); ++index) {
            if (aimable(static_cast<PropTargetMode>(mode), index)) search.selectableHighlights.insert(index);
        }
        // All five buttons are lit whichever prop is in hand, so the player can still see the
        // others and change over.
        search.selectableProps = {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::BombColor,
                                  PropType::ColorBrush};
    } else if (mode > 0) {
        pickTutorialCells(mode);
    }
    raiseHighlights();
}

// Moves the four layers of one position together, so that they keep their order among themselves
// when raised or put back. Glue and cloud sprites may be null; the cell and its overlay must
// exist.
void GameLayer::stackPosition(int index, int cellZ, int glueZ, int coverZ, int cloudZ) {
    grids.board[index]->setLocalZOrder(cellZ);
    if (engine::Sprite* glue = drawing.glueSprites[index]) glue->setLocalZOrder(glueZ);
    grids.overlay[index]->setLocalZOrder(coverZ);
    if (engine::Sprite* cloud = drawing.cloudSprites[index]) cloud->setLocalZOrder(cloudZ);
}

void GameLayer::raiseHighlights() {
    for (int index : search.selectableHighlights) {
        StarSprite* cell = grids.board[index];
        stackPosition(index, BoardZOrder::raisedCell, BoardZOrder::raisedGlue, BoardZOrder::raisedCover,
                      BoardZOrder::raisedCloud);
        cell->setAnimationState(AnimationState::Highlighted);
        // A pulse would lift the bird's crest out from under its cloud; the
        // cloud itself, raised out of the dimming, shows the position.
        if (underCloud(index)) continue;
        engine::Action* pulse = AnimationManager::highlightStar(cell, true);
        cell->setStarAnimation(pulse);
        cell->runAction(pulse);
    }
    engine::Node* bottom = requireLayoutNode("bottomPanel");
    for (PropType prop : search.selectableProps) {
        engine::Node* button = bottom ? requireLayoutNode(Global::PropNamePrefix.at(prop) + "Node", bottom) : nullptr;
        if (button) button->setLocalZOrder(raisedZOrder);
    }

    // A second call before a clear replaces the dimming instead of stacking it.
    for (engine::LayerColor* dim : scene.dimmingLayers) dim->removeFromParent();
    // The layers have just left their parents. Without this the vector would keep their pointers,
    // and the next clear would try to remove them again.
    scene.dimmingLayers.clear();
    const engine::Color4B black{0, 0, 0, dimmingAlpha};
    const float width = scene.winSize.width;
    const float height = scene.winSize.height;
    struct Dimming {
        engine::Node* parent;
        float share;
        engine::Vec2 position;
    };
    // Three strips share the height of the window. A panel's strip is centred on the panel's
    // origin: with a width of 720 it starts at -360. The board's strip starts at x 0, raised by
    // the height of the bottom strip so that the two do not overlap.
    const std::array<Dimming, 3> dimmings = {{
        {requireLayoutNode("topPanel"), topShare, {-width / 2, -topShare * height}},
        {scene.boardNode, boardShare, {0, bottomShare * height}},
        {bottom, bottomShare, {-width / 2, 0}},
    }};
    for (const Dimming& dimming : dimmings) {
        // A panel missing from the layout loses its own strip; the others are still drawn.
        if (!dimming.parent) continue;
        auto* layer = engine::LayerColor::create(black, width, dimming.share * height);
        layer->setPosition(dimming.position);
        // Z orders compare siblings, so the strip on the board needs a value from the board's own
        // scale, where the raised cells have theirs.
        dimming.parent->addChild(layer, dimming.parent == scene.boardNode ? BoardZOrder::dimming : dimmingZOrder);
        scene.dimmingLayers.push_back(layer);
    }
}

void GameLayer::clearSelectableHighlights() {
    for (int index : search.selectableHighlights) {
        StarSprite* cell = grids.board[index];
        cell->resetStarStates(positionOfItem(cell->getRow(), cell->getCol()), false);
        // The type is read now, not when the cell was raised, so a cell that has changed meanwhile
        // lands on the order of what it has become.
        stackPosition(index, cell->getStarType() == StarType::Grass ? BoardZOrder::grass : BoardZOrder::cell,
                      BoardZOrder::glue, BoardZOrder::cover, BoardZOrder::cloud);
    }
    // Every step clears, so the panels are the level's remembered nodes, not a search of the board.
    engine::Node* bottom = requireLayoutNode("bottomPanel");
    for (PropType prop : search.selectableProps) {
        engine::Node* button = bottom ? requireLayoutNode(Global::PropNamePrefix.at(prop) + "Node", bottom) : nullptr;
        if (button) button->setLocalZOrder(0);
    }
    // raiseHighlights does not move these two panels; they are set back here on each clear,
    // whether or not something raised them.
    for (const char* panel : {"goalRoot", "conditionRoot"}) {
        if (engine::Node* node = requireLayoutNode(panel)) node->setLocalZOrder(panelZOrder);
    }
    for (engine::LayerColor* dim : scene.dimmingLayers) dim->removeFromParent();
    scene.dimmingLayers.clear();
    // getChildByName hands back one node at a time, so the loop goes on until no finger of that
    // name is left.
    while (engine::Node* finger = scene.effectNode->getChildByName(AnimationManager::fingerName))
        finger->removeFromParent();
    // selectableProps is left as it is: during a tutorial getPropSelected still reads it to decide
    // which buttons answer.
    search.selectableHighlights.clear();
}
