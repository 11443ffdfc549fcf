// The effects of the turn flow and the level end: banners, goal flights,
// recolouring, hatcheries, bonus bombs and the chickens.
#include <algorithm>

#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

const std::string AnimationManager::colorSwitchingFormat = "shuaxin_%02d.webp";
const std::vector<int> AnimationManager::colorSwitchingSequence = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::string AnimationManager::eggDropFormat = "Rhinoceros_%02d.webp";
const std::vector<int> AnimationManager::eggDropSequence = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::string AnimationManager::lossImage = "loss.webp";
const std::string AnimationManager::lossImageEN = "toobad.webp";
const std::string AnimationManager::goalCompleteGlowName = "goalCompleteGlow";
// The order must match the values of ChickenState, since runChickenAnimation uses the state as an
// index here. A state past the end makes at() throw.
const std::vector<std::string> AnimationManager::chickenStateNames = {
    "idle", "stand", "exciting1", "exciting2", "exciting3", "sleepy", "Anxious", "Fear", "kick",
};

namespace {

const std::string readyImage = "Ready.webp";
const std::string goImage = "Go.webp";
const std::string backgroundStarImage = "backgroundStar.webp";
const std::string bonusImage = "bonustime.webp";
const std::string rainbowImage = "rainbowtime.webp";
const std::string bombImage = "bomb.webp";
const std::string eggImage = "egg.webp";
const std::string bombTrailTexture = "trails/rainbowTrail.webp";
// The other layers are set from this one: streaks and the stars behind the words lie one below,
// the recolouring swirl ten below.
constexpr int bannerZOrder = 100;
constexpr float bannerIn = 0.3f;
constexpr float bannerHold = 0.7f;
constexpr float bannerOut = 0.3f;
constexpr float goalFlightDuration = 0.8f;
constexpr float flickerStep = 0.03f;
// Six steps of 0.03 s make 0.18 s, which randomColor also waits when the flicker is not shown.
constexpr int flickerSteps = 6;
constexpr float switchFrameTime = 0.05f;
constexpr float goalCompleteFrameTime = 1.0f / 15;
constexpr float hatchFrameTime = 0.05f;
constexpr float lossBannerDrop = 0.5f;
constexpr float lossBannerHold = 1.0f;
constexpr float lossBannerFade = 0.4f;
constexpr float eggFlightDuration = 0.6f;
constexpr float bombFlightDuration = 0.9f;
// Sets when runChickenLossAnimation reports done, whatever the length of the animation it plays.
constexpr float lossDuration = 2.0f;
constexpr float lossDurationSimplified = 1.0f;
// A recolour names its colour, so these weights are never drawn from.
const std::vector<int> colourGivenRates = {1, 2, 3, 4, 5};

void showBanner(engine::Node* layer, const engine::Vec2& centre, const std::string& image, const std::string& sound) {
    // The banner pops in slightly past full size and settles, holds, fades and removes itself
    // after 1.3 s. Nothing is reported back, so a caller that must wait has to time it separately.
    auto* banner = engine::Sprite::create(image);
    banner->setPosition(centre);
    banner->setScale(0);
    layer->addChild(banner, bannerZOrder);
    SFX::sound(sound);
    banner->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(bannerIn, 1)),
                                               engine::DelayTime::create(bannerHold),
                                               engine::FadeOut::create(bannerOut), engine::RemoveSelf::create()));
}

// A colour change keeps everything else the cell has (hit points, threshold,
// glue), so only the colour and the look it is drawn with change.
void recolour(StarSprite* cell, int colour, const std::vector<int>& dropRates) {
    // These values are read before transformStar and written back after it, so whatever it sets
    // for them does not last. Another property that should survive a recolour has to be added to
    // both halves.
    const int hitPoints = cell->getHitPoints();
    const int threshold = cell->getExplodeThreshold();
    const bool droppable = cell->getIsDroppable();
    const bool selectable = cell->getIsSelectable();
    const bool passable = cell->getIsPassable();
    const int inactive = cell->getInactiveSteps();
    cell->transformStar(cell->getStarType(), dropRates, {StarSprite::colorIndexToColorParam(colour), threshold});
    cell->setHitPoints(hitPoints);
    cell->setExplodeThreshold(threshold);
    cell->setIsDroppable(droppable);
    cell->setIsSelectable(selectable);
    cell->setIsPassable(passable);
    cell->setInactiveSteps(inactive);
}

