#include "fx/AnimationManager.h"

#include <cmath>
#include <cstdio>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fx/StarSprite.h"

const std::string AnimationManager::fingerName = "finger";
const std::string AnimationManager::hatcherySpriteNameFormat = "hatched_%d_%d";
const std::string AnimationManager::leafSpawner1 = "leafSpawner1";
const std::string AnimationManager::leafSpawner2 = "leafSpawner2";
const std::string AnimationManager::leafSpawner3 = "leafSpawner3";
const std::string AnimationManager::goalStarEffectFormat = "guang_%02d.webp";
const std::vector<int> AnimationManager::goalStarEffectSequence = {1, 2, 3, 4, 5};
const std::string AnimationManager::tutorialFingerAnimationFormat = "shou%02d.webp";
const std::vector<int> AnimationManager::tutorialFingerAnimationSequence = {1, 2, 3, 4, 5, 6, 6, 1, 1, 1};

namespace {

constexpr float dropHeight = 240;
constexpr float fingerFrameTime = 1.0f / 15;
constexpr float highlightScale = 1.12f;
constexpr float highlightHalfPeriod = 0.3f;
constexpr float burstDuration = 0.3f;
const std::string burstFrame = "b1_01.webp";
constexpr float cloudSpeed = 16;  // units per second

}  // namespace

std::string AnimationManager::frameName(const std::string& format, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return buffer;
}

bool AnimationManager::effectsUnseen() { return engine::Director::getInstance()->isInstantEffects(); }

std::vector<engine::SpriteFrame*> AnimationManager::createAnimationFrames(const std::string& format, int count,
                                                                          int offset, const std::vector<int>& frames) {
    std::vector<engine::SpriteFrame*> result;
    for (int i = 0; i < count && !frames.empty(); ++i) {
        const int entry = frames[static_cast<std::size_t>((i + offset) % count) % frames.size()];
        const std::string name = frameName(format, entry);
        if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            result.push_back(frame);
        } else {
            engine::AssetReport::missing("sprite frame " + name);
        }
    }
    return result;
}

void AnimationManager::applyHover(engine::Node* node, HoverMode mode, float distance, float period) {
    // Endless decoration that no rule reads: not worth a step every frame when nobody sees it.
    if (effectsUnseen()) return;
    engine::Vec2 delta;
    switch (mode) {
        case HoverMode::Up: delta = {0, distance}; break;
        case HoverMode::Down: delta = {0, -distance}; break;
        case HoverMode::Left: delta = {-distance, 0}; break;
        case HoverMode::Right: delta = {distance, 0}; break;
        default: return;
    }
    auto* out = engine::EaseSineInOut::create(engine::MoveBy::create(period / 2, delta));
    auto* back = engine::EaseSineInOut::create(engine::MoveBy::create(period / 2, -delta));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(out, back)));
}

void AnimationManager::dropStar(engine::Node* cell, const engine::Vec2& position) {
    cell->setPosition(position + engine::Vec2{0, dropHeight});
    cell->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(dropStarDuration, position)));
}

engine::Action* AnimationManager::highlightStar(StarSprite* cell, bool withAnim) {
    const float scale = cell->getOriginalScale();
    auto* pulse = engine::Sequence::create(
        withAnim ? engine::CallFunc::create([cell] { cell->playIdleAnimation(); }) : nullptr,
        engine::ScaleTo::create(highlightHalfPeriod, scale * highlightScale),
        engine::ScaleTo::create(highlightHalfPeriod, scale));
    return engine::RepeatForever::create(pulse);
}

void AnimationManager::runTutorialFingerAnimation(const engine::Vec2& from, const engine::Vec2& to,
                                                  engine::Node* layer) {
    const auto& sequence = tutorialFingerAnimationSequence;
    auto* finger = engine::Sprite::createWithSpriteFrameName(frameName(tutorialFingerAnimationFormat, sequence[0]));
    finger->setName(fingerName);
    finger->setPosition(from);
    layer->addChild(finger, 100);
    auto frames = createAnimationFrames(tutorialFingerAnimationFormat, static_cast<int>(sequence.size()), 0, sequence);
    const float duration = fingerFrameTime * static_cast<float>(sequence.size());
    auto* animation = engine::Animation::createWithSpriteFrames(frames, fingerFrameTime);
    finger->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Animate::create(animation),
        engine::Sequence::create(engine::Place::create(from), engine::MoveTo::create(duration, to)))));
}

void AnimationManager::explodeCurrentStar(const engine::Vec2& position, StarSprite* cell, engine::Node* layer,
                                          int strength) {
    (void)cell;
    if (effectsUnseen()) return;
    auto* burst = engine::Sprite::createWithSpriteFrameName(burstFrame);
    burst->setPosition(position);
    burst->setScale(0.2f);
    layer->addChild(burst, 10);
    const float size = 0.5f + 0.5f * static_cast<float>(strength);
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(burstDuration, size), engine::FadeOut::create(burstDuration)),
        engine::RemoveSelf::create()));
}

void AnimationManager::runSwingAnimation(engine::Node* node, float length, float angle, float unit, bool clockwise,
                                         bool damped, float delay) {
    const float swingTime = unit * std::sqrt(length);
    std::vector<engine::FiniteTimeAction*> swings;
    swings.push_back(engine::DelayTime::create(delay));
    float amplitude = angle;
    float side = clockwise ? 1.0f : -1.0f;
    do {
        swings.push_back(engine::EaseSineInOut::create(engine::RotateTo::create(swingTime, side * amplitude)));
        side = -side;
        amplitude *= 0.7f;
    } while (damped && amplitude > 0.5f);
    swings.push_back(engine::EaseSineInOut::create(engine::RotateTo::create(swingTime, 0)));
    node->runAction(engine::Sequence::createWithVector(swings));
}

void AnimationManager::runSwingAnimationInOut(engine::Node* node, float angle, float period) {
    if (effectsUnseen()) return;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::RotateTo::create(period / 2, angle)),
        engine::EaseSineInOut::create(engine::RotateTo::create(period / 2, -angle)))));
}

void AnimationManager::runCloudAnimation(engine::Node* node, float distance) {
    if (effectsUnseen()) return;
    const engine::Vec2 start = node->getPosition();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(distance / cloudSpeed, {distance, 0}),
                                 engine::Place::create(start))));
}
