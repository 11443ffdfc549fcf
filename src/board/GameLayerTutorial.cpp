// The tutorial: its steps start, show their dialog over the dimmed scene with
// the step's cells lit, let only those cells take a tap, and close.
#include <algorithm>
#include <cmath>
#include <optional>

#include "board/GameLayer.h"
#include "board/TutorialDimming.h"
#include "core/GlobalPropTables.h"
#include "core/TutorialData.h"
#include "core/TutorialScripts.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"
#include "ui/TutorialDialog.h"

namespace {

using TutorialDimming::raisedZOrder;
using TutorialDimming::topShare;
using TutorialDimming::bottomShare;

// Order among the root node's children: the dialog is drawn over siblings with a lower value.
constexpr int dialogZOrder = 100;

// A rectangle of a node's own space, in world coordinates.
engine::Rect worldBox(const engine::Node* node, const engine::Vec2& origin, const engine::Size& size) {
    // Two opposite corners are converted, then sorted with min and abs, so the size stays positive
    // even under a node that is mirrored. The box is exact for nodes that are moved or scaled; a
    // node turned by an odd angle would need all four corners.
    const engine::Vec2 a = node->convertToWorldSpace(origin);
    const engine::Vec2 b = node->convertToWorldSpace({origin.x + size.width, origin.y + size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

// Sets up the countdown that the other tutorial methods read. The current step is the size of the
// step list minus tutorialStepsLeft: with 3 steps, a count of 3 means index 0 and a count of 1
// means index 2. A level without steps, or one the player's tutorial level has already reached,
// leaves the count untouched.
void GameLayer::startTutorial() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (steps == Global::tutorialData.end() || UserZindo::inst()->getTutorialLevel() >= progress.levelId) return;
    // Stays on until a step that offers a prop turns it off in pickTutorialCells.
    props.propsCharged = true;
    // The turn driver shows step 0 once the board has settled from the start's behaviours.
    turn.tutorialStepsLeft = static_cast<int>(steps->second.size());
}

// Lights the current step's cells and hangs its dialog over the scene. The count does not drop
// here unless the dialog cannot be made; otherwise the step ends through endReadTutorialStep or
// closeTutorialStep.
void GameLayer::showTutorialStep() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (steps == Global::tutorialData.end() || turn.tutorialStepsLeft <= 0) return;
    const int index = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    // Negative when the count exceeds this level's list. The upper end needs no test, because a
    // count above 0 keeps the index below the size.
    if (index < 0) return;
    const TutorialData& step = steps->second[static_cast<std::size_t>(index)];
    // Must come before arrangeTutorialDialog, which reads the highlighted cells and the finger
    // cell to place the dialog around them.
    highlightSelectableNodes(progress.levelId);
    std::function<void()> onClosed;
    // A flagged step is one to read, so closing its dialog ends it. Without the flag the callback
    // stays empty and the step waits for the player's move, unless releaseStuckTutorialStep offers
    // a close later.
    if (step.flag) onClosed = [this] { endReadTutorialStep(); };
    auto* dialog = TutorialDialog::create(LanguageSetting::Translate(step.textKey),
                                          engine::Director::getInstance()->getVisibleSize(), step.position,
                                          std::move(onClosed));
    if (!dialog) {
        // A missing panel must not hold the level: the step counts as seen.
        --turn.tutorialStepsLeft;
        clearSelectableHighlights();
        return;
    }
    // The name is what ties the dialog to the rest: update shows no further step while a child of
    // the root carries it, and the release and close methods look the dialog up by it.
    scene.rootNode->addChild(dialog, dialogZOrder, tutorialDialogName);
    arrangeTutorialDialog(*dialog, step);
}

// Ends a step that was closed from its dialog. The highlights are dropped along with the count, so
// the cells of this step do not carry over into the next one.
void GameLayer::endReadTutorialStep() {
    --turn.tutorialStepsLeft;
    clearSelectableHighlights();
}

bool GameLayer::tutorialRunning() const { return turn.tutorialStepsLeft > 0; }

// Finds the script of the step now showing. Null is a normal answer, when no tutorial runs or the
// level has no steps, so callers must test for it.
const TutorialScript* GameLayer::tutorialScript() const {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (turn.tutorialStepsLeft <= 0 || steps == Global::tutorialData.end()) return nullptr;
    return findTutorialScript(progress.levelId, static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft);
}

// Keeps a step that waits for a move from blocking the level: if none of its lit cells can end it,
// its dialog gets a way to close. Flagged steps and dialogs that already have a close button are
// left alone, so repeated calls do no harm.
void GameLayer::releaseStuckTutorialStep() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (turn.tutorialStepsLeft <= 0 || steps == Global::tutorialData.end()) return;
    const int index = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    if (index < 0 || steps->second[static_cast<std::size_t>(index)].flag) return;
    auto* dialog = dynamic_cast<TutorialDialog*>(scene.rootNode->getChildByName(tutorialDialogName));
    if (!dialog || dialog->hasCloseButton()) return;
    // With a free prop the step also ends on its use, which any cell on the board takes.
    const TutorialScript* script = tutorialScript();
    const bool propStep = script && script->prop;
    // The cells are tried by the tap's own rule: a group whose every member
    // would survive its hit refuses the tap, so it cannot end the step either.
    for (int cell : search.selectableHighlights) {
        // One cell that can end the step is enough to leave it as it is. With no cells lit the
        // loop does nothing and the close is offered.
        const StarType type = grids.board[cell]->getStarType();
        if ((propStep && type != StarType::Empty && type != StarType::None) || tapCountsAt(cell)) return;
    }
    // A negative value means no step has been released yet; the first release is kept and later
    // ones do not overwrite it.
    if (turn.tutorialStepReleased < 0) turn.tutorialStepReleased = index;
    // The same ending as a flagged step, so the count drops once and the highlights go with it.
    dialog->offerClose([this] { endReadTutorialStep(); });
}

// Ends a step from outside its dialog. Removing the dialog matters as much as the count, since
// update will not show the next step while the dialog is still found by name. The highlights are
// not touched here, unlike in endReadTutorialStep.
void GameLayer::closeTutorialStep() {
    if (turn.tutorialStepsLeft <= 0) return;
    if (engine::Node* dialog = Utils::find(this, tutorialDialogName)) dialog->removeFromParent();
    --turn.tutorialStepsLeft;
}

// With the count at exactly 0 there is no restriction. During a step a cell must be in the
// highlighted set, so an empty set refuses every tap.
bool GameLayer::tutorialAllows(int index) const {
    return turn.tutorialStepsLeft == 0 || search.selectableHighlights.contains(index);
}

// Turns the step's script into highlighted cells, an offered prop, a pointing finger and a raised
// panel. The cells come first because the finger may choose its target among them. Cells are added
// to the set without emptying it, so it should hold nothing from an earlier step on entry.
void GameLayer::pickTutorialCells(int level) {
    const auto steps = Global::tutorialData.find(level);
    if (steps == Global::tutorialData.end()) return;
    const int step = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    const TutorialScript* script = findTutorialScript(level, step);
    if (!script) return;

    using Kind = TutorialPick::Kind;
    using Filter = TutorialPick::Filter;
    // Reads the cell before add has tested the bounds, so the rows and columns of an Area pick
    // must lie on the board.
    const auto passes = [&](const TutorialPick& pick, int row, int col) {
        const StarSprite* cell = grids.board(row, col);
        switch (pick.filter) {
            case Filter::Any: return true;
            case Filter::NotNone: return cell->getStarType() != StarType::None;
            case Filter::Selectable: return cell->getIsSelectable();
            case Filter::Normal: return cell->getStarType() == StarType::Normal;
            case Filter::NormalAboveThreshold1:
                return cell->getStarType() == StarType::Normal && cell->getExplodeThreshold() > 1;
            case Filter::Caged: return grids.overlay(row, col)->getStarType() == StarType::Cage;
            case Filter::NotCaged: return grids.overlay(row, col)->getStarType() != StarType::Cage;
            case Filter::OfTypes:
                return std::find(pick.types.begin(), pick.types.end(), cell->getStarType()) != pick.types.end();
            case Filter::OfColour: return cell->getColorIndex() == pick.colour;
        }
        return false;
    };
    // Drops places off the board and stores the rest as a flat index, row * 9 + col: row 4, column
    // 3 becomes 39. Plus picks rely on the bounds test: around row 0, column 0 just 0, 9 and 1
    // remain.
    const auto add = [&](int row, int col) {
        if (grids.board.contains(row, col)) search.selectableHighlights.insert(row * 9 + col);
    };
    for (const TutorialPick& pick : script->picks) {
        switch (pick.kind) {
            case Kind::Area:
                // Both ends are included: rows 2 to 3 with columns 0 to 1 give 18, 19, 27 and 28.
                for (int row = pick.rowLo; row <= pick.rowHi; ++row) {
                    for (int col = pick.colLo; col <= pick.colHi; ++col) {
                        if (passes(pick, row, col)) add(row, col);
                    }
                }
                break;
            case Kind::Group: {
                StarSprite* start = grids.board(pick.rowLo, pick.colLo);
                // The search works in shared state, so a neighbourhood found earlier for another
                // purpose must not be relied on after this pick.
                resetSearch(start);
                getNeighbors(start, start, false);
                search.selectableHighlights.insertAll(search.neighbors.keys());
                break;
            }
            case Kind::Plus:
                for (const auto& [dr, dc] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    add(pick.rowLo + dr, pick.colLo + dc);
                }
                break;
            case Kind::Clouds: {
                const Grid2D<int> clouds = levelManager->getHasCloud();
                for (int index = 0; index < clouds.size(); ++index) {
                    if (clouds[index]) search.selectableHighlights.insert(index);
                }
                break;
            }
        }
    }

    if (script->prop) {
        search.selectableProps.insert(*script->prop);
        props.propsCharged = false;
    }

    // -1 stands for no finger; arrangeTutorialDialog then aims the tail at something else.
    turn.tutorialFingerCell = -1;
    if (script->finger != TutorialScript::Finger::None) {
        const StarSprite* target = nullptr;
        if (script->finger == TutorialScript::Finger::OnCell) {
            target = grids.board(script->fingerRow, script->fingerCol);
        } else if (script->finger == TutorialScript::Finger::OnTappable) {
            for (int index : search.selectableHighlights) {
                // Keeps the first lit cell whose tap counts. If none does, target stays null and
                // no finger is shown.
                if (!target && tapCountsAt(index)) target = grids.board[index];
            }
        } else if (!search.selectableHighlights.empty()) {
            target = grids.board[*search.selectableHighlights.begin()];
        }
        if (target) {
            turn.tutorialFingerCell = indexOf(target);
            const engine::Vec2 to = positionOfItem(target->getRow(), target->getCol());
            engine::Vec2 from = to;
            // With a prop the finger travels from the prop's button to the cell; otherwise both
            // ends are the same point. Adding the two positions presumes the button hangs directly
            // in an unscaled bottom panel.
            if (script->prop) {
                engine::Node* bottom = bottomPanel();
                engine::Node* button = bottom ? Utils::require(bottom, Global::PropNamePrefix.at(*script->prop) + "Node")
                                              : nullptr;
                if (button) from = button->getPosition() + bottom->getPosition();
            }
            AnimationManager::runTutorialFingerAnimation(from, to, scene.effectNode);
        }
    }

    // The step's panel comes above the dimming; the clear puts it back behind the top board.
    switch (script->panel) {
        case TutorialScript::Panel::GoalEffect:
            if (engine::Node* goalRoot = requireLayoutNode("goalRoot")) goalRoot->setLocalZOrder(raisedZOrder);
            swingPanel("goalRoot", {AnimationManager::leafSpawner1, AnimationManager::leafSpawner2});
            break;
        case TutorialScript::Panel::ConditionEffect:
            if (engine::Node* conditionRoot = requireLayoutNode("conditionRoot")) conditionRoot->setLocalZOrder(raisedZOrder);
            swingPanel("conditionRoot", {AnimationManager::leafSpawner3});
            break;
        // Raised without the swing; arrangeTutorialDialog aims at the goal panel in both cases.
        case TutorialScript::Panel::GoalRaised:
            if (engine::Node* goalRoot = Utils::require(scene.rootNode, "goalRoot"))
                goalRoot->setLocalZOrder(raisedZOrder);
            break;
        case TutorialScript::Panel::None:
            break;
    }
}

// Collects, in world coordinates, the boxes the dialog should leave uncovered and the point its
// tail aims at, then lets the dialog place itself. It needs the step's highlights and finger cell
// to be set already.
void GameLayer::arrangeTutorialDialog(TutorialDialog& dialog, const TutorialData& step) {
    struct Hanging {
        const char* root;
        const char* board;
    };
    const Hanging goal{"goalRoot", "goalBoard"}, condition{"conditionRoot", "conditionBoard"};
    std::vector<engine::Rect> keepClear;
    std::optional<engine::Rect> explained;
    const TutorialScript* script = tutorialScript();
    // Empty when the root or its board is missing, in which case the panel is neither kept clear
    // nor aimed at.
    const auto panelBox = [&](const Hanging& which) -> std::optional<engine::Rect> {
        engine::Node* root = layoutNode(which.root);
        engine::Node* board = root ? layoutNode(which.board, root) : nullptr;
        if (!board) return std::nullopt;
        return worldBox(board, engine::Vec2::ZERO, board->getContentSize());
    };
    for (const Hanging& which : {goal, condition}) {
        if (auto box = panelBox(which)) keepClear.push_back(*box);
    }
    // The top board (score, mascots, level, pause) and the props below the
    // board, where the dimming stops: a step that means them raises them.
    const float width = scene.winSize.width, height = scene.winSize.height;
    // The top box reaches down from the panel's origin and the bottom one up from its own, both
    // centred across the width. If the share were 0.2 and the height 1000, the top box would span
    // y from -200 to 0 in the panel's space.
    if (engine::Node* top = topPanel()) keepClear.push_back(worldBox(top, {-width / 2, -topShare * height}, {width, topShare * height}));
    if (engine::Node* bottom = bottomPanel()) keepClear.push_back(worldBox(bottom, {0 - width / 2, 0}, {width, bottomShare * height}));

    // Cells the step shows stay in sight; when it shows every bird, only the
    // blocks among them that it is about (level 5's rainbows), not plain birds.
    bool everyBird = true;
    for (int index = 0; index < grids.board.size(); ++index) {
        // One selectable cell left unlit is enough to make this false.
        if (grids.board[index]->getIsSelectable() && !search.selectableHighlights.contains(index)) everyBird = false;
    }
    const float half = StarSprite::getContentWidth(StarSprite::BoardWidth) / 2;
    engine::Vec2 middle;
    std::vector<engine::Vec2> shown;
    for (int index : search.selectableHighlights) {
        const StarSprite* cell = grids.board[index];
        if (everyBird && cell->getStarType() == StarType::Normal) continue;
        // Taken from the cell's place in the grid, not from the sprite's own position, so a sprite
        // that is moving does not shift the box.
        const engine::Vec2 at = cell->getParent()->convertToWorldSpace(positionOfItem(index / 9, index % 9));
        keepClear.push_back({at.x - half, at.y - half, 2 * half, 2 * half});
        // Blocks lit among all the birds are kept clear but do not draw the tail, and shown stays
        // empty so the step's position can still pick a panel below.
        if (everyBird) continue;
        shown.push_back(at);
        // Builds the mean as it goes. Dividing by the full set is right because no cell is skipped
        // once everyBird is false. Cells at x 100, 200 and 600 give 300, and the tail goes to the
        // one at 200.
        middle = middle + at * (1.0f / static_cast<float>(search.selectableHighlights.size()));
    }

    // What the tail points at: the panel the step names (by its effect, or by
    // its place when it shows no cells of its own), else its finger's cell,
    // else the shown cell nearest the middle of them.
    const TutorialScript::Panel panel = script ? script->panel : TutorialScript::Panel::None;
    if (panel == TutorialScript::Panel::GoalEffect || panel == TutorialScript::Panel::GoalRaised) {
        explained = panelBox(goal);
    } else if (panel == TutorialScript::Panel::ConditionEffect) {
        explained = panelBox(condition);
    } else if (shown.empty() && step.position == Global::tutorialGoalPos) {
        explained = panelBox(goal);
    } else if (shown.empty() && step.position == Global::tutorialConditionPos) {
        explained = panelBox(condition);
    }
    std::optional<engine::Vec2> target;
    // If the chosen panel's board was missing, explained is empty and the finger or the shown
    // cells take over.
    if (explained) {
        target = engine::Vec2{explained->getMidX(), explained->getMidY()};
    } else if (turn.tutorialFingerCell >= 0) {
        const StarSprite* cell = grids.board[turn.tutorialFingerCell];
        target = cell->getParent()->convertToWorldSpace(
            positionOfItem(turn.tutorialFingerCell / 9, turn.tutorialFingerCell % 9));
    } else if (!shown.empty()) {
        // Picks a real cell, since the mean itself may fall in a gap between them.
        target = *std::min_element(shown.begin(), shown.end(), [&](const engine::Vec2& a, const engine::Vec2& b) {
            return a.distance(middle) < b.distance(middle);
        });
    }
    dialog.arrange(std::move(keepClear), target);
}