// Where the egg lands it cracks and a chick hops out, over the bird it turns.
void hatchEgg(engine::Node* layer, const engine::Vec2& at) {
    const auto& sequence = AnimationManager::eggDropSequence;
    auto frames = AnimationManager::createAnimationFrames(AnimationManager::eggDropFormat,
                                                          static_cast<int>(sequence.size()), 0, sequence);
    // Without frames no sprite is added, as nothing would take it away again.
    if (frames.empty()) return;
    auto* hatch = engine::Sprite::create();
    hatch->setSpriteFrame(frames.front());
    hatch->setPosition(at);
    layer->addChild(hatch, bannerZOrder);
    hatch->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, hatchFrameTime)),
        engine::RemoveSelf::create()));
}

// The start of the curve is the node's position when the action begins, so from must equal it or
// the arc is bent wrongly. From (100, 100) to (300, 400) the control points are (140, 300) and
// (300, 550): a steep climb, then a drop onto the target from above.
engine::FiniteTimeAction* curveTo(float duration, const engine::Vec2& from, const engine::Vec2& to) {
    engine::BezierConfig curve;
    curve.controlPoint_1 = from + engine::Vec2{(to.x - from.x) * 0.2f, 200};
    curve.controlPoint_2 = to + engine::Vec2{0, 150};
    curve.endPosition = to;
    return engine::BezierTo::create(duration, curve);
}

}  // namespace

// "Ready" takes 0.9 s to pop in, hold and fade, which is the delay "Go" starts with, so the words
// follow each other without overlapping. onDone comes after 1.7 s. A change to one word's times
// has to be matched in the other.
void AnimationManager::readyGo(engine::Node* layer, const engine::Vec2& centre, std::function<void()> onDone) {
    auto* stars = engine::Sprite::create(backgroundStarImage);
    stars->setPosition(centre);
    layer->addChild(stars, bannerZOrder - 1);
    runBackgroundStarsAnimation(stars);
    auto* ready = engine::Sprite::create(readyImage);
    auto* go = engine::Sprite::create(goImage);
    for (auto* word : {ready, go}) {
        word->setPosition(centre);
        word->setScale(0);
        layer->addChild(word, bannerZOrder);
    }
    SFX::sound(SFX::SFX_readygo);
    ready->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(bannerIn, 1)),
                                              engine::DelayTime::create(0.4f), engine::FadeOut::create(0.2f),
                                              engine::RemoveSelf::create()));
    // This sequence also clears the stars, which have no removal of their own here, and does so
    // before onDone so the callback finds them gone.
    go->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f),
                                           engine::EaseBackOut::create(engine::ScaleTo::create(bannerIn, 1)),
                                           engine::DelayTime::create(0.3f), engine::FadeOut::create(0.2f),
                                           engine::CallFunc::create([stars] { stars->removeFromParent(); }),
                                           engine::CallFunc::create(std::move(onDone)), engine::RemoveSelf::create()));
}

void AnimationManager::bonusTime(engine::Node* layer, const engine::Vec2& centre) {
    showBanner(layer, centre, bonusImage, SFX::SFX_bonus_time);
}

void AnimationManager::rainbowTime(engine::Node* layer, const engine::Vec2& centre) {
    showBanner(layer, centre, rainbowImage, SFX::SFX_rainbow_time);
}

