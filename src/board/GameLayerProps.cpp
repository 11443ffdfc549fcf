// Choosing a prop on the bottom panel, aiming it on the board and drawing its
// preview; the touch handlers ask here first.
#include <vector>

#include "board/BoardZOrder.h"
#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

namespace {

constexpr float restingScale = 0.65f;
constexpr float pulseScale = 0.975f;
// One pulse takes four of these steps (grow, hold, shrink, wait), so it lasts 1.2 seconds, the
// same as the pause between two shakes of the plate.
constexpr float pulseStep = 0.3f;
constexpr float shakeInterval = 1.2f;
constexpr float shakeDistance = 4;
constexpr int shakeMoves = 4;

// The target kind highlightSelectableNodes marks for each prop; 0 (no mode) for an item that aims at nothing.
int targetMode(PropType prop) {
    using Mode = GameLayer::PropTargetMode;
    switch (prop) {
        case PropType::BombOne: return toInt(Mode::Hammer);
        case PropType::BombCol: return toInt(Mode::Windmill);
        case PropType::BombColor: return toInt(Mode::Lightning);
        case PropType::ColorBrush: return toInt(Mode::Brush);
        case PropType::Refresh: return toInt(Mode::Refresh);
        // highlightSelectableNodes would take this 0 as a board with nothing raised, and aimableBy
        // answers false for it.
        default: return 0;
    }
}

// Layout names are the prop's prefix with a suffix: \"Node\" for the whole part, \"Button\" for
// the piece that pulses.
engine::Node* propNode(engine::Node* root, PropType prop, const std::string& suffix) {
    return Utils::find(root, Global::PropNamePrefix.at(prop) + suffix);
}

engine::Node* plateOf(engine::Node* root, PropType prop) {
    engine::Node* node = propNode(root, prop, "Node");
    return node ? Utils::find(node, "itemBoard") : nullptr;
}

// A panel part's touch area: its size, centred on its place in the panel,
// in touch (world) coordinates.
engine::Rect areaAround(const engine::Node* panel, const engine::Vec2& place, const engine::Size& size) {
    const engine::Vec2 centre = panel->convertToWorldSpace(place);
    return {{centre.x - size.width / 2, centre.y - size.height / 2}, size};
}

// A bottom-panel part's touch area: its item board's size around the part;
// empty when the layout lacks either.
engine::Rect plateArea(engine::Node* bottom, const std::string& name) {
    engine::Node* node = bottom ? Utils::find(bottom, name) : nullptr;
    engine::Node* plate = node ? Utils::find(node, "itemBoard") : nullptr;
    if (!plate) return {};
    // The node's position is converted through the bottom panel, so the part has to be a direct
    // child of it for the area to fit. The plate gives its size alone; its shaking does not move
    // the touch area.
    return areaAround(bottom, node->getPosition(), plate->getContentSize());
}

}  // namespace

engine::Rect GameLayer::getTargetRect(const std::string& name) const {
    return plateArea(Utils::find(scene.rootNode, "bottomPanel"), name);
}

// Returns the PropType as an int, with 0 for no prop; propTouchBegan relies on that 0 to tell a
// touch on the board from one on a button. Where areas overlap, the first prop in the map's order
// wins.
int GameLayer::getPropSelected(const engine::Vec2& point) const {
    // Before play starts the panel does not answer, nor while cells change colour.
    if (effects.recolourAnims > 0 || turn.gameState == GameState::Intro) return 0;
    engine::Node* bottom = Utils::find(scene.rootNode, "bottomPanel");
    for (const auto& [prop, prefix] : Global::PropNamePrefix) {
        // While tutorial steps remain, only the props the current highlighting names can be
        // chosen.
        if (turn.tutorialStepsLeft > 0 && !search.selectableProps.contains(prop)) continue;
        // A button missing from the layout has an empty area and takes no touch.
        const engine::Rect area = plateArea(bottom, prefix + "Node");
        if (area.size.width > 0 && area.containsPoint(point)) return static_cast<int>(prop);
    }
    return 0;
}

