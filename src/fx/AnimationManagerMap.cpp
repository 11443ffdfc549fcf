// The map's scenery and the showcased achievement's highlight.
#include <map>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"

const std::string AnimationManager::sideCloudFormat = "mapclouds/side_yun%03d.webp";
const std::string AnimationManager::mapScrollName = "scrollNode";
const std::string AnimationManager::mapScrollUnlockedName = "scrollNodeUnlocked";
// The outer index is the segment type and the inner order must match the order of the sprites
// under the animation root.
const std::vector<std::vector<std::string>> AnimationManager::mapAnimationFormat = {
    {"haitanyi_%02d.webp", "muxiang_%02d.webp"},
    {"huo_%02d.webp"},
    {"niaoyi_%02d.webp", "niaoer_%02d.webp", "niaosan_%02d.webp"},
    {"xueren_%02d.webp"},
    {"chuan_%02d.webp"},
};

namespace {

constexpr float sceneryFrameTime = 0.12f;
constexpr float scrollUnrollTime = 0.45f;
const std::vector<int> sceneryFrames = {1, 2, 3, 4, 5, 6, 7, 8};

// Motion on top of the frame loops, by segment type.
struct SceneryMotion {
    float bob;  // units up and back
    float bobPeriod;
    float rock;  // degrees to each side
    float rockPeriod;
};
// Types without an entry play their frame loops and nothing more; a zero bob or rock switches that
// motion off.
const std::map<int, SceneryMotion> sceneryMotions = {
    {2, {8, 1.6f, 0, 0}},     // forest birds
    {4, {6, 2.4f, 3, 4.8f}},  // the boat on the waves
};

struct SideCloud {
    bool left;
    float heightShare;  // of the window height
    float sway;         // units in from the edge
    float period;
};
constexpr float cloudHidden = 0.4f;  // share of a cloud's width beyond its edge
constexpr float cloudScale = 0.7f;
constexpr std::uint8_t cloudOpacity = 215;
const SideCloud sideClouds[] = {{true, 0.3f, 40, 8}, {false, 0.55f, 50, 10}, {true, 0.8f, 30, 12}};

constexpr float starsTurnTime = 20;  // seconds per turn
constexpr float starsGlitterTime = 1.5f;
constexpr std::uint8_t starsGlitterLow = 160;

constexpr float lightTurnTime = 6;
constexpr float lightBreathTime = 0.8f;
constexpr std::uint8_t lightBreathLow = 170;
constexpr float logoSwayAngle = 4;
constexpr float logoSwayPeriod = 3;

// `half` is the length of one fade, so a whole breath takes twice as long. The loop ends each
// round at 255, so callers set that opacity first to make the first round like the rest.
engine::Action* breathe(float half, std::uint8_t low) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeTo::create(half, low)),
        engine::EaseSineInOut::create(engine::FadeTo::create(half, 255))));
}

}  // namespace

void AnimationManager::runMapAnimation(engine::Node* animationRoot, int type) {
    if (type < 0 || type >= static_cast<int>(mapAnimationFormat.size())) return;
    const std::vector<std::string>& formats = mapAnimationFormat[static_cast<std::size_t>(type)];
    const auto motion = sceneryMotions.find(type);
    std::size_t next = 0;
    for (engine::Node* child : animationRoot->getChildren()) {
        if (next == formats.size()) break;
        // The segment's sprites take the group's loops in order, each from its own
        // frame so neighbours do not move in step.
        const int offset = static_cast<int>(next) * 3;
        // The offsets are 0, 3 and 6, so three birds start at frames 1, 4 and 7. `next` moves on
        // even when no frames are found, which keeps later sprites paired with their own formats.
        const std::vector<engine::SpriteFrame*> frames = createAnimationFrames(
            formats[next++], static_cast<int>(sceneryFrames.size()), offset, sceneryFrames);
        // A sprite without frames gets no loop but still bobs and rocks below.
        if (!frames.empty())
            child->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, sceneryFrameTime))));
        if (motion == sceneryMotions.end()) continue;
        const SceneryMotion& m = motion->second;
        if (m.bob > 0) applyHover(child, HoverMode::Up, m.bob, m.bobPeriod);
        // The boat's rock lasts 4.8 s against a bob of 2.4 s, so it bobs twice for each full rock.
        if (m.rock > 0) runSwingAnimationInOut(child, m.rock, m.rockPeriod);
    }
}

