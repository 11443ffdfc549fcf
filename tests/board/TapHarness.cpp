/*
 * Supplies each test with its effect animations, turns a picture into a level, and then lets the
 * test drive taps and time by hand. board() has to come first, because the other helpers act on
 * the layer it builds. A tap starts a step, which playOut() runs until the layer is still, while
 * emptyTimes() advances the director in finer steps to time single cells.
 */
#include "TapHarness.h"

#include "BoardPicture.h"
#include "core/GlobalNames.h"
#include "engine/ArmatureData.h"
#include "engine/Director.h"
#include "engine/Event.h"

namespace boardtest {
namespace {

// Three frames of 0.1 s with the events on the middle one, so an event comes 0.1 s in and the
// whole runs 0.3 s.
engine::ArmatureAnimationData animation(const std::string& name, std::vector<std::string> midEvents = {}) {
    return {name, {{"cell.webp", 0.1, {}}, {"cell.webp", 0.1, std::move(midEvents)}, {"cell.webp", 0.1, {}}}};
}

// The wood effect with its colour event half-way, the feather crown's effects, and
// chickens that know their excited states.
void registerTapArmatures() {
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureData({Global::woodEffectArmName, {animation("woodSwitch", {Global::woodSwitchEvent})}});
    armatures->addArmatureData({Global::featherCrownEffectsArmName,
                                {animation(Global::featherStateChange), animation(Global::featherStateComplete)}});
    for (const std::string& name : {Global::chickenOneArmName, Global::chickenTwoArmName}) {
        armatures->addArmatureData({name,
                                    {animation("idle"), animation("stand"), animation("exciting1"),
                                     animation("exciting2"), animation("exciting3")}});
    }
}

}  // namespace

void TapHarness::SetUp() {
    LevelHarness::SetUp();
    registerTapArmatures();
}

GameLayer* TapHarness::board(const std::vector<std::string>& picture, const std::vector<std::string>& members,
                             const std::map<int, std::string>& overrides, int level) {
    std::vector<std::string> all = members;
    bool hasCondition = false;
    // A plain text search: a caller's own condition wins, and otherwise the level gets 20 steps,
    // which is why one tap leaves 19 in the tests.
    for (const auto& member : members) hasCondition = hasCondition || member.find("\"condition\"") != std::string::npos;
    if (!hasCondition) all.push_back("\"condition\": {\"steps\": 20}");
    GameLayer* game = build(levelJson(picture, all, overrides), level);
    if (!game) return nullptr;
    // Settling comes before the update is taken off, so whatever is under way after the build can
    // still rely on it.
    settle();
    game->unscheduleUpdate();
    makeIdle();
    return game;
}

void TapHarness::makeIdle() {
    layer->turn.gameState = GameState::Playing;
    layer->turn.touchEnabled = true;
    layer->turn.touchReady = true;
}

bool TapHarness::tap(int row, int col) {
    engine::Touch touch(0, layer->positionOfItem(row, col));
    return layer->onTouchBegan(&touch, nullptr);
}

void TapHarness::playOut() {
    if (driver.runUntil([this] { return layer->isStill(); }, 600)) return;
    ADD_FAILURE() << "the step plays out: explosions " << layer->effects.explosions << ", behaviour animations "
                  << layer->effects.behaviourAnims << ", pending score " << layer->progress.pendingScore;
}

std::map<int, double> TapHarness::emptyTimes(const std::vector<int>& indices, double limit) {
    std::map<int, double> times;
    constexpr double step = 0.001;
    for (double now = step; now <= limit && times.size() < indices.size(); now += step) {
        engine::Director::getInstance()->step(static_cast<float>(step));
        for (int index : indices) {
            // Only the first moment counts. A cell that does not empty in time gets no entry, so
            // callers check contains() before at(); a repeated index would keep the loop going to
            // the limit.
            if (!times.contains(index) && layer->grids.board[index]->getStarType() == StarType::Empty)
                times[index] = now;
        }
    }
    return times;
}

}  // namespace boardtest