// Answers true for a touch on either hanging board, even one that is still swinging, so that
// propTouchBegan ends there and a held prop is neither aimed nor dropped.
bool GameLayer::swingBoardSelected(const engine::Vec2& point) {
    engine::Node* top = Utils::find(scene.rootNode, "topPanel");
    if (!top) return false;
    struct Board {
        const char* root;
        const char* board;
        std::vector<std::string> spawners;
    };
    // Asked on every touch: the table is made once.
    static const Board boards[] = {
        {"conditionRoot", "conditionBoard", {AnimationManager::leafSpawner3}},
        {"goalRoot", "goalBoard", {AnimationManager::leafSpawner1, AnimationManager::leafSpawner2}}};
    for (const Board& entry : boards) {
        engine::Node* root = Utils::find(top, entry.root);
        engine::Node* board = root ? Utils::find(root, entry.board) : nullptr;
        if (!board) continue;
        // The board hangs below the root, the point its ropes are tied to.
        const engine::Vec2 centre = root->getPosition() + board->getPosition();
        if (!areaAround(top, centre, board->getContentSize()).containsPoint(point)) continue;
        // swingPanel leaves a board that is still swinging alone.
        swingPanel(entry.root, entry.spawners);
        return true;
    }
    return false;
}

namespace {

// Undoes what pickUp started. The endless actions must be stopped before the button scales back,
// or the pulse would go on working against the new scale.
void putDown(GameLayer& layer, PropType prop, bool clearHighlights) {
    if (engine::Node* plate = plateOf(layer.scene.rootNode, prop)) {
        plate->stopAllActions();
        // A shake can be cut off halfway, so the plate is set back to its resting place by hand.
        plate->setPosition(engine::Vec2::ZERO);
    }
    if (engine::Node* button = propNode(layer.scene.rootNode, prop, "Button")) {
        button->stopAllActions();
        button->runAction(engine::ScaleTo::create(pulseStep, restingScale));
    }
    // propTouchEnded passes false: if the prop is used, useProp clears the highlights itself, and
    // outside a tutorial a lost target has already cleared them.
    if (clearHighlights) layer.clearSelectableHighlights();
}

void pickUp(GameLayer& layer, PropType prop) {
    if (engine::Node* button = propNode(layer.scene.rootNode, prop, "Button")) {
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(pulseStep, pulseScale), engine::DelayTime::create(pulseStep),
            engine::ScaleTo::create(pulseStep, restingScale), engine::DelayTime::create(pulseStep))));
    }
    if (engine::Node* plate = plateOf(layer.scene.rootNode, prop)) {
        plate->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(shakeInterval), AnimationManager::shakeAction(shakeDistance, shakeMoves))));
    }
    // During a tutorial the step's own highlighting stays; lighting the cells for this prop would
    // replace the cells the step allows.
    if (layer.turn.tutorialStepsLeft <= 0) layer.highlightSelectableNodes(targetMode(prop));
}

}  // namespace

