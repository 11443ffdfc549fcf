// The hatchery phase of the end-of-step pipeline: hatcheries whose cool-down
// ran out turn birds of other colours into their own.
#include "board/GameLayer.h"
#include "core/Random.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

// A hatchery with steps left only plays its animation; one that has run out picks random birds,
// starts an animation for each and restarts its cool-down. The recolouring sits in the callback
// given to that animation. If the level sets no interval, the pending flag and touch input stay as
// they were.
void GameLayer::runHatcheryPhase() {
    const auto constraints = levelManager->getConstraints();
    const auto interval = constraints.find(ConstraintType::HatcheryInterval);
    if (interval == constraints.end()) return;
    // A level that names a cool-down but no amount converts one bird per spawn.
    const auto amount = constraints.find(ConstraintType::HatcheryAmount);
    const int perSpawn = amount != constraints.end() ? amount->second : 1;
    turn.hatcheryPending = false;
    turn.touchEnabled = false;

    // Cells claimed so far in this phase, shared by all hatcheries so that two of them cannot pick
    // the same bird.
    CellSet taken;
    // Copied: resetting a cool-down below changes the manager's map.
    const std::map<int, int> cooldowns = behaviorManager->getHatcheryCooldowns();
    for (const auto& [index, stepsLeftToSpawn] : cooldowns) {
        // The key is row * 9 + column, so 22 means row 2, column 4.
        StarSprite* hatchery = grids.board[index];
        const engine::Vec2 home = positionOfItem(index / 9, index % 9);
        hatchery->resetStarStates(home, false);
        if (stepsLeftToSpawn >= 1) {
            AnimationManager::runHatcheryAnimation(hatchery, stepsLeftToSpawn, interval->second, nullptr, {},
                                                   scene.effectNode);
            continue;
        }
        std::vector<int> candidates;
        for (int cell = 0; cell < grids.board.size(); ++cell) {
            const StarSprite* bird = grids.board[cell];
            if (bird->getStarType() == StarType::Normal && bird->getColorIndex() != hatchery->getColorIndex() &&
                !taken.contains(cell)) {
                candidates.push_back(cell);
            }
        }
        Utils::shuffle(candidates);
        // Taking the front of the shuffled list gives distinct random birds. With perSpawn 3 and
        // two candidates, two are converted; with none, the loop is skipped but the cool-down
        // still restarts.
        const int count = std::min(perSpawn, static_cast<int>(candidates.size()));
        for (int i = 0; i < count; ++i) {
            const int target = candidates[static_cast<std::size_t>(i)];
            taken.insert(target);
            ++effects.behaviourAnims;
            const engine::Vec2 at = positionOfItem(target / 9, target % 9);
            AnimationManager::runHatcheryAnimation(
                hatchery, stepsLeftToSpawn, interval->second, &at,
                [this, hatchery, home, target, at] {
                    // Looked up by cell when the callback runs, so it is whichever star occupies
                    // the cell then.
                    StarSprite* bird = grids.board[target];
                    bird->resetStarStates(at, false);
                    hatchery->resetStarStates(home, false);
                    // Counted before the first animation's count is dropped below, so the handover
                    // itself does not bring the counter to zero.
                    ++effects.behaviourAnims;
                    AnimationManager::switchColor(bird, hatchery->getColorIndex(), scene.effectNode,
                                                  &effects.behaviourAnims);
                    --effects.behaviourAnims;
                },
                scene.effectNode);
        }
        behaviorManager->resetHatcheryCooldown(index, interval->second);
        ++progress.ingameStats[AchievementStatsKey::StatSpawn];
    }
}
