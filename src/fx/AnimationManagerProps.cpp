/*
 * Shows where a prop will act and what it does there: wobbling stars, target marks, a gust of wind
 * and a rising picture. Marks carry a shared name, which is the link between placing and clearing
 * them, while the wind and the floating picture remove themselves when their sequence ends. With
 * effects unseen the wind is skipped and a mark stays, but without its pulse.
 */
#include <cstdint>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"

const std::string AnimationManager::explodeColumnFormat = "wind_%02d.webp";
const std::vector<int> AnimationManager::explodeColumnSequence = {1, 2, 3, 4, 5};
const std::string AnimationManager::propTargetName = "propTarget";

namespace {

constexpr float wobbleDistance = 4;
constexpr float wobbleStep = 0.06f;
constexpr float windFrameTime = 0.05f;
constexpr float floatRise = 80;
constexpr float floatDuration = 1.0f;
constexpr int effectZOrder = 100;
const std::string propTargetFrame = "propTarget.webp";
constexpr float targetPulse = 0.35f;
constexpr std::uint8_t targetDim = 150;

}  // namespace

// The caller runs the returned action. Offsets go 4, -4, 0, and the middle move gets double time
// for its double distance, so the speed stays even through a 0.24 s cycle.
engine::Action* AnimationManager::highlightStarAffectedByProp() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(wobbleStep, {wobbleDistance, 0}), engine::MoveBy::create(wobbleStep * 2, {-2 * wobbleDistance, 0}),
        engine::MoveBy::create(wobbleStep, {wobbleDistance, 0})));
}

void AnimationManager::markPropTarget(engine::Node* layer, const engine::Vec2& position, int z) {
    auto* mark = engine::Sprite::createWithSpriteFrameName(propTargetFrame);
    mark->setName(propTargetName);
    mark->setPosition(position);
    layer->addChild(mark, z);
    // The mark is already on the layer here, so unseen effects cost it only the pulse.
    if (effectsUnseen()) return;
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(targetPulse, targetDim), engine::FadeTo::create(targetPulse, 255))));
}

void AnimationManager::clearPropTargets(engine::Node* layer) {
    while (engine::Node* mark = layer->getChildByName(propTargetName)) mark->removeFromParent();
}

// Here duration stretches the picture vertically; the playing time comes from the frames, five of
// them at 0.05 s making 0.25 s.
void AnimationManager::explodeColumn(const engine::Vec2& centre, float duration, engine::Node* layer) {
    if (effectsUnseen()) return;
    auto* wind = engine::Sprite::create();
    wind->setPosition(centre);
    wind->setScaleY(duration);
    layer->addChild(wind, effectZOrder);
    const auto frames =
        createAnimationFrames(explodeColumnFormat, static_cast<int>(explodeColumnSequence.size()), 0, explodeColumnSequence);
    // The sequence below is what removes the sprite, so without frames it has to go here.
    if (frames.empty()) {
        wind->removeFromParent();
        return;
    }
    wind->setSpriteFrame(frames.front());
    wind->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, windFrameTime)),
        engine::RemoveSelf::create()));
}

// The picture rises 80 in one second, opaque for the first half and fading through the second.
void AnimationManager::makeFloatItem(engine::Node* layer, const std::string& image, const engine::Vec2& position) {
    auto* item = engine::Sprite::create(image);
    item->setPosition(position);
    layer->addChild(item, effectZOrder);
    item->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(floatDuration, {0, floatRise}),
                              engine::Sequence::create(engine::DelayTime::create(floatDuration / 2),
                                                       engine::FadeOut::create(floatDuration / 2))),
        engine::RemoveSelf::create()));
}
