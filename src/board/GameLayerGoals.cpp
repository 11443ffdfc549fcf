// Goal counting, goal flights, the goal panel and the completion test with rainbow time.
#include <algorithm>
#include <array>

#include "board/GameLayer.h"
#include "core/GlobalGoalTables.h"
#include "core/GlobalNames.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

// For kinds with several entries the position in the list is the colour index, so the order
// matters: a Normal cell of colour 2 counts for Blue. Rabbit repeats its goal five times because
// its colour makes no difference. Kinds that are not listed count for no goal.
const std::map<StarType, std::vector<GoalType>> GameLayer::goalMap = {
    {StarType::Normal, {GoalType::Yellow, GoalType::Green, GoalType::Blue, GoalType::Purple, GoalType::Red}},
    {StarType::Eagle, {GoalType::Eagle}},
    {StarType::Egg, {GoalType::Egg}},
    {StarType::Rabbit, {GoalType::Rabbit, GoalType::Rabbit, GoalType::Rabbit, GoalType::Rabbit, GoalType::Rabbit}},
    {StarType::Cage, {GoalType::Cage}},
    {StarType::SnowBlock, {GoalType::SnowBlock}},
    {StarType::BridgeHorizontal, {GoalType::Bridge}},
    {StarType::BridgeVertical, {GoalType::Bridge}},
    {StarType::BridgeFourWay, {GoalType::Bridge}},
    {StarType::FeatherCrown, {GoalType::Crown}},
    {StarType::Owl, {GoalType::Owl}},
};

namespace {

constexpr float rainbowResolveDelay = 1.4f;
constexpr float arrivalShake = 4;

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

// The point of `node`'s anchor in the space of `space`.
engine::Vec2 positionIn(const engine::Node* node, const engine::Node* space) {
    // A node's position is given in its parent's space, so the parent does the conversion. Without
    // a parent the position is taken as a world position.
    const engine::Node* parent = node->getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return space->convertToNodeSpace(world);
}

}  // namespace

// Finds the goal a cell counts for and starts a flight if that goal is still open. The count
// itself drops only when the flight lands, in highlightGoalStar.
void GameLayer::updateGoal(StarSprite* cell) {
    const auto entry = goalMap.find(cell->getStarType());
    if (entry == goalMap.end()) return;
    int colour = cell->getColorIndex();
    // These two values name no entry of a goal list, so the first one is used.
    if (colour == ColorIndex::None || colour == ColorIndex::Rainbow) colour = 0;
    // Kinds with one goal count for it whatever colour they carry.
    const std::vector<GoalType>& goals = entry->second;
    const GoalType goal = colour < static_cast<int>(goals.size()) ? goals[static_cast<std::size_t>(colour)] : goals[0];
    const auto remaining = progress.goalsRemaining.find(goal);
    // Flights under way are not yet subtracted. With one left and three matching cells leaving
    // together, three flights start and the count ends at -2, which is why finished goals are
    // tested with less than 1 and not with equality.
    if (remaining != progress.goalsRemaining.end() && remaining->second > 0) highlightGoalStar(cell, goal);
}

void GameLayer::highlightGoalStar(StarSprite* cell, GoalType goal) {
    auto* sprite = engine::Sprite::createWithSpriteFrameName(Global::goalImageMap.at(goal));
    sprite->setPosition(positionIn(cell, scene.effectNode));
    scene.effectNode->addChild(sprite, 100);
    // Raised before the flight and lowered on arrival, so that completion is judged only when no
    // flight is left.
    ++effects.goalFlights;

    // Without a slot or label the picture flies to its own place. The sequence still runs, so the
    // goal is still counted and the flight still ends.
    engine::Vec2 target = sprite->getPosition();
    float scale = 1;
    if (engine::Node* slot = layoutNode(scene.goalNodeNames[goal])) {
        if (engine::Node* label = layoutNode("goalLabel", slot)) {
            target = positionIn(label, scene.effectNode);
            scale = label->getScale();
        }
    }
    auto arrive = [this, goal] { --progress.goalsRemaining[goal]; };
    auto afterArrival = [this, sprite] {
        --effects.goalFlights;
        // Does nothing while the panel is still moving from an earlier arrival.
        swingPanel("goalRoot", {AnimationManager::leafSpawner1, AnimationManager::leafSpawner2});
        sprite->runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, {arrivalShake, 0}),
                                                   engine::MoveBy::create(0.05f, {-arrivalShake, 0}),
                                                   engine::RemoveSelf::create()));
        // Only the last flight to land decides. The goals are complete when each count is below 1,
        // including those that went negative.
        if (effects.goalFlights == 0) {
            progress.goalsComplete = std::all_of(progress.goalsRemaining.begin(), progress.goalsRemaining.end(),
                                                 [](const auto& entry) { return entry.second < 1; });
        }
    };
    // The order matters: the count drops, then the panel draws the new number, and only then are
    // the flight closed and completion judged.
    sprite->runAction(engine::Sequence::create(AnimationManager::goalFlight(sprite->getPosition(), target, scale),
                                               engine::CallFunc::create(arrive),
                                               engine::CallFunc::create([this] { updateGoalsUI(); }),
                                               engine::CallFunc::create(afterArrival)));
}