// Arc and scaling last the same 0.8 s; scale is the size the node lands with, not a factor on its
// present one. The node should stand at from when the action starts.
engine::FiniteTimeAction* AnimationManager::goalFlight(const engine::Vec2& from, const engine::Vec2& target,
                                                       float scale) {
    return engine::Spawn::create(engine::EaseSineInOut::create(curveTo(goalFlightDuration, from, target)),
                                 engine::ScaleTo::create(goalFlightDuration, scale));
}

// Draws a new colour from dropRates after the delay and a short flicker, then lowers counter by
// one. The time is delay + 0.18 s whether the flicker is shown or not, so the turn keeps the same
// pace.
void AnimationManager::randomColor(StarSprite* cell, const std::vector<int>& dropRates, float delay, int* counter) {
    std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(delay)};
    // The flicker shows other colours' looks only; the cell keeps its colour
    // until the last step draws the new one. Nobody sees it with instant
    // effects, so there the steps only wait.
    if (effectsUnseen()) {
        steps.push_back(engine::DelayTime::create(flickerStep * flickerSteps));
    } else {
        // A negative colour index is treated as 0, since the remainder below must not be negative.
        // From colour 3 the looks shown are 4, 0, 1, 2, 3, 4.
        const int start = std::max(cell->getColorIndex(), 0);
        for (int i = 0; i < flickerSteps; ++i) {
            steps.push_back(engine::CallFunc::create([cell, start, i] { cell->showColourLook((start + 1 + i) % 5); }));
            steps.push_back(engine::DelayTime::create(flickerStep));
        }
    }
    // dropRates is captured by copy because the caller's list may be gone by then. The colour is
    // drawn when this step runs, so the order in which cells finish decides the order of the
    // draws.
    steps.push_back(engine::CallFunc::create([cell, dropRates, counter] {
        recolour(cell, StarSprite::randomColorIndex(dropRates), dropRates);
        --*counter;
    }));
    cell->runAction(engine::Sequence::createWithVector(steps));
}

// The cell's own sequence does the work: the colour changes at 0.25 s, when the swirl is halfway,
// and counter drops at 0.5 s, when it is over. The swirl is only a picture, so a null layer or
// unseen effects leave that timing as it is.
void AnimationManager::switchColor(StarSprite* cell, int colour, engine::Node* layer, int* counter) {
    const float duration = switchFrameTime * static_cast<float>(colorSwitchingSequence.size());
    cell->runAction(engine::Sequence::create(engine::DelayTime::create(duration / 2),
                                             engine::CallFunc::create([cell, colour] {
                                                 recolour(cell, colour, colourGivenRates);
                                             }),
                                             engine::DelayTime::create(duration / 2),
                                             engine::CallFunc::create([counter] { --*counter; })));
    if (effectsUnseen() || !layer) return;
    // The refresh swirl covers the cell while its colour changes under it.
    auto frames = createAnimationFrames(colorSwitchingFormat, static_cast<int>(colorSwitchingSequence.size()), 0,
                                        colorSwitchingSequence);
    // Leaving here is harmless to the count, as the sequence on the cell is already running.
    if (frames.empty()) return;
    auto* swirl = engine::Sprite::create();
    swirl->setSpriteFrame(frames.front());
    swirl->setPosition(cell->getPosition());
    layer->addChild(swirl, bannerZOrder - 10);
    swirl->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, switchFrameTime)),
        engine::RemoveSelf::create()));
}

