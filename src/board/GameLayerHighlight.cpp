#include <algorithm>
#include <cmath>
#include <optional>

#include "board/BoardZOrder.h"
#include "board/GameLayer.h"
#include "core/GlobalPropTables.h"
#include "core/Random.h"
#include "core/TutorialData.h"
#include "core/TutorialScripts.h"
#include "engine/Layer.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "ui/TutorialDialog.h"

namespace {

constexpr int raisedZOrder = 50;
constexpr int dimmingZOrder = 40;
constexpr int panelZOrder = -10;
constexpr std::uint8_t dimmingAlpha = 180;
// Parts of the screen height the three dimming layers cover: top panel, board, bottom panel.
// The top one reaches down past the goal and condition panels hanging under the top board.
constexpr float topShare = 0.26f;
constexpr float boardShare = 0.641f;
constexpr float bottomShare = 0.099f;

// A rectangle of a node's own space, in world coordinates.
engine::Rect worldBox(const engine::Node* node, const engine::Vec2& origin, const engine::Size& size) {
    const engine::Vec2 a = node->convertToWorldSpace(origin);
    const engine::Vec2 b = node->convertToWorldSpace({origin.x + size.width, origin.y + size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool hasPlainColour(const StarSprite* cell) {
    const int colour = cell->getColorIndex();
    return colour != ColorIndex::None && colour != ColorIndex::Rainbow;
}

}  // namespace

void GameLayer::highlightSelectableNodes(int mode) {
    search.selectableHighlights.clear();
    search.selectableProps.clear();
    if (mode < 0) {
        const std::vector<bool> generatable = levelManager->getIsColorGeneratable();
        const auto canGenerate = [&](const StarSprite* cell) {
            return generatable[static_cast<std::size_t>(cell->getColorIndex())];
        };
        for (int index = 0; index < grids.board.size(); ++index) {
            const StarSprite* cell = grids.board[index];
            if (!cell->getIsSelectable()) continue;
            bool target = false;
            switch (static_cast<PropTargetMode>(mode)) {
                case PropTargetMode::Hammer:
                case PropTargetMode::Windmill:
                    target = cell->getExplodeThreshold() <= 1;
                    break;
                case PropTargetMode::Lightning:
                    target = cell->getExplodeThreshold() <= 1 && hasPlainColour(cell);
                    break;
                case PropTargetMode::Brush:  // a coloured diagonal neighbour shows the colour it would take
                    if (hasPlainColour(cell) && canGenerate(cell)) {
                        const int row = cell->getRow();
                        const int col = cell->getCol();
                        for (const auto& [dr, dc] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
                            if (!grids.board.contains(row + dr, col + dc)) continue;
                            const StarSprite* diagonal = grids.board(row + dr, col + dc);
                            if (hasPlainColour(diagonal) && diagonal->getStarType() != StarType::Hatchery) {
                                target = true;
                            }
                        }
                    }
                    break;
                case PropTargetMode::Refresh:
                    target = hasPlainColour(cell) && canGenerate(cell);
                    break;
            }
            if (target) search.selectableHighlights.insert(index);
        }
        search.selectableProps = {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::BombColor,
                                  PropType::ColorBrush};
    } else if (mode > 0) {
        pickTutorialCells(mode);
    }
    raiseHighlights();
}

void GameLayer::pickTutorialCells(int level) {
    const auto steps = Global::tutorialData.find(level);
    if (steps == Global::tutorialData.end()) return;
    const int step = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    const TutorialScript* script = findTutorialScript(level, step);
    if (!script) return;

    using Kind = TutorialPick::Kind;
    using Filter = TutorialPick::Filter;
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
    const auto add = [&](int row, int col) {
        if (grids.board.contains(row, col)) search.selectableHighlights.insert(row * 9 + col);
    };
    for (const TutorialPick& pick : script->picks) {
        switch (pick.kind) {
            case Kind::Area:
                for (int row = pick.rowLo; row <= pick.rowHi; ++row) {
                    for (int col = pick.colLo; col <= pick.colHi; ++col) {
                        if (passes(pick, row, col)) add(row, col);
                    }
                }
                break;
            case Kind::Group: {
                StarSprite* start = grids.board(pick.rowLo, pick.colLo);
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

    turn.tutorialFingerCell = -1;
    if (script->finger != TutorialScript::Finger::None) {
        const StarSprite* target = nullptr;
        if (script->finger == TutorialScript::Finger::OnCell) {
            target = grids.board(script->fingerRow, script->fingerCol);
        } else if (script->finger == TutorialScript::Finger::OnTappable) {
            for (int index : search.selectableHighlights) {
                if (!target && tapStartsStep(index)) target = grids.board[index];
            }
        } else if (!search.selectableHighlights.empty()) {
            target = grids.board[*search.selectableHighlights.begin()];
        }
        if (target) {
            turn.tutorialFingerCell = indexOf(target);
            const engine::Vec2 to = positionOfItem(target->getRow(), target->getCol());
            engine::Vec2 from = to;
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
        case TutorialScript::Panel::GoalRaised:
            if (engine::Node* goalRoot = Utils::require(scene.rootNode, "goalRoot"))
                goalRoot->setLocalZOrder(raisedZOrder);
            break;
        case TutorialScript::Panel::None:
            break;
    }
}

void GameLayer::swingPanel(const std::string& panelName, const std::vector<std::string>& leafSpawners) {
    // Looked up once: every goal arrival swings a panel, and a search from the
    // root walks the whole board before it reaches the top panel.
    engine::Node* panel = requireLayoutNode(panelName);
    if (!panel || panel->getNumberOfRunningActions() > 0) return;
    const std::array<const std::string*, 3> spawnerNames = {&AnimationManager::leafSpawner1,
                                                            &AnimationManager::leafSpawner2,
                                                            &AnimationManager::leafSpawner3};
    for (const std::string& name : leafSpawners) {
        engine::Node* spawner = requireLayoutNode(name);
        for (std::size_t i = 0; i < spawnerNames.size(); ++i) {
            if (spawner && *spawnerNames[i] == name) {
                AnimationManager::explodeCurrentStar(engine::Vec2::ZERO, drawing.leafEmitters[i], spawner, 1);
            }
        }
    }
    AnimationManager::runSwingAnimation(panel, 147, 5, 0.02f, Utils::randBool(), true, 0);
    SFX::sound(SFX::SFX_board_swing);
}

engine::Node* GameLayer::requireLayoutNode(const std::string& name, engine::Node* under) {
    engine::Node* node = layoutNode(name, under);
    if (!node) Utils::reportMissingNode(under ? under : scene.rootNode, name, false);
    return node;
}

bool GameLayer::underCloud(int index) const {
    const engine::Sprite* cloud = drawing.cloudSprites[index];
    return cloud && cloud->isVisible();
}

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
    scene.dimmingLayers.clear();
    const engine::Color4B black{0, 0, 0, dimmingAlpha};
    const float width = scene.winSize.width;
    const float height = scene.winSize.height;
    struct Dimming {
        engine::Node* parent;
        float share;
        engine::Vec2 position;
    };
    const std::array<Dimming, 3> dimmings = {{
        {requireLayoutNode("topPanel"), topShare, {-width / 2, -topShare * height}},
        {scene.boardNode, boardShare, {0, bottomShare * height}},
        {bottom, bottomShare, {-width / 2, 0}},
    }};
    for (const Dimming& dimming : dimmings) {
        if (!dimming.parent) continue;
        auto* layer = engine::LayerColor::create(black, width, dimming.share * height);
        layer->setPosition(dimming.position);
        dimming.parent->addChild(layer, dimming.parent == scene.boardNode ? BoardZOrder::dimming : dimmingZOrder);
        scene.dimmingLayers.push_back(layer);
    }
}

void GameLayer::clearSelectableHighlights() {
    for (int index : search.selectableHighlights) {
        StarSprite* cell = grids.board[index];
        cell->resetStarStates(positionOfItem(cell->getRow(), cell->getCol()), false);
        stackPosition(index, cell->getStarType() == StarType::Grass ? BoardZOrder::grass : BoardZOrder::cell,
                      BoardZOrder::glue, BoardZOrder::cover, BoardZOrder::cloud);
    }
    // Every step clears, so the panels are the level's remembered nodes, not a search of the board.
    engine::Node* bottom = requireLayoutNode("bottomPanel");
    for (PropType prop : search.selectableProps) {
        engine::Node* button = bottom ? requireLayoutNode(Global::PropNamePrefix.at(prop) + "Node", bottom) : nullptr;
        if (button) button->setLocalZOrder(0);
    }
    for (const char* panel : {"goalRoot", "conditionRoot"}) {
        if (engine::Node* node = requireLayoutNode(panel)) node->setLocalZOrder(panelZOrder);
    }
    for (engine::LayerColor* dim : scene.dimmingLayers) dim->removeFromParent();
    scene.dimmingLayers.clear();
    while (engine::Node* finger = scene.effectNode->getChildByName(AnimationManager::fingerName))
        finger->removeFromParent();
    search.selectableHighlights.clear();
}

void GameLayer::arrangeTutorialDialog(TutorialDialog& dialog, const TutorialData& step) {
    struct Hanging {
        const char* root;
        const char* board;
    };
    const Hanging goal{"goalRoot", "goalBoard"}, condition{"conditionRoot", "conditionBoard"};
    std::vector<engine::Rect> keepClear;
    std::optional<engine::Rect> explained;
    const TutorialScript* script = tutorialScript();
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
    if (engine::Node* top = topPanel()) keepClear.push_back(worldBox(top, {-width / 2, -topShare * height}, {width, topShare * height}));
    if (engine::Node* bottom = bottomPanel()) keepClear.push_back(worldBox(bottom, {0 - width / 2, 0}, {width, bottomShare * height}));

    // Cells the step shows stay in sight, unless it shows every bird.
    bool everyBird = true;
    for (int index = 0; index < grids.board.size(); ++index) {
        if (grids.board[index]->getIsSelectable() && !search.selectableHighlights.contains(index)) everyBird = false;
    }
    const float half = StarSprite::getContentWidth(StarSprite::BoardWidth) / 2;
    engine::Vec2 middle;
    std::vector<engine::Vec2> shown;
    if (!everyBird) {
        for (int index : search.selectableHighlights) {
            const StarSprite* cell = grids.board[index];
            const engine::Vec2 at = cell->getParent()->convertToWorldSpace(positionOfItem(index / 9, index % 9));
            keepClear.push_back({at.x - half, at.y - half, 2 * half, 2 * half});
            shown.push_back(at);
            middle = middle + at * (1.0f / static_cast<float>(search.selectableHighlights.size()));
        }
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
    if (explained) {
        target = engine::Vec2{explained->getMidX(), explained->getMidY()};
    } else if (turn.tutorialFingerCell >= 0) {
        const StarSprite* cell = grids.board[turn.tutorialFingerCell];
        target = cell->getParent()->convertToWorldSpace(
            positionOfItem(turn.tutorialFingerCell / 9, turn.tutorialFingerCell % 9));
    } else if (!shown.empty()) {
        target = *std::min_element(shown.begin(), shown.end(), [&](const engine::Vec2& a, const engine::Vec2& b) {
            return a.distance(middle) < b.distance(middle);
        });
    }
    dialog.arrange(std::move(keepClear), target);
}
