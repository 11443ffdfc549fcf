// Small looping node effects that dialogs and the map put on buttons and pictures.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"

namespace {

// A jolt is one step out and one back, 0.03 s, so shakeAction with three moves lasts 0.09 s.
constexpr float shakeStep = 0.015f;
// Share of a heart-beat period taken by each half of a beat; the rest is the pause.
constexpr float beatShare = 0.1f;

engine::FiniteTimeAction* eased(engine::FiniteTimeAction* action) { return engine::EaseSineInOut::create(action); }

}  // namespace

// Four quarter-period diagonal moves trace a diamond that starts and ends at its lowest point.
// With distance 10 the offsets run (5, 5), (0, 10), (-5, 5), (0, 0). The moves are relative and
// sum to zero, so the node does not drift however long it loops.
void AnimationManager::applyFloat(engine::Node* node, float distance, float period) {
    const float quarter = period / 4;
    const float half = distance / 2;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        eased(engine::MoveBy::create(quarter, {half, half})), eased(engine::MoveBy::create(quarter, {-half, half})),
        eased(engine::MoveBy::create(quarter, {-half, -half})),
        eased(engine::MoveBy::create(quarter, {half, -half})))));
}

// Call this while the node is at its resting scale: the scales read here are the ones each beat
// returns to. With period 2 there are four scalings of 0.2 s, then a pause of 1.2 s.
void AnimationManager::applyHeartBeat(engine::Node* node, float scale, float period) {
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    const float beat = period * beatShare;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(beat, sx * scale, sy * scale), engine::ScaleTo::create(beat, sx, sy),
        engine::ScaleTo::create(beat, sx * scale, sy * scale), engine::ScaleTo::create(beat, sx, sy),
        engine::DelayTime::create(period * (1 - 4 * beatShare)))));
}

// The turn is faked by running the x scale through zero to its negative, which shows the mirrored
// picture halfway, and back. Height stays untouched.
void AnimationManager::applyRotate3D(engine::Node* node, float period) {
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(eased(engine::ScaleTo::create(period / 2, -sx, sy)),
                                 eased(engine::ScaleTo::create(period / 2, sx, sy)))));
}

// Rocks the node to one side and then the other by narrowing and sliding it together. The angle is
// in degrees: at scale 1 and 60 degrees narrow is 0.5, and a 100-wide node shifts by 25.
void AnimationManager::applyPseudoRotate3D(engine::Node* node, float angle, float period) {
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    const float narrow = sx * std::cos(angle * std::numbers::pi_v<float> / 180);
    // The far edge recedes, so the picture slides towards its near edge.
    const float shift = node->getContentSize().width * (sx - narrow) / 2;
    const float quarter = period / 4;
    // Capturing by reference is enough, since turn is called just below and is not kept by the
    // actions it builds.
    auto turn = [&](float towards, float dx) {
        return eased(engine::Spawn::create(engine::ScaleTo::create(quarter, towards, sy),
                                           engine::MoveBy::create(quarter, {dx, 0})));
    };
    // The slides go +shift, -shift, -shift, +shift, so the node passes through its starting place
    // at full width between the two sides and each loop ends where it began.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(turn(narrow, shift), turn(sx, -shift), turn(narrow, -shift), turn(sx, shift))));
}

// Jolts alternate sides and each returns to the start: distance 4 and three moves give offsets 4,
// 0, -4, 0, 4, 0. With no moves the result is null, so a caller has to test it before running it.
engine::FiniteTimeAction* AnimationManager::shakeAction(float distance, int moves) {
    std::vector<engine::FiniteTimeAction*> jolts;
    for (int i = 0; i < moves; ++i) {
        const float dx = (i % 2 == 0 ? 1.0f : -1.0f) * distance;
        jolts.push_back(engine::MoveBy::create(shakeStep, {dx, 0}));
        jolts.push_back(engine::MoveBy::create(shakeStep, {-dx, 0}));
    }
    return jolts.empty() ? nullptr : engine::Sequence::createWithVector(jolts);
}

void AnimationManager::runShakeAnimation(engine::Node* node, float distance, int moves) {
    if (engine::FiniteTimeAction* shake = shakeAction(distance, moves)) node->runAction(shake);
}

void AnimationManager::runVictorySparkles(engine::Node* node, const engine::Size& area, int count, float delay) {
    if (effectsUnseen()) return;
    static const char* const pictures[] = {"vic/xingxing01.webp", "vic/xingxing02.webp"};
    for (int i = 0; i < count; ++i) {
        // Fixed places, scales and beats: the banner sparkles the same way every time.
        const auto salt = static_cast<std::uint32_t>(i);
        // Each sparkle owns five consecutive salts, so i = 2 uses 10 to 14 and shares none with
        // its neighbours. A sixth varied property would need the factor 5 raised as well.
        const float u = lookVariation(7919, salt * 5), v = lookVariation(7919, salt * 5 + 1);
        const float size = 0.35f + 0.65f * lookVariation(7919, salt * 5 + 2);
        const float beat = 0.5f + 0.6f * lookVariation(7919, salt * 5 + 3);
        const float wait = delay + 0.8f * lookVariation(7919, salt * 5 + 4);
        auto* sparkle = engine::Sprite::create(pictures[i % 2]);
        sparkle->setPosition((u - 0.5f) * area.width, (v - 0.5f) * area.height);
        // Zero scale hides the sparkle until its wait is over.
        sparkle->setScale(0);
        node->addChild(sparkle, 4);
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::CallFunc::create([sparkle, size, beat] {
                // The first pulse grows from nothing, later ones from 0.3 of the size. With a beat
                // of 0.5 s a pulse takes 1 s and a quarter turn 2 s, the two loops running side by
                // side.
                sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    eased(engine::ScaleTo::create(beat, size)), eased(engine::ScaleTo::create(beat, size * 0.3f)))));
                sparkle->runAction(engine::RepeatForever::create(engine::RotateBy::create(beat * 4, 90)));
            })));
    }
}
