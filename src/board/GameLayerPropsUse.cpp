// A prop's use: its charge to the profile or to the free tutorial prop, its
// effect on the board, and buying more in the level.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "core/Market.h"
#include "core/TutorialScripts.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"
#include "ui/IngamePurchaseDialog.h"

namespace {

constexpr float refreshWaveDelay = 0.08f;
constexpr float floatItemRise = 20;
constexpr int purchaseDialogZOrder = 100;

// The prop a tutorial level hands out for free, if it has one.
std::optional<PropType> freePropOfLevel(int level) {
    // Looks at steps 0 to 9 and takes the first script that hands out a prop; a step without a
    // script does not end the search.
    for (int step = 0; step < 10; ++step) {
        if (const TutorialScript* script = findTutorialScript(level, step); script && script->prop) return script->prop;
    }
    return std::nullopt;
}

void showCount(engine::Node* root, PropType prop, int count) {
    if (auto* label = Utils::find<engine::Label>(root, Global::PropNamePrefix.at(prop) + "Number"))
        label->setString(std::to_string(count));
}

}  // namespace

// Raises the level's own count and leaves the profile alone. tutorialPropGiven keeps a second call
// from handing out another, and propsCharged is switched off until the gift has been used.
void GameLayer::giveTutorialProp() {
    const std::optional<PropType> prop = freePropOfLevel(progress.levelId);
    if (!prop || props.tutorialPropGiven) return;
    props.tutorialPropGiven = true;
    ++props.itemCounts[*prop];
    props.tutorialPropPending = static_cast<int>(*prop);
    props.propsCharged = false;
    showCount(scene.rootNode, *prop, props.itemCounts[*prop]);
    engine::Node* bottom = Utils::find(scene.rootNode, "bottomPanel");
    engine::Node* node = bottom ? Utils::find(bottom, Global::PropNamePrefix.at(*prop) + "Node") : nullptr;
    if (node) {
        AnimationManager::makeFloatItem(bottom, Global::PropImageMap.at(*prop),
                                        node->getPosition() + engine::Vec2{0, floatItemRise});
    }
}

void GameLayer::consumeTutorialProp(PropType prop) {
    const std::optional<PropType> free = freePropOfLevel(progress.levelId);
    if (!free) return;
    // Using the free prop switches charging on for what follows; using a different one first
    // leaves it off and the gift still pending.
    props.propsCharged = prop == *free;
    if (prop == *free) props.tutorialPropPending = 0;
}