void AnimationManager::runSideCloudsAnimation(engine::Node* layer) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    int number = 1;
    for (const SideCloud& cloud : sideClouds) {
        const std::string name = "sideCloud" + std::to_string(number);
        // The number names the node and also picks its picture, so the order of the cloud table
        // decides which cloud goes where. Removing the old node first also ends its sway.
        layer->removeChildByName(name);
        auto* sprite = engine::Sprite::create(frameName(sideCloudFormat, number));
        sprite->setName(name);
        // Partly off screen, smaller and a little see-through, so the clouds
        // frame the path without hiding buttons or scenery.
        sprite->setAnchorPoint({cloud.left ? cloudHidden : 1.0f - cloudHidden, 0.5f});
        sprite->setScale(cloudScale);
        sprite->setOpacity(cloudOpacity);
        // The anchor sits on the window edge: 0.4 for a left cloud and 0.6 for a right one, so
        // either way 40% of the width lies outside.
        sprite->setPosition(cloud.left ? 0 : win.width, win.height * cloud.heightShare);
        layer->addChild(sprite);
        // Positive x leads inwards from the left edge, negative from the right. The way back is
        // the exact opposite, so the cloud does not creep over many rounds; the first one takes 4
        // s in and 4 s out.
        const engine::Vec2 in{cloud.left ? cloud.sway : -cloud.sway, 0};
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveBy::create(cloud.period / 2, in)),
                                     engine::EaseSineInOut::create(engine::MoveBy::create(cloud.period / 2, -in)))));
        ++number;
    }
}

void AnimationManager::runBackgroundStarsAnimation(engine::Node* stars) {
    // Without this a second call would add another turn on top of the first and double the speed.
    // It also ends whatever else runs on the node. The angle is left as it is, since a full turn
    // can loop from anywhere.
    stars->stopAllActions();
    stars->setOpacity(255);
    stars->runAction(engine::RepeatForever::create(engine::RotateBy::create(starsTurnTime, 360)));
    stars->runAction(breathe(starsGlitterTime / 2, starsGlitterLow));
}

void AnimationManager::applyAchievementHighlightEffect(engine::Node* logo, engine::Node* light) {
    if (light) {
        light->stopAllActions();
        light->setOpacity(255);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(lightTurnTime, 360)));
        // The whole time is passed as one fade here, so the light breathes once in 1.6 s, whereas
        // the stars pass half of theirs and glitter once in 1.5 s.
        light->runAction(breathe(lightBreathTime, lightBreathLow));
    }
    if (logo) {
        logo->stopAllActions();
        // A sway stopped half way leaves the logo leaning, so it is set upright before the new one
        // starts.
        logo->setRotation(0);
        runSwingAnimationInOut(logo, logoSwayAngle, logoSwayPeriod);
    }
}

void AnimationManager::toggleMapScroll(engine::Node* buttonNode, bool open, bool animated) {
    engine::Node* rolled = buttonNode->getChildByName(mapScrollName);
    engine::Node* unrolled = buttonNode->getChildByName(mapScrollUnlockedName);
    engine::Node* shown = open ? unrolled : rolled;
    engine::Node* hidden = open ? rolled : unrolled;
    // Hiding comes before the check on the other scroll, so a button with just one of the two
    // children still drops the wrong one.
    if (hidden) {
        hidden->stopAllActions();
        hidden->setVisible(false);
    }
    if (!shown) return;
    shown->stopAllActions();
    shown->setVisible(true);
    // An unroll cut short leaves the scroll narrow, so full size is restored even when nothing is
    // animated. Both scrolls are taken to have a natural scale of 1; another scale set elsewhere
    // would be lost.
    shown->setScale(1);
    if (!animated || effectsUnseen()) return;
    // The scroll unrolls sideways from its middle, as paper springs open.
    shown->setScaleX(0.05f);
    // The back easing carries the width a little past 1 before it settles; the height is already 1
    // and stays there.
    shown->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(scrollUnrollTime, 1, 1)));
}
