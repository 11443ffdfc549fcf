/*
 * Builds cell motions out of timed engine actions. Most functions run nothing and hand the action
 * back to the caller, while the eating motion starts actions on both cells at once and ends with
 * the landing bounce. Scales start from the cell's original scale, not its present one, so a
 * bounce begun on a half-squashed cell still ends at normal size.
 */
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

const std::string AnimationManager::raiseStarAnimation = "rising";

namespace {

constexpr float squash = 0.82f;
constexpr float stretch = 1.1f;
constexpr float grassStir = 1.08f;
constexpr float lungeShare = 0.4f;  // of the eating time, spent reaching the prey
constexpr float eatDuration = 0.6f;

}  // namespace

// With an original scale of 1, Up or Down gives (1.1, 0.82), (0.82, 1.1), (1, 1); Left or Right
// swaps the first two.
std::array<engine::Vec2, 3> AnimationManager::bounceScales(const StarSprite* cell, BounceMode mode) {
    const float s = cell->getOriginalScale();
    const bool vertical = mode == BounceMode::Up || mode == BounceMode::Down;
    const float across = vertical ? s * stretch : s * squash;
    const float along = vertical ? s * squash : s * stretch;
    return {engine::Vec2{across, along}, engine::Vec2{along, across}, engine::Vec2{s, s}};
}

engine::FiniteTimeAction* AnimationManager::generateBounceSequence(StarSprite* cell, BounceMode mode) {
    const auto scales = bounceScales(cell, mode);
    return engine::Sequence::create(engine::ScaleTo::create(bounceStepDuration, scales[0].x, scales[0].y),
                                    engine::ScaleTo::create(bounceStepDuration, scales[1].x, scales[1].y),
                                    engine::ScaleTo::create(bounceStepDuration, scales[2].x, scales[2].y));
}

engine::FiniteTimeAction* AnimationManager::rustleGrass(StarSprite* grass) {
    const float s = grass->getOriginalScale();
    return engine::Sequence::create(engine::ScaleTo::create(bounceStepDuration, s * grassStir, s),
                                    engine::ScaleTo::create(bounceStepDuration, s, s));
}

engine::FiniteTimeAction* AnimationManager::raiseStarWithLegs(StarSprite* cell, float y, float duration) {
    // The x position is read when the action is built, so run it before the cell moves sideways.
    // Both callbacks hold the bare pointer, so the cell must outlive the action.
    return engine::Sequence::create(
        engine::CallFunc::create([cell] { cell->playAnimation(raiseStarAnimation, true, nullptr, 1); }),
        engine::EaseSineInOut::create(engine::MoveTo::create(duration, {cell->getPositionX(), y})),
        engine::CallFunc::create([cell] { cell->remainStill(); }));
}

engine::FiniteTimeAction* AnimationManager::swapStars(const engine::Vec2& position, float duration) {
    return engine::EaseSineInOut::create(engine::MoveTo::create(duration, position));
}

float AnimationManager::eatStar(StarSprite* eagle, StarSprite* prey, BounceMode mode) {
    const engine::Vec2 to = prey->getPosition();
    // 0.6 * 0.4 gives a lunge of 0.24 s; the three bounce steps add 0.33 s, so the eagle is done
    // at 0.57 s, inside the returned 0.6 s.
    const float lunge = eatDuration * lungeShare;
    eagle->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(lunge, to)),
                                              generateBounceSequence(eagle, mode)));
    // The prey waits 0.12 s and shrinks for 0.12 s, vanishing just as the eagle arrives.
    prey->runAction(engine::Sequence::create(engine::DelayTime::create(lunge * 0.5f),
                                             engine::ScaleTo::create(lunge * 0.5f, 0)));
    SFX::sound(SFX::SFX_eagle_eat, true);
    return eatDuration;
}
