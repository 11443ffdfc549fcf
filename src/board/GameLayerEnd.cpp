// The level end: bonus time, the stamina price of a level and the failed-try record.
#include <cmath>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"

namespace {

// Both chickens take this same state when cheer runs, the second one secondChickenDelay later.
constexpr auto cheeringState = ChickenState::Exciting3;
constexpr float secondChickenDelay = 0.3f;
constexpr float bannerDelay = 0.5f;
constexpr float firstWaveDelay = 1.3f;
constexpr float waveRest = 0.8f;
constexpr int maxWave = 3;
constexpr float secondsPerBomb = 2;

void cheer(GameLayer& layer) {
    AnimationManager::runChickenAnimation(layer.layoutNode("chickenNodeOne"), cheeringState);
    AnimationManager::runChickenAnimation(layer.layoutNode("chickenNodeTwo"), cheeringState, secondChickenDelay);
}

}  // namespace

// The price depends on the booster charges at the moment of the call, and countLoss can add one.
// Callers therefore read it once and carry the number in their closures, so the price a dialog is
// given is also the price reloadLevel takes.
int GameLayer::staminaCost() {
    return UserZindo::inst()->getNumOfBoosterCharges() == Global::MaxBoosterCharges ? Global::BoosterStaminaCost
                                                                                   : Global::NormalStaminaCost;
}

void GameLayer::prepareBonus() {
    // Both limits are tested whatever the condition type is, so the one not in use has to rest
    // below its threshold for this branch to be taken. With nothing left to turn into bombs the
    // level is won at once, without banner or waves.
    if (progress.stepsLeft < 1 && progress.timeLeft < secondsPerBomb) {
        if (progress.starsEarned > 0) cheer(*this);
        // Counts only a win with exactly one star that also used up its limit.
        if (progress.starsEarned == 1) ++progress.ingameStats[AchievementStatsKey::StatLastStar];
        turn.gameState = GameState::Won;
        return;
    }
    cheer(*this);
    turn.gameState = GameState::BonusTime;
    // One bomb for each step left, or for every two seconds begun: 5 seconds give ceil(2.5) = 3
    // bombs.
    progress.bonusCount = progress.conditionType == ConditionType::Steps
                              ? progress.stepsLeft
                              : static_cast<int>(std::ceil(progress.timeLeft / secondsPerBomb));
    // The banner comes after 0.5 seconds and the first wave 1.3 seconds later, so applyBonus runs
    // 1.8 seconds after this call.
    runAction(engine::Sequence::create(engine::DelayTime::create(bannerDelay), engine::CallFunc::create([this] {
                                           AnimationManager::bonusTime(scene.bannerNode, scene.boardCenter);
                                       }),
                                       engine::DelayTime::create(firstWaveDelay),
                                       engine::CallFunc::create([this] { applyBonus(); })));
}

void GameLayer::applyBonus() {
    // Stays set through charge, flight, hit and rest. The last callback of the sequence below
    // clears it, also when the wave found no target.
    progress.bonusWaveRunning = true;
    engine::Vec2 start;
    for (const char* name : {"topPanel", "conditionRoot"}) {
        if (engine::Node* node = layoutNode(name)) start = start + node->getPosition();
    }
    if (scene.conditionLabel) start = start + scene.conditionLabel->getPosition();

    // The last three bombs or fewer go in one wave. The random size is drawn only from 4 bombs
    // upwards, so a draw of up to 4 does not ask for more than are left.
    const int wave = progress.bonusCount <= maxWave ? progress.bonusCount : Utils::randInt(2, 4);
    const std::vector<StarSprite*> targets = getLargestNeighborhood(wave, false);
    const int k = static_cast<int>(targets.size());
    // A board without a group left takes no bomb; the rest of the bonus is
    // dropped rather than waited for.
    progress.bonusCount = k > 0 ? progress.bonusCount - k : 0;
    // Copied because the hit happens only after the flight, when another search may have refilled
    // the shared set.
    const CellSet hitSet = search.largestNeighborhoodStars;
    const float flight = AnimationManager::dropBonusBomb(start, targets, scene.effectNode);

    // Pays for the bombs as they start. The time is held at zero because the bomb count was
    // rounded up: 5 seconds bought 3 bombs worth 6.
    auto charge = [this, k] {
        if (progress.conditionType == ConditionType::Steps) {
            progress.stepsLeft -= k;
            if (scene.conditionLabel) scene.conditionLabel->setString(std::to_string(progress.stepsLeft));
        } else {
            progress.timeLeft = std::max(0.0f, progress.timeLeft - secondsPerBomb * static_cast<float>(k));
            displayTime(progress.timeLeft);
        }
    };
    auto hit = [this, hitSet, targets] {
        CellMap<int> damaged;
        for (int index : hitSet) {
            StarSprite* cell = grids.board[index];
            // Damage equal to all the hit points the cell has. Only cells for which the call
            // returns true are handed to removeStars, all at depth 0, which is why comboCnt[0]
            // becomes their full number.
            if (applyDamageToStar(cell, cell->getHitPoints())) damaged[index] = 0;
        }
        if (damaged.empty() || targets.empty()) return;
        search.comboCnt[0] = damaged.size();
        removeStars(targets.front(), damaged);
    };
    runAction(engine::Sequence::create(engine::CallFunc::create(charge), engine::DelayTime::create(flight),
                                       engine::CallFunc::create(hit), engine::DelayTime::create(waveRest),
                                       engine::CallFunc::create([this] { progress.bonusWaveRunning = false; })));
}

void GameLayer::markLossStats() { countLoss(progress.levelId); }

void GameLayer::countLoss(int level) {
    UserZindo* user = UserZindo::inst();
    if (level > Global::StaminaBoosterLevelThreshold) user->addBoosterCharge();
    const int best = user->getLevelStar(level);
    std::vector<int> tries = user->getNumOfTries(level);
    // A shorter record is replaced by three zeros, both in the local copy and in the profile, so
    // the index below stays in range.
    if (tries.size() < 3) {
        tries.assign(3, 0);
        for (int star = 1; star <= 3; ++star) user->setNumOfTries(level, star, 0);
    }
    // The failure is booked on the star after the best one reached, counting downwards. With a
    // best of 1 and tries {1, -2, 0}, star 2 goes to -3. A level that already has three stars
    // records nothing.
    if (best >= 0 && best <= 2) user->setNumOfTries(level, best + 1, tries[static_cast<std::size_t>(best)] - 1);
}