void AnimationManager::runHatcheryAnimation(StarSprite* hatchery, int stepsLeft, int interval,
                                            const engine::Vec2* target, std::function<void()> onDone,
                                            engine::Node* layer) {
    // The shake grows as the hatchery's cool-down runs out.
    const int strength = interval > 0 ? std::max(1, interval - std::max(stepsLeft, 0)) : 1;
    // For an interval of 3, steps left of 3, 2, 1 and 0 give strengths 1, 1, 2 and 3, so the shake
    // reaches 3, 3, 4 and 5. An interval of zero or less counts as strength 1.
    runShakeAnimation(hatchery, 2.0f + static_cast<float>(strength), 3);
    SFX::sound(target ? SFX::SFX_hatchery_shake_final : SFX::SFX_hatchery_shake, true);
    // Without a target this is just the warning shake: no egg flies and onDone is never called, so
    // a caller must not wait for it.
    if (!target) return;
    // The egg's flight times the spawn, so it runs seen or not; only its picture is left out unseen.
    const bool unseen = effectsUnseen();
    // Unseen, an empty sprite takes the egg's place and serves as the timer for the same 0.6 s.
    auto* egg = unseen ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrameName(eggImage);
    egg->setPosition(hatchery->getPosition());
    layer->addChild(egg, bannerZOrder);
    if (!unseen) {
        // Thrown high, the egg tumbles and looms larger at the top of its arc.
        egg->setScale(0.5f);
        // Tumbling and scaling run beside the flight started below; they touch rotation and scale
        // while the flight touches position, so they do not disturb each other.
        egg->runAction(engine::Spawn::create(
            engine::RotateBy::create(eggFlightDuration, 360),
            engine::Sequence::create(engine::ScaleTo::create(eggFlightDuration / 2, 0.8f),
                                     engine::ScaleTo::create(eggFlightDuration / 2, 0.5f))));
    }
    // Copied now, because the pointer need not be valid any more when the egg lands.
    const engine::Vec2 landing = *target;
    // The chick's sprite is added before onDone, so it is on the layer when the callback changes
    // the bird beneath. The egg goes last, since it carries the sequence.
    egg->runAction(engine::Sequence::create(curveTo(eggFlightDuration, hatchery->getPosition(), landing),
                                            engine::CallFunc::create([layer, landing, unseen] {
                                                if (!unseen) hatchEgg(layer, landing);
                                            }),
                                            engine::CallFunc::create(std::move(onDone)), engine::RemoveSelf::create()));
}

// Returns the flight time of 0.9 s in each case, even with no targets or unseen effects, so the
// caller can time the blasts by it. Targets are not touched beyond reading their positions once,
// at the start.
float AnimationManager::dropBonusBomb(const engine::Vec2& from, const std::vector<StarSprite*>& targets,
                                      engine::Node* layer) {
    // The bombs only show: the rules time the blasts by the flight's length.
    for (StarSprite* target : targets) {
        // Leaves the loop, not the method: the sound and the returned time are still needed.
        if (effectsUnseen()) break;
        const engine::Vec2 to = target->getPosition();
        // A glowing streak rides the same curve just behind the bomb.
        auto* streak = engine::MotionStreak::create(0.35f, 3, 36, {255, 230, 160}, bombTrailTexture);
        // Additive blending brightens what lies below, which makes the streak glow.
        streak->setBlendAdditive(true);
        streak->setPosition(from);
        layer->addChild(streak, bannerZOrder - 1);
        // The wait after landing equals the fade time given to the streak, so its tail dies out
        // before the node is removed.
        streak->runAction(engine::Sequence::create(curveTo(bombFlightDuration, from, to),
                                                   engine::DelayTime::create(0.35f), engine::RemoveSelf::create()));
        auto* bomb = engine::Sprite::create(bombImage);
        bomb->setPosition(from);
        layer->addChild(bomb, bannerZOrder);
        // The same curve and time as the streak's, one layer higher, so the bomb covers the head
        // of its trail.
        bomb->runAction(engine::Sequence::create(curveTo(bombFlightDuration, from, to), engine::RemoveSelf::create()));
    }
    if (!targets.empty()) SFX::sound(SFX::SFX_bonus_time_pop, true);
    return bombFlightDuration;
}