// Has three results: play goes on, the level is lost, or it is complete. A complete level first
// explodes its remaining bridges and then moves on to prepareBonus.
void GameLayer::checkLevelComplete() {
    const bool limitUsedUp = (progress.conditionType == ConditionType::Steps && progress.stepsLeft == 0) ||
                             (progress.conditionType == ConditionType::Time && progress.timeLeft <= 0);
    // A level with the goal None has nothing to collect: it is won when the limit runs out with at
    // least one star earned.
    if (limitUsedUp && progress.goalsRemaining.contains(GoalType::None) && progress.starsEarned > 0)
        progress.goalsComplete = true;

    if (!progress.goalsComplete) {
        if (limitUsedUp) {
            turn.gameState = GameState::Lost;
            if (progress.conditionType == ConditionType::Time) SFX::sound(SFX::SFX_countdown_zero);
        }
        return;
    }

    // Keeps the stars as they stand before rainbow time and the bonus go on scoring.
    progress.starsAtCompletion = progress.starsEarned;
    // The bridges are searched from a clean state; results of the last move would otherwise be
    // taken for bridge groups in the loop below.
    search.neighbors.clear();
    search.neighborhoods.clear();
    search.bridgeTargets.clear();
    search.originOf.clear();
    search.bridgeOfOrigin.clear();
    search.comboCnt.clear();

    bool bridgeStarted = false;
    for (int index = 0; index < grids.board.size(); ++index) {
        StarSprite* cell = grids.board[index];
        // A bridge already reached from an earlier one belongs to that search and must not start
        // its own.
        if (!isBridge(cell->getStarType()) || search.neighbors.contains(index)) continue;
        // The starting bridge stands at depth 0 and is the first member of its own neighborhood;
        // getNeighbors adds what it reaches.
        search.neighbors[index] = 0;
        search.neighborhoods[index].insert(index);
        getNeighbors(cell, cell, false);
        // Each start overwrites the last, so the bridge found last is the one handed to
        // removeStars.
        turn.targetStar = cell;
        bridgeStarted = true;
    }
    updateComboCnt();

    // With no bridge on the board there is nothing to explode, so the bonus starts directly.
    if (!bridgeStarted) {
        prepareBonus();
        return;
    }
    turn.gameState = GameState::RainbowTime;
    AnimationManager::rainbowTime(scene.bannerNode, scene.boardCenter);
    runAction(engine::Sequence::create(engine::DelayTime::create(rainbowResolveDelay), engine::CallFunc::create([this] {
        CellMap<int> removal;
        for (int index : search.neighbors.keys()) {
            StarSprite* cell = grids.board[index];
            const int depth = search.neighbors.at(index);
            const int groupSize =
                search.neighborhoods[search.originOf.contains(index) ? search.originOf.at(index) : index].size();
            if (groupSize < cell->getExplodeThreshold()) {
                // updateComboCnt has already counted this cell, so it is taken off again when its
                // group is too small to explode: a group of 2 with a threshold of 3 stays on the
                // board.
                --search.comboCnt[depth];
            } else if (applyDamageToStar(cell, 1)) {
                removal[index] = depth;
            }
        }
        // Nothing left to explode means no explosion end will come to start the bonus.
        if (removal.empty()) {
            prepareBonus();
            return;
        }
        removeStars(turn.targetStar, removal);
    })));
}

void GameLayer::showGoalCount(engine::Node* goalNode, bool shown) {
    // The badge behind the count keeps it legible on light and dark goal pictures alike.
    for (const char* part : {"goalNumber", "goalBadge"}) {
        if (engine::Node* node = Utils::find(goalNode, part)) node->setVisible(shown);
    }
}