// Pays first, then acts on the previewed cells. With a free BombOne pending, the first BombOne
// skips the profile and sets pending to 0; the second finds charging on and nothing pending, so it
// is taken from the profile.
void GameLayer::useProp(PropType prop) {
    --props.itemCounts[prop];
    // The free prop is never taken from the profile, whatever the tutorial has
    // set meanwhile; while it waits unused, no other prop is charged either.
    if (props.propsCharged && props.tutorialPropPending != static_cast<int>(prop)) {
        UserZindo::inst()->removeItem(prop, 1, true);
    } else {
        consumeTutorialProp(prop);
    }
    // A prop used during a tutorial completes a step: its dialog goes, and charging is on from
    // here even if consumeTutorialProp had left it off.
    if (turn.tutorialStepsLeft > 0) {
        if (engine::Node* dialog = Utils::find(this, tutorialDialogName)) dialog->removeFromParent();
        --turn.tutorialStepsLeft;
        props.propsCharged = true;
    }
    // Done before any cell is recoloured or broken, so the highlighted cells are put back on the
    // board they were raised from.
    clearSelectableHighlights();
    MobClickCpp::use(Global::PropNameMap.at(prop), 1, Market::queryPropPrice(prop));
    showCount(scene.rootNode, prop, props.itemCounts[prop]);

    StarSprite* target = turn.targetStar;
    // A copy, because removeStarsActions ends the preview while the cells are still needed below.
    const std::vector<StarSprite*> cells = props.previewStars;
    const auto backInPlace = [this](StarSprite* cell) { cell->setPosition(positionOfItem(cell->getRow(), cell->getCol())); };

    if (prop == PropType::Refresh || prop == PropType::ColorBrush) {
        // Recolouring is no step: the end-of-step phases do not run again.
        removeStarsActions();
        const std::vector<int> rates = levelManager->getDroprates();
        const int colour = target ? target->getColorIndex() : ColorIndex::None;
        for (StarSprite* cell : cells) {
            // Counted once per cell, and the animation gets the counter's address. While it is
            // above 0, getPropSelected answers no touch on the prop buttons.
            ++effects.recolourAnims;
            // The wobble may have been stopped partway, so the cell is set back on its place
            // before the colour changes.
            backInPlace(cell);
            if (prop == PropType::ColorBrush) {
                AnimationManager::switchColor(cell, colour, scene.effectNode, &effects.recolourAnims);
            } else {
                // The refresh spreads out from the target by steps along rows and columns. A cell
                // 2 rows and 3 columns away has a distance of 5 and starts after 5 * 0.08 = 0.4
                // seconds.
                const int distance = target ? std::abs(cell->getRow() - target->getRow()) +
                                                  std::abs(cell->getCol() - target->getCol())
                                            : 0;
                AnimationManager::randomColor(cell, rates, refreshWaveDelay * static_cast<float>(distance),
                                              &effects.recolourAnims);
            }
        }
        SFX::sound(prop == PropType::ColorBrush ? SFX::SFX_brush : SFX::SFX_refresh);
        return;
    }

    // Hammer, windmill and lightning break each cell outright.
    std::vector<StarSprite*> broken;
    for (StarSprite* cell : cells) {
        // The damage equals the cell's remaining hit points. Cells for which applyDamageToStar
        // returns false are not removed below.
        if (applyDamageToStar(cell, cell->getHitPoints())) broken.push_back(cell);
    }
    removeStarsActions();
    // Left before the step flags are set, so a prop that broke nothing does not start a step's
    // end.
    if (broken.empty()) return;
    turn.unglueScheduled = true;
    turn.stepResolved = false;
    // The blast's search state is the broken cells alone: one layer, no
    // group origins, so nothing of an earlier tap scores or leaves a bridge.
    resetSearch(broken.front());
    turn.tapOrigins.clear();
    search.originOf.clear();
    // resetSearch has just entered the first broken cell here as a group of its own, so this map
    // must be emptied after that call.
    search.neighborhoods.clear();

    if (prop == PropType::BombColor) {
        std::sort(broken.begin(), broken.end(),
                  [](const StarSprite* a, const StarSprite* b) { return indexOf(a) < indexOf(b); });
        // Counts the cells aimed at, not just the broken ones; the combo animation and text need
        // at least five.
        const int count = static_cast<int>(cells.size());
        search.comboCnt[0] = count;
        if (count > 4) {
            runChickenComboAnimation(count);
            AnimationManager::showComboText(scene.bannerNode, scene.boardCenter, count);
        }
        removeStarsOneByOne(broken.front(), broken);
        return;
    }

    CellMap<int> removal;
    // All broken cells get depth 0, in the removal map and in neighbors alike, so they form one
    // layer: six broken cells give comboCnt[0] = 6.
    for (StarSprite* cell : broken) removal[indexOf(cell)] = 0;
    for (int index : removal.keys()) search.neighbors[index] = 0;
    search.comboCnt[0] = static_cast<int>(broken.size());
    if (prop == PropType::BombOne) {
        removeStars(target, removal);
        return;
    }
    // The span covers all the cells aimed at, broken or not. Rows 1 to 7 put the centre at row 4
    // and give a scale of 7 / 9, about 0.78; a column of nine gives 1.
    int lowest = grids.board.getHeight();
    int highest = -1;
    for (StarSprite* cell : cells) {
        lowest = std::min(lowest, cell->getRow());
        highest = std::max(highest, cell->getRow());
    }
    // The origin has to be one of the cells being removed; if the target itself did not break, the
    // first broken cell stands in.
    StarSprite* origin = target && removal.contains(indexOf(target)) ? target : broken.front();
    removeStars(origin, removal);
    const int col = target ? target->getCol() : origin->getCol();
    const engine::Vec2 centre = (positionOfItem(lowest, col) + positionOfItem(highest, col)) * 0.5f;
    AnimationManager::explodeColumn(centre, static_cast<float>(highest - lowest + 1) / 9.0f, scene.effectNode);
    SFX::sound(SFX::SFX_wind);
}

// Builds the picture for the purchase dialog from props.propSelected, so it must be called while
// the prop is still selected. If the layout lacks the block, it is returned as loaded.
engine::Node* GameLayer::generatePropBlock() {
    engine::Node* blocks = engine::LayoutLoader::createNode("ItemBlocksLayer.csb");
    engine::Node* block = Utils::find(blocks, "item_odd_1");
    if (!block) return blocks;
    block->setVisible(true);
    const auto prop = static_cast<PropType>(props.propSelected);
    if (auto* picture = Utils::find<engine::ImageView>(block, "itemLabel"); picture && Global::PropImageMap.contains(prop))
        picture->loadTexture(Global::PropImageMap.at(prop));
    for (const char* hidden : {"itemNum", "itemTick", "itemCross"}) {
        if (engine::Node* node = Utils::find(block, hidden)) node->setVisible(false);
    }
    return blocks;
}

void GameLayer::ingamePurchase(PropType prop) {
    // Each way out has to set the state back to Playing: a purchase, a plain close and a dialog
    // that could not be made.
    turn.gameState = GameState::Paused;
    auto onBought = [this, prop] {
        // The count is read again from the profile, not increased here, so it holds whatever
        // amount was bought.
        props.itemCounts[prop] = UserZindo::inst()->countItem(prop);
        showCount(scene.rootNode, prop, props.itemCounts[prop]);
        turn.gameState = GameState::Playing;
    };
    auto onClosed = [this] { turn.gameState = GameState::Playing; };
    auto* dialog = IngamePurchaseDialog::create(generatePropBlock(), prop, onBought, onClosed);
    if (!dialog) {
        // Without its layout there is nothing to buy from; the level goes on.
        turn.gameState = GameState::Playing;
        return;
    }
    scene.rootNode->addChild(dialog, purchaseDialogZOrder);
}