void AnimationManager::runGoalCompleteAnimation(engine::Node* sprite) {
    if (!sprite || effectsUnseen()) return;
    const auto& sequence = goalStarEffectSequence;
    auto frames = createAnimationFrames(goalStarEffectFormat, static_cast<int>(sequence.size()), 0, sequence);
    if (frames.empty()) return;
    // An earlier glow is dropped first, so repeated calls do not pile up loops. This comes after
    // the frame check, which means a glow already there stays if no frames are found.
    sprite->removeChildByName(goalCompleteGlowName);
    auto* glow = engine::Sprite::create();
    glow->setName(goalCompleteGlowName);
    glow->setSpriteFrame(frames.front());
    const engine::Size size = sprite->getContentSize();
    // A child's position counts from the sprite's lower left corner, so half the size is its
    // middle.
    glow->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(glow, 1);
    // The glow loops until it is removed by name or goes with its sprite.
    glow->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, goalCompleteFrameTime))));
}

// The banner starts 260 above the centre and bounces down in 0.5 s, fully visible after half of
// that. It holds for 1 s, fades in 0.4 s and is gone after 1.9 s.
void AnimationManager::showLossBanner(engine::Node* layer, const engine::Vec2& centre, bool english) {
    if (effectsUnseen()) return;
    auto* banner = engine::Sprite::createWithSpriteFrameName(english ? lossImageEN : lossImage);
    banner->setPosition(centre + engine::Vec2{0, 260});
    banner->setOpacity(0);
    layer->addChild(banner, bannerZOrder);
    banner->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseBounceOut::create(engine::MoveTo::create(lossBannerDrop, centre)),
                              engine::FadeIn::create(lossBannerDrop / 2)),
        engine::DelayTime::create(lossBannerHold), engine::FadeOut::create(lossBannerFade),
        engine::RemoveSelf::create()));
}

void AnimationManager::runChickenAnimation(engine::Node* chickenHolder, ChickenState state, float delay) {
    if (!chickenHolder) return;
    const std::string name = chickenStateNames.at(static_cast<std::size_t>(state));
    // Name and state are captured by copy since this may run after the delay. The children are
    // looked up when it runs, so an armature added in the meantime plays too.
    auto play = [chickenHolder, name, state] {
        for (engine::Node* child : chickenHolder->getChildren()) {
            if (auto* chicken = dynamic_cast<engine::Armature*>(child)) {
                // An armature without this animation keeps doing what it did. The comparison with
                // Stand relies on the enum's order: Stand and the states before it pass true.
                if (chicken->getAnimation()->hasAnimation(name))
                    chicken->getAnimation()->play(name, state <= ChickenState::Stand);
            }
        }
        // Looked up once per call, outside the loop, so several chickens in a holder make one
        // sound. A state without an entry is silent.
        if (auto emotion = SFX::SFX_chicken_emotions.find(state); emotion != SFX::SFX_chicken_emotions.end())
            SFX::sound(emotion->second, true);
    };
    // With no delay the change happens before this method returns, not on a later frame.
    if (delay <= 0) {
        play();
        return;
    }
    chickenHolder->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(play)));
}

// The end is timed by a fixed wait, 1 s simplified or 2 s in full, so onDone still comes when the
// animation is missing. The simplified form also leaves out the falling sound.
void AnimationManager::runChickenLossAnimation(engine::Node* layer, const engine::Vec2& position, bool simplified,
                                               std::function<void()> onDone) {
    auto* chicken = engine::Armature::create(Global::chickenLossArmName);
    chicken->setPosition(position);
    layer->addChild(chicken, bannerZOrder);
    const std::string animation = simplified ? "loss_short" : "loss";
    if (chicken->getAnimation()->hasAnimation(animation)) chicken->getAnimation()->play(animation);
    if (!simplified) SFX::sound(SFX::SFX_fail_fall);
    chicken->runAction(engine::Sequence::create(engine::DelayTime::create(simplified ? lossDurationSimplified : lossDuration),
                                                engine::CallFunc::create(std::move(onDone)), engine::RemoveSelf::create()));
}