// Redraws each goal at every arrival. A missing node or part is skipped, so a layout need not have
// them all.
void GameLayer::updateGoalsUI() {
    for (const auto& [goal, remaining] : progress.goalsRemaining) {
        engine::Node* node = layoutNode(scene.goalNodeNames[goal]);
        if (!node) continue;
        // The parts are the goal node's own children: a look among them costs
        // less than one in the level's remembered nodes.
        auto* label = Utils::find<engine::ImageView>(node, "goalLabel");
        auto* number = Utils::find<engine::Label>(node, "goalNumber");
        engine::Node* tick = Utils::find(node, "goalTick");
        if (remaining < 1) {
            // The visible tick doubles as the record that this goal's ending was already shown, so
            // the animation and sound run once and not at each later arrival.
            if (tick && !tick->isVisible()) {
                if (label) {
                    label->loadTexture(Global::goalCompletePrefix + Global::goalImageMap.at(goal));
                    // Read before the scaling starts, so the picture grows by a tenth and returns
                    // to the size its layout gave it.
                    const float scale = label->getScale();
                    label->setOpacity(0);
                    label->runAction(engine::Spawn::create(
                        engine::FadeIn::create(0.5f),
                        engine::Sequence::create(engine::ScaleTo::create(0.25f, scale * 1.1f),
                                                 engine::ScaleTo::create(0.25f, scale))));
                    AnimationManager::runGoalCompleteAnimation(label);
                }
                tick->setVisible(true);
                showGoalCount(node, false);
                SFX::sound(SFX::SFX_goal_finish);
            }
        } else {
            if (tick) tick->setVisible(false);
            // The goal None has no number to show, so its count and badge stay hidden.
            showGoalCount(node, goal != GoalType::None);
            if (number) {
                number->setBMFontFilePath("condition.fnt");
                number->setString(std::to_string(remaining));
            }
            SFX::sound(SFX::SFX_goal_get);
        }
    }
}

void GameLayer::buildGoalPanel() {
    const auto goals = levelManager->getGoals();
    const int goalCount = static_cast<int>(goals.size());
    const std::string variant = goalCount < 3 ? "_single" : "_double";
    int slot = 1;
    for (const auto& [goal, count] : goals) {
        // This fills the counts that updateGoal, generateGoalBlocks and the completion test work
        // on, so the panel must be built before play.
        progress.goalsRemaining[goal] = count;
        scene.goalSlots[goal] = slot;
        const bool shortName = goalCount >= 3 && slot <= 2;
        // Up to two goals use names such as goalNode_single_2_1. From three goals on, the first
        // two slots are shared by all layouts: four goals give goalNode_double_1,
        // goalNode_double_2, goalNode_double_4_3 and goalNode_double_4_4.
        const std::string name = "goalNode" + variant + (shortName ? "" : "_" + std::to_string(goalCount)) + "_" +
                                 std::to_string(slot);
        scene.goalNodeNames[goal] = name;
        if (engine::Node* node = Utils::require(scene.rootNode, name)) {
            node->setVisible(true);
            if (auto* label = Utils::require<engine::ImageView>(node, "goalLabel")) {
                label->loadTexture(Global::goalImageMap.at(goal));
            }
            engine::Node* number = Utils::require(node, "goalNumber");
            engine::Node* tick = Utils::require(node, "goalTick");
            for (engine::Node* badge : {number, tick}) {
                if (badge) badge->setPosition(27, -20);
            }
            if (number) number->setScale(0.6f);
            // Only the picture stays for this goal, and in English it is replaced by one with
            // English lettering.
            if (goal == GoalType::None) {
                showGoalCount(node, false);
                if (tick) tick->setVisible(false);
                if (isEnglish()) {
                    if (auto* label = Utils::require<engine::ImageView>(node, "goalLabel")) {
                        label->loadTexture("kaixinjiuhaoEN.webp");
                    }
                }
            }
        }
        ++slot;
    }
}

void GameLayer::swingPanel(const std::string& panelName, const std::vector<std::string>& leafSpawners) {
    // Looked up once: every goal arrival swings a panel, and a search from the
    // root walks the whole board before it reaches the top panel.
    engine::Node* panel = requireLayoutNode(panelName);
    // An action already running on the panel cancels the whole call, leaves and sound included, so
    // quick arrivals do not stack swings.
    if (!panel || panel->getNumberOfRunningActions() > 0) return;
    // The order must match drawing.leafEmitters, because the position of a name here selects its
    // emitter.
    const std::array<const std::string*, 3> spawnerNames = {&AnimationManager::leafSpawner1,
                                                            &AnimationManager::leafSpawner2,
                                                            &AnimationManager::leafSpawner3};
    for (const std::string& name : leafSpawners) {
        engine::Node* spawner = requireLayoutNode(name);
        for (std::size_t i = 0; i < spawnerNames.size(); ++i) {
            // A name outside the three gives no leaves, but the panel still swings.
            if (spawner && *spawnerNames[i] == name) {
                AnimationManager::explodeCurrentStar(engine::Vec2::ZERO, drawing.leafEmitters[i], spawner, 1);
            }
        }
    }
    // The tag lets the swing be found again among the panel's actions.
    AnimationManager::runSwingAnimation(panel, panelSwingLength, panelSwingAngle, panelSwingUnit, Utils::randBool(),
                                        true, 0)
        ->setTag(panelSwingTag);
    SFX::sound(SFX::SFX_board_swing);
}
