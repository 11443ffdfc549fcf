#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/TutorialData.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

// The running tutorial step asks the player to close its dialog first.
bool tutorialStepHoldsBoard(int level, int stepsLeft) {
    if (stepsLeft <= 0) return false;
    const auto steps = Global::tutorialData.find(level);
    if (steps == Global::tutorialData.end()) return false;
    const int step = static_cast<int>(steps->second.size()) - stepsLeft;
    return step >= 0 && step < static_cast<int>(steps->second.size()) &&
           steps->second[static_cast<std::size_t>(step)].flag;
}

// The debug line of every tap, as printf's "%f" would write it; formatted by
// hand because the sim taps thousands of times a second.
void logTouch(const engine::Vec2& location) {
    if (!engine::logEnabled(engine::LogLevel::Debug)) return;
    std::array<char, 128> line{};  // two floats in full come to at most 118 characters
    const auto put = [&](char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); };
    char* at = put(line.data(), "touch at location: (");
    at = std::to_chars(at, line.data() + line.size(), static_cast<double>(location.x), std::chars_format::fixed, 6).ptr;
    at = put(at, ", ");
    at = std::to_chars(at, line.data() + line.size(), static_cast<double>(location.y), std::chars_format::fixed, 6).ptr;
    at = put(at, ")\n");
    engine::logText(engine::LogLevel::Debug, std::string_view(line.data(), static_cast<std::size_t>(at - line.data())));
}

}  // namespace

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (turn.gameState == GameState::Intro || !turn.touchReady) return false;
    // The idle point the tap meets is saved first.
    keepAttempt(true);
    turn.touchReady = false;
    turn.touchedStar = nullptr;
    if (progress.stepsLeft == 0) turn.touchEnabled = false;
    if (tutorialStepHoldsBoard(progress.levelId, turn.tutorialStepsLeft)) turn.touchEnabled = false;
    if (!turn.touchEnabled) return false;

    // Props come first: a touch on the prop panel or a swing board, or one
    // that aims a chosen prop, is no tap.
    const engine::Vec2 location = touch->getLocation();
    if (propTouchBegan(location)) return turn.touchEnabled;

    logTouch(location);
    StarSprite* cell = starAtPoint(location, true);
    turn.touchedStar = cell;
    if (!cell) return turn.touchEnabled;
    if (const engine::Sprite* cloud = drawing.cloudSprites[indexOf(cell)]; cloud && cloud->isVisible()) {
        SFX::sound(SFX::SFX_cloud_press);
    }

    if (isBridge(cell->getStarType())) {
        // A bridge fires whatever lies beyond it; the tap is a step even if
        // nothing breaks. Counting the step closes the tutorial step, once.
        resetSearch(cell);
        getNeighbors(cell, cell, false);
        updateComboCnt();
        countStep(cell, collectRemovalSet(false));
        return turn.touchEnabled;
    }

    if (!searchCountedGroup(cell)) return turn.touchEnabled;
    updateComboCnt();
    const CellMap<int> removal = collectRemovalSet(true);

    int total = 0;
    for (int depth : search.comboCnt.keys()) total += search.comboCnt.at(depth);
    if (total >= Achievements::bigComboThreshold && grids.numColors >= Achievements::numOfColorsThreshold &&
        turn.stepCount > 0) {
        ++progress.ingameStats[AchievementStatsKey::StatCombo];
    }
    auto& longest = progress.ingameStats[AchievementStatsKey::StatLongestCombo];
    longest = std::max(longest, total);
    countStep(cell, removal);
    return turn.touchEnabled;
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) { propTouchMoved(touch->getLocation()); }

void GameLayer::onTouchEnded(engine::Touch*, engine::Event*) { propTouchEnded(); }

template <class Hit>
CellMap<int> GameLayer::walkRemovalSet(bool requireOriginRemoved, Hit&& hit) {
    int deepest = 0;
    for (int index : search.neighbors.keys()) deepest = std::max(deepest, search.neighbors.at(index));
    CellMap<int> removal;
    for (int depth = 0; depth <= deepest; ++depth) {
        for (int index : search.neighbors.keys()) {
            if (search.neighbors.at(index) != depth) continue;
            StarSprite* cell = grids.board[index];
            const int origin = search.originOf.contains(index) ? search.originOf.at(index) : index;
            const int groupSize = search.neighborhoods.contains(origin) ? search.neighborhoods.at(origin).size() : 1;
            const int originDepth = search.neighbors.contains(origin) ? search.neighbors.at(origin) : 0;
            const bool stays = groupSize < cell->getExplodeThreshold() ||
                               (requireOriginRemoved && originDepth != depth && !removal.contains(origin)) ||
                               !hit(cell);
            if (!stays) removal[index] = depth;
        }
    }
    return removal;
}

CellMap<int> GameLayer::collectRemovalSet(bool requireOriginRemoved) {
    const CellMap<int> removal =
        walkRemovalSet(requireOriginRemoved, [this](StarSprite* cell) { return applyDamageToStar(cell, 1); });
    for (int index : search.neighbors.keys()) {
        if (!removal.contains(index)) --search.comboCnt[search.neighbors.at(index)];
    }
    return removal;
}

bool GameLayer::tapWouldCount() {
    // Wooden birds that switch make the tap a step even when nothing is removed.
    bool switches = false;
    const CellMap<int> removal = walkRemovalSet(true, [this, &switches](const StarSprite* cell) {
        const HitOutcome outcome = hitOutcome(*cell, *grids.overlay[indexOf(cell)], 1);
        switches = switches || outcome.target == HitTarget::WoodBird;
        return outcome.breaks;
    });
    return switches || !removal.empty();
}

bool GameLayer::searchCountedGroup(StarSprite* cell) {
    resetSearch(cell);
    getNeighbors(cell, cell, true);
    if (search.neighbors.size() == 1) return false;
    resetSearch(cell);
    getNeighbors(cell, cell, false);
    // A tap whose group all survives is refused before any hit is dealt, so
    // it leaves every cage and hit point as it was.
    return tapWouldCount();
}

bool GameLayer::tapCountsAt(int index) {
    StarSprite* cell = grids.board[index];
    const StarType type = cell->getStarType();
    if (type == StarType::Empty || type == StarType::None || !coverTakesTap(index)) return false;
    return isBridge(type) || searchCountedGroup(cell);
}

void GameLayer::countStep(StarSprite* tapped, const CellMap<int>& removal) {
    closeTutorialStep();
    clearSelectableHighlights();
    ++turn.stepCount;
    --progress.stepsLeft;
    turn.targetStar = tapped;
    turn.stepResolved = false;
    turn.tapOrigins.clear();
    for (int origin : search.neighborhoods.keys()) turn.tapOrigins[origin] = search.neighborhoods.at(origin).size();
    removeStars(tapped, removal);
}