// A prop takes two touches. The first, on its button, selects it, and the release arms it. The
// second, on the board, previews the area, and its release uses the prop. False is returned when
// no prop is held or chosen and no hanging board was hit, which leaves the touch to others.
bool GameLayer::propTouchBegan(const engine::Vec2& point) {
    if (swingBoardSelected(point)) return true;
    const int chosen = getPropSelected(point);
    const int held = props.propSelected;
    if (chosen == 0 && held == 0) return false;

    // Touching the held prop's button again puts it back unused. With propSelected at 0 the
    // release that follows has nothing to arm.
    if (chosen == held) {
        putDown(*this, static_cast<PropType>(held), turn.tutorialStepsLeft <= 0);
        props.propSelected = 0;
        props.propArmed = false;
    } else if (chosen != 0) {
        // The old prop's cells must be cleared before pickUp marks new ones, because
        // highlightSelectableNodes empties the set that names them.
        if (held != 0) putDown(*this, static_cast<PropType>(held), true);
        props.propSelected = chosen;
        props.propArmed = false;
    } else {
        props.propArmed = true;
        StarSprite* cell = starAtPoint(point, false);
        // A cell that is not highlighted counts as no target, so a touch beside the allowed cells
        // takes the same path as one outside the board.
        turn.targetStar = cell && search.selectableHighlights.contains(indexOf(cell)) ? cell : nullptr;
        onStarsSelectedByProp();
    }

    if (props.propSelected != 0) {
        const auto prop = static_cast<PropType>(props.propSelected);
        // Checked before pickUp, so a prop with none left opens the purchase dialog and neither
        // pulses nor dims the board. ingamePurchase has to come before propSelected is reset,
        // since generatePropBlock reads it for the picture.
        if (props.itemCounts[prop] <= 0) {
            ingamePurchase(prop);
            props.propSelected = 0;
            props.propArmed = false;
        } else if (!props.propArmed) {
            pickUp(*this, prop);
        }
    }
    return true;
}

void GameLayer::propTouchMoved(const engine::Vec2& point) {
    // Dragging during the first touch, before the release has armed the prop, does not aim.
    if (!props.propArmed || props.propSelected == 0) return;
    StarSprite* cell = starAtPoint(point, false);
    turn.targetStar = cell && search.selectableHighlights.contains(indexOf(cell)) ? cell : nullptr;
    onStarsSelectedByProp();
}

void GameLayer::onStarsSelectedByProp() {
    if (!turn.targetStar) {
        if (!props.previewStars.empty()) removeStarsActions();
        // Outside a tutorial this also empties selectableHighlights, the set that both touch
        // handlers check. Once the finger leaves the allowed cells, sliding back finds no target
        // again, and the prop must be picked up anew.
        if (turn.tutorialStepsLeft <= 0) clearSelectableHighlights();
        props.previewStar = nullptr;
        return;
    }
    const auto prop = static_cast<PropType>(props.propSelected);
    bool redraw = false;
    // Redraws the preview only when the area changes, so the wobble does not restart with each
    // small move. Refresh takes the whole board whatever the target. For BombCol, moving from row
    // 2 to row 5 in col 4 keeps the preview; moving to col 5 draws a new one.
    switch (prop) {
        case PropType::Refresh: redraw = props.previewStars.empty(); break;
        case PropType::BombOne:
        case PropType::ColorBrush: redraw = turn.targetStar != props.previewStar; break;
        case PropType::BombCol:
            redraw = !props.previewStar || props.previewStar->getCol() != turn.targetStar->getCol();
            break;
        case PropType::BombColor:
            redraw = !props.previewStar || props.previewStar->getColorIndex() != turn.targetStar->getColorIndex();
            break;
        default: break;
    }
    if (redraw) {
        removeStarsActions();
        highlightPropAOE(prop);
    }
    // Updated even without a redraw, so that the next move is compared with the latest target.
    props.previewStar = turn.targetStar;
}

bool GameLayer::aimableBy(PropType prop, int index) const {
    const int mode = targetMode(prop);
    return mode != 0 && aimable(static_cast<PropTargetMode>(mode), index);
}