void AnimationManager::runStarCriteriaAnimation(engine::Node* star) {
    if (!star) return;
    // The star should be at rest here, as this scale is the one it settles back to after swelling
    // to 1.4 times its size.
    const float scale = star->getScale();
    SFX::sound(SFX::SFX_star_get);
    star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, scale * 1.4f),
                                             engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, scale))));
}

// The tag marks the fade on the node itself, so repeated calls neither restart it nor stack a
// second one. The root is removed after 0.3 s, so a caller should not hold on to it.
void AnimationManager::fadeOutComboText(engine::Node* comboRoot) {
    constexpr int fadeTag = 7301;  // a fade already under way is not started again
    if (comboRoot->getActionByTag(fadeTag)) return;
    auto* fade = engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create());
    fade->setTag(fadeTag);
    comboRoot->runAction(fade);
}

// Both ends are given in world coordinates and converted to the layer's own. On arrival pending
// changes by direction times units, so 5 units with direction -1 take 5 off; it may be null.
void AnimationManager::flyStaminaTrail(const engine::Vec2& from, const engine::Vec2& to, engine::Node* layer,
                                       int units, int direction, int* pending, std::function<void()> onDone) {
    constexpr float trailDuration = 0.6f;
    auto* trail = engine::Sprite::create("trails/trail_blue.webp");
    trail->setPosition(layer->convertToNodeSpace(from));
    layer->addChild(trail, bannerZOrder);
    SFX::sound(SFX::SFX_fly_light_trail);
    // pending is updated in the step before onDone, so the callback already sees the new value.
    trail->runAction(engine::Sequence::create(
        curveTo(trailDuration, trail->getPosition(), layer->convertToNodeSpace(to)),
        engine::CallFunc::create([pending, units, direction] {
            if (pending) *pending += direction * units;
        }),
        engine::CallFunc::create(std::move(onDone)), engine::RemoveSelf::create()));
}

void AnimationManager::makeFloatText(engine::Node* layer, const std::string& text, const engine::Vec2& position) {
    auto* label = engine::Label::createWithTTF(text, "HYRunYuanJ.ttf", 48);
    label->enableShadow();
    // Floated over cream boards as well as the dark map: a dark rim keeps the white text readable on both.
    label->enableOutline(engine::Color4B{84, 37, 0, 255}, 3);
    label->setPosition(position);
    layer->addChild(label, bannerZOrder);
    // The text climbs 80 in one second and fades over the second half, then removes itself.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(1.0f, {0, 80}),
                              engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f))),
        engine::RemoveSelf::create()));
}

void AnimationManager::applyWiggle(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::RotateTo::create(0.08f, 6), engine::RotateTo::create(0.16f, -6),
        engine::RotateTo::create(0.16f, 6), engine::RotateTo::create(0.08f, 0))));
}

void AnimationManager::pressNudge(engine::Node* node) {
    constexpr int nudgeTag = 7302;  // presses during a nudge do not shrink the button further
    // This test has to come before the scales are read: during a nudge they would be the shrunken
    // ones, and the button would settle at that size.
    if (!node || node->getActionByTag(nudgeTag)) return;
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    // Shrinks to 0.88 in 0.07 s, then springs back slightly past full size and settles, 0.25 s in
    // all.
    auto* nudge = engine::Sequence::create(engine::ScaleTo::create(0.07f, scaleX * 0.88f, scaleY * 0.88f),
                                           engine::EaseBackOut::create(engine::ScaleTo::create(0.18f, scaleX, scaleY)));
    nudge->setTag(nudgeTag);
    node->runAction(nudge);
}

// Fades to low, back to high, then holds there. The hold is kept at 0.01 s or more, so a round
// still takes some time even when both fades and the hold are given as 0.
void AnimationManager::applyTwinkle(engine::Node* node, float fadeOut, float fadeIn, float hold, std::uint8_t low,
                                    std::uint8_t high) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(fadeOut, low), engine::FadeTo::create(fadeIn, high),
                                 engine::DelayTime::create(std::max(hold, 0.01f)))));
}