// Works out which cells a prop would hit, changing nothing. Each case applies its own filter, so
// the area may leave out the target itself. A null target or a prop without an area gives an empty
// list.
std::vector<StarSprite*> GameLayer::propArea(PropType prop, const StarSprite* target) const {
    std::vector<StarSprite*> chosen;
    if (!target) return chosen;
    const std::vector<bool> generatable = levelManager->getIsColorGeneratable();
    // The range check comes before the lookup because the colour is the index into the table; a
    // colour without an entry there is left alone.
    const auto recolourable = [&](const StarSprite* cell) {
        const int colour = cell->getColorIndex();
        return colour >= 0 && colour < static_cast<int>(generatable.size()) && colour != ColorIndex::Rainbow &&
               cell->getStarType() != StarType::Hatchery && generatable[static_cast<std::size_t>(colour)];
    };
    const auto breakable = [](const StarSprite* cell) { return cell->getExplodeThreshold() < 2; };
    const int row = target->getRow();
    const int col = target->getCol();
    switch (prop) {
        case PropType::Refresh:
            for (int index = 0; index < grids.board.size(); ++index)
                if (recolourable(grids.board[index])) chosen.push_back(grids.board[index]);
            break;
        case PropType::BombOne:
            // The target came in as a const pointer, so the one to hand out is fetched from the
            // board again.
            if (breakable(target)) chosen.push_back(grids.board(row, col));
            break;
        case PropType::BombCol:
            // The target's row plays no part: the whole column is tested, and cells that are
            // spent, not selectable or have a threshold of 2 or more are left out.
            for (int r = 0; r < grids.board.getHeight(); ++r) {
                StarSprite* cell = grids.board(r, col);
                if (cell->getHitPoints() > 0 && cell->getIsSelectable() && breakable(cell)) chosen.push_back(cell);
            }
            break;
        case PropType::ColorBrush:
            // The three-by-three block around the target, the target included. At row 0, col 0 the
            // loops run from -1 to 1 and the bounds check leaves four cells.
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    if (grids.board.contains(r, c) && recolourable(grids.board(r, c)))
                        chosen.push_back(grids.board(r, c));
            break;
        case PropType::BombColor:
            for (int index = 0; index < grids.board.size(); ++index) {
                StarSprite* cell = grids.board[index];
                // Matches by colour over the whole board; unlike the column case it does not ask
                // whether a cell is selectable.
                if (cell->getColorIndex() == target->getColorIndex() && cell->getHitPoints() > 0 &&
                    cell->getExplodeThreshold() <= 1)
                    chosen.push_back(cell);
            }
            break;
        default: break;
    }
    return chosen;
}

// Adds to previewStars without emptying it, so onStarsSelectedByProp calls removeStarsActions
// first. useProp later acts on this same list, which keeps the preview and the effect in
// agreement.
void GameLayer::highlightPropAOE(PropType prop) {
    if (!turn.targetStar) return;
    const std::vector<StarSprite*> chosen = propArea(prop, turn.targetStar);
    // The cells hit are framed, so they stand out from the other pulsing
    // candidates. A cell under a cloud does not wobble out of it, and the
    // lightning, which picks by colour, does not frame it: that would tell its colour.
    for (StarSprite* cell : chosen) {
        // Added before the cloud is looked at: a clouded cell goes without the wobble but is still
        // hit.
        props.previewStars.push_back(cell);
        const bool clouded = underCloud(indexOf(cell));
        if (!(clouded && prop == PropType::BombColor)) {
            AnimationManager::markPropTarget(scene.boardNode, positionOfItem(cell->getRow(), cell->getCol()),
                                             BoardZOrder::propTarget);
        }
        if (clouded) continue;
        engine::Action* wobble = AnimationManager::highlightStarAffectedByProp();
        cell->runAction(wobble);
        props.previewActions.emplace_back(wobble);
    }
}

bool GameLayer::propTouchEnded() {
    if (props.propSelected == 0) return false;
    // This is the release of the touch that chose the prop. It arms the prop and leaves the aiming
    // to the next touch.
    if (!props.propArmed) {
        props.propArmed = true;
        return true;
    }
    const auto prop = static_cast<PropType>(props.propSelected);
    props.propArmed = false;
    putDown(*this, prop, false);
    // No previewed cells means no use and no charge. The target and preview fields are reset after
    // this call because useProp still reads targetStar.
    if (!props.previewStars.empty()) useProp(prop);
    props.propSelected = 0;
    turn.targetStar = nullptr;
    props.previewStar = nullptr;
    return true;
}
