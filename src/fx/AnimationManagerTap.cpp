/*
 * Plays the effects that answer a tap on the board: explosions, combo counter, score flights,
 * trails, chain links and the hammer. Most build a short-lived node on the given layer and run a
 * sequence on it that ends by removing it. Results the caller waits for, such as points, a counter
 * or the hammer's hit, are delivered from callbacks inside those sequences, so the cells, layers
 * and pointers handed in must live until then. When effects are unseen, purely visual work is
 * skipped but these deliveries still happen after their time.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionDelayedCall.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

const std::vector<std::string> AnimationManager::explosionFormat = {"b1_%02d.webp", "b2_%02d.webp"};
const std::vector<int> AnimationManager::explosionAnimationSequence = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// All the types listed share one set of frames, played with explosionAnimationSequenceOther, which
// has nine entries where the plain explosions have ten.
const std::map<StarType, std::string> AnimationManager::explosionFormatOther = {
    {StarType::Rabbit, "teshu_%02d.webp"},           {StarType::Eagle, "teshu_%02d.webp"},
    {StarType::Cage, "teshu_%02d.webp"},             {StarType::SnowBlock, "teshu_%02d.webp"},
    {StarType::BridgeHorizontal, "teshu_%02d.webp"}, {StarType::BridgeVertical, "teshu_%02d.webp"},
    {StarType::BridgeFourWay, "teshu_%02d.webp"},    {StarType::Owl, "teshu_%02d.webp"},
};
const std::vector<int> AnimationManager::explosionAnimationSequenceOther = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::string AnimationManager::scoreParticlesFormat = "lizi_%02d.webp";
// Running up to 3 and back down lets the loop restart on the frame it ended with, so the particle
// does not jump; a round takes 0.25 s.
const std::vector<int> AnimationManager::scoreParticles = {1, 2, 3, 2, 1};
const std::string AnimationManager::emergeStarFormat = "Special-cube_%02d.webp";
const std::vector<int> AnimationManager::emergeStarSequence = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const std::string AnimationManager::explodeChainFormat = "zhongduan_%02d.webp";
const std::vector<int> AnimationManager::explodeChainSequence = {1, 2, 3, 4, 5};
const std::string AnimationManager::explodeChainOrbFormat = "touwei_%02d.webp";
const std::vector<int> AnimationManager::explodeChainOrbSequence = {1, 2, 3, 4, 5};
const std::string AnimationManager::rainbowTrailFrame = "trails/rainbowTrail.webp";
const std::string AnimationManager::comboTextImage = "combo.webp";
const std::string AnimationManager::comboNumFormat = "combo_num_%02d.webp";
// showComboText finds and replaces an earlier combo by this name.
const std::string AnimationManager::comboRootName = "comboRoot";
const std::string AnimationManager::comboNumRootName = "comboNumRoot";
const std::string AnimationManager::comboTextName = "comboText";
const std::string AnimationManager::explodeOneArmName = "hammer";
const std::string AnimationManager::explodeOneAnimation = "hammer";
const std::string AnimationManager::explodeOneHitEvent = "hit";
// The cell's remaining hit points are appended to this, so a block left with 2 plays "break2".
const std::string AnimationManager::snowBreakAnimation = "break";

namespace {

// The largest offset on each axis: spread() maps a draw of 0 to -30, 0.5 to 0 and 0.75 to 15.
constexpr float particleSpread = 30;
constexpr float particleFrameTime = 0.05f;
constexpr float trailDuration = 0.5f;
constexpr float comboScaleIn = 0.2f;
constexpr float comboHold = 0.8f;
constexpr float comboFade = 0.3f;
constexpr float comboDigitWidth = 40;
constexpr float shakeStep = 0.015f;
constexpr float snowBreakDuration = 1.4f;
// The blow lands by this time even when the hammer's armature never says so.
constexpr float hammerLongest = 1.2f;

// Effects draw from a generator of their own, so what the board does next
// never depends on how many particles flew.
float spread() { return (Utils::randFloat01() * 2 - 1) * particleSpread; }

// A frame loop on a plain sprite; a sprite whose frames are all missing, or
// that nobody sees, stays blank.
engine::Sprite* frameSprite(const std::string& format, const std::vector<int>& sequence, bool loop) {
    // The result is a sprite in each case, so callers can place it and time it without a check. It
    // does not remove itself; each caller adds the sequence that does.
    auto* sprite = engine::Sprite::create();
    if (AnimationManager::effectsUnseen()) return sprite;
    auto frames = AnimationManager::createAnimationFrames(format, static_cast<int>(sequence.size()), 0, sequence);
    if (frames.empty()) return sprite;
    sprite->setSpriteFrame(frames.front());
    auto* animate = engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, particleFrameTime));
    // The two action types need a common base for the conditional, hence the cast.
    sprite->runAction(loop ? static_cast<engine::Action*>(engine::RepeatForever::create(animate)) : animate);
    return sprite;
}

}  // namespace

// Show and Hide bracket the frames, so a tile that is hidden beforehand is seen just while they
// play and is hidden again afterwards. A tile that is not a sprite is left alone.
void AnimationManager::explodeStar(engine::Node* tile, const std::vector<engine::SpriteFrame*>& frames, float delay) {
    auto* sprite = dynamic_cast<engine::Sprite*>(tile);
    if (!sprite || frames.empty() || effectsUnseen()) return;
    auto* animation = engine::Animation::createWithSpriteFrames(frames, explosionFrameTime);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                               engine::Animate::create(animation), engine::Hide::create()));
}

// Builds the action for one cell of an explosion and leaves running it to the caller, who must
// allow for a null result. Just the source cell carries the explosion picture and the sound, so a
// group of cells sounds once.
engine::FiniteTimeAction* AnimationManager::generateShakeExplodeSequence(StarSprite* cell, int strength, bool isSource,
                                                                         engine::Node* layer, int rainbowCount) {
    // The explosion's end puts the cell back still, in the frame a shrink
    // ends with instant effects: then only the source's effect is left.
    if (!isSource && effectsUnseen()) return nullptr;
    // A cell with hit points left survives and keeps its size, but still waits as long as a
    // shrinking one, so both kinds finish together.
    engine::FiniteTimeAction* shrink = cell->getHitPoints() > 0
                                           ? static_cast<engine::FiniteTimeAction*>(
                                                 engine::DelayTime::create(shakeExplodeDuration))
                                           : engine::ScaleTo::create(shakeExplodeDuration, 0);
    if (!isSource) return shrink;
    // This runs later, with the action, so position and type are read as they are at that moment,
    // and both cell and layer must still exist.
    auto* sourceEffect = engine::CallFunc::create([cell, strength, layer, rainbowCount] {
        explodeCurrentStar(cell->getPosition(), cell, layer, strength);
        switch (cell->getStarType()) {
            case StarType::BridgeHorizontal:
            case StarType::BridgeVertical:
            case StarType::BridgeFourWay: SFX::rainbowEffect(rainbowCount); break;
            case StarType::Eagle:
            case StarType::Rabbit: SFX::sound(SFX::SFX_pop_special, true); break;
            default: {
                // The draw picks an index by its share of the list: with four sounds 0.6 gives 2.
                // A draw of exactly 1 would give 4, one past the end, which the min below brings
                // back to 3.
                const auto& pops = SFX::SFX_pop_normal;
                const auto pick = static_cast<std::size_t>(Utils::randFloat01() * static_cast<float>(pops.size()));
                SFX::sound(pops[std::min(pick, pops.size() - 1)], true);
            }
        }
    });
    // The callback takes no time, so the whole action lasts shakeExplodeDuration, for the source
    // as for the other cells.
    return engine::Spawn::create(sourceEffect, shrink);
}

// Call this after the hit points have been lowered, as the snow block picks its animation by the
// number that remains.
void AnimationManager::runHpUpdateAnimation(StarSprite* cell) {
    switch (cell->getStarType()) {
        case StarType::SnowBlock:
            cell->playAnimation(snowBreakAnimation + std::to_string(cell->getHitPoints()), false, nullptr, 1);
            // The still look returns on a fixed delay, not on the animation's end, so a longer
            // break animation needs snowBreakDuration raised with it.
            cell->runAction(engine::Sequence::create(engine::DelayTime::create(snowBreakDuration),
                                                     engine::CallFunc::create([cell] { cell->remainStill(); })));
            break;
        case StarType::Cage: {
            std::vector<engine::FiniteTimeAction*> shake;
            // The moves sum to zero: offsets run 4, -4, 4, -4, 0 over 0.075 s, which leaves the
            // cage in its place.
            for (float dx : {4.0f, -8.0f, 8.0f, -8.0f, 4.0f}) {
                shake.push_back(engine::MoveBy::create(shakeStep, {dx, 0}));
            }
            cell->runAction(engine::Sequence::createWithVector(shake));
            cell->remainStill();
            break;
        }
        default: cell->remainStill();
    }
}

void AnimationManager::showComboText(engine::Node* layer, const engine::Vec2& centre, int count) {
    // A new combo replaces the one still on screen, so two counts never overlap under this name.
    layer->removeChildByName(comboRootName);
    auto* root = engine::Node::create();
    root->setName(comboRootName);
    root->setPosition(centre);
    // The fade runs on the root alone. It reaches the pictures through cascading, which the digits
    // node in between has to have switched on too.
    root->setCascadeOpacityEnabled(true);
    auto* text = engine::Sprite::createWithSpriteFrameName(comboTextImage);
    text->setName(comboTextName);
    root->addChild(text);
    auto* digits = engine::Node::create();
    digits->setName(comboNumRootName);
    digits->setCascadeOpacityEnabled(true);
    const std::string number = std::to_string(count);
    for (std::size_t i = 0; i < number.size(); ++i) {
        // Each decimal character becomes a digit index, so count must not be negative: a minus
        // sign has no picture.
        auto* digit = engine::Sprite::createWithSpriteFrameName(frameName(comboNumFormat, number[i] - '0'));
        // Centres the row on the root: two digits sit at -20 and 20, three at -40, 0 and 40, all
        // 60 below the centre.
        digit->setPosition({comboDigitWidth * (static_cast<float>(i) - static_cast<float>(number.size() - 1) / 2),
                            -comboDigitWidth * 1.5f});
        digits->addChild(digit);
    }
    root->addChild(digits);
    root->setScale(0);
    layer->addChild(root);
    // The combo grows, holds and fades in 1.3 s altogether.
    root->runAction(engine::Sequence::create(engine::ScaleTo::create(comboScaleIn, 1),
                                             engine::DelayTime::create(comboHold),
                                             engine::FadeOut::create(comboFade), engine::RemoveSelf::create()));
}

// Pays out value per particle, plus lastExtra with the last one: count 5, value 10 and lastExtra 3
// give four landings of 10 and one of 13. Each landing moves its points from pending to score, so
// pending falls by 53 in all. Both pointers must stay valid until the last landing. A count of
// zero pays nothing, lastExtra included.
void AnimationManager::flyScoreParticles(StarSprite* cell, const engine::Vec2& target, int count, engine::Node* layer,
                                         int* score, int* pending, int value, int lastExtra) {
    const float height = engine::Director::getInstance()->getWinSize().height;
    // Speeds follow the window height, which keeps flight times alike across screens: 900 to 1500
    // at height 1280, 450 to 750 at 640.
    const int slowest = static_cast<int>(900 * height / 1280);
    const int fastest = static_cast<int>(1500 * height / 1280);
    // With instant effects no flight is ever seen: the points land together
    // through one action, when the flights would have, with no particle
    // sprites. The particles' draws are still made, so the effects' generator
    // moves exactly as it does with flights shown.
    const bool unseen = effectsUnseen();
    int landing = 0;
    float lastLanding = 0;
    for (int i = 0; i < count; ++i) {
        const int points = value + (i == count - 1 ? lastExtra : 0);
        const engine::Vec2 start = cell->getPosition() + engine::Vec2{spread(), spread()};
        // The added 1 gives the top speed a share of the draws after rounding down. At height 1280
        // a draw of 0.5 gives 900 + 300.5, so 1200, and a way of 600 then takes 0.5 s.
        const float speed = std::floor(static_cast<float>(slowest) +
                                       Utils::randFloat01() * static_cast<float>(fastest - slowest + 1));
        const engine::Vec2 way = target - start;
        const float duration = std::sqrt(way.x * way.x + way.y * way.y) / speed;
        if (unseen) {
            landing += points;
            lastLanding = std::max(lastLanding, duration);
            continue;
        }
        auto* particle = frameSprite(scoreParticlesFormat, scoreParticles, true);
        particle->setPosition(start);
        layer->addChild(particle);
        // Points are credited before the particle goes, in the same sequence, and its removal also
        // ends the endless frame loop.
        particle->runAction(engine::Sequence::create(engine::MoveTo::create(duration, target),
                                                     engine::CallFunc::create([score, pending, points] {
                                                         *score += points;
                                                         *pending -= points;
                                                     }),
                                                     engine::RemoveSelf::create()));
    }
    if (unseen && count > 0) {
        // A delayed call as long as the slowest flight: the level's clock is charged for it.
        layer->runAction(engine::makeDelayedCall(lastLanding, [score, pending, landing] {
            *score += landing;
            *pending -= landing;
        }));
    }
}

void AnimationManager::flyRainbowTrail(const engine::Vec2& from, const std::vector<engine::Vec2>& targets,
                                       engine::Node* layer) {
    // The sound comes before the check, so it is heard even when no trail is drawn.
    SFX::sound(SFX::SFX_fly_light_trail, true);
    if (effectsUnseen()) return;
    for (const engine::Vec2& to : targets) {
        auto* trail = engine::Sprite::createWithSpriteFrameName(rainbowTrailFrame);
        trail->setPosition(from);
        layer->addChild(trail);
        // The way turned a quarter and cut to 0.3 of its length. From (0, 0) to (100, 0) it is (0,
        // 30), so the control points are (0, 30) and (100, 30) and the trail bows to one side.
        const engine::Vec2 bend{(from.y - to.y) * 0.3f, (to.x - from.x) * 0.3f};
        const engine::BezierConfig curve{from + bend, to + bend, to};
        trail->runAction(engine::Sequence::create(engine::BezierTo::create(trailDuration, curve),
                                                  engine::FadeOut::create(trailDuration / 2),
                                                  engine::RemoveSelf::create()));
    }
}

// The cell stays hidden until the frames have run, then appears and counter drops by one. The
// caller must have counted this cell beforehand and keep counter alive until then.
void AnimationManager::emergeStar(StarSprite* cell, const engine::Vec2& position, int* counter, engine::Node* layer) {
    cell->setVisible(false);
    auto* frames = frameSprite(emergeStarFormat, emergeStarSequence, false);
    frames->setPosition(position);
    layer->addChild(frames);
    // Timed by the sequence's length, not by the frames found, so a blank sprite holds the cell
    // back just as long and the counter still drops.
    const float duration = explosionFrameTime * static_cast<float>(emergeStarSequence.size());
    auto* appear = engine::CallFunc::create([cell, counter] {
        cell->setVisible(true);
        --*counter;
    });
    frames->runAction(
        engine::Sequence::create(engine::DelayTime::create(duration), appear, engine::RemoveSelf::create()));
}

void AnimationManager::explodeChain(const std::vector<StarSprite*>& cells, engine::Node* layer) {
    if (effectsUnseen()) return;
    const float duration = explosionFrameTime * static_cast<float>(explodeChainSequence.size());
    // Links join neighbours in the list, so the order of cells is the path drawn, and fewer than
    // two cells draw nothing.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const engine::Vec2 from = cells[i - 1]->getPosition();
        const engine::Vec2 to = cells[i]->getPosition();
        auto* link = frameSprite(explodeChainFormat, explodeChainSequence, false);
        link->setPosition((from + to) * 0.5f);
        // The angle from atan2 grows counter-clockwise while the node's rotation grows clockwise,
        // hence the minus: a link straight up gets -90.
        link->setRotation(-std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14159265f);
        // The frames are drawn for a link of two cells' width; longer links stretch.
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const float frameWidth = link->getContentSize().width;
        // A blank sprite has no width, and the test keeps it out of the division. With frames 200
        // wide, a length of 160 scales to 0.8, while 40 would give 0.2 and is held at 0.3.
        if (frameWidth > 0) link->setScaleX(std::max(length / frameWidth, 0.3f));
        layer->addChild(link);
        link->runAction(engine::Sequence::create(engine::DelayTime::create(duration), engine::RemoveSelf::create()));
        // An orb runs down the link as it strikes, leaving the spark at its end.
        auto* orb = frameSprite(explodeChainOrbFormat, explodeChainOrbSequence, false);
        orb->setPosition(from);
        layer->addChild(orb, 1);
        orb->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(duration, to)),
                                                engine::RemoveSelf::create()));
    }
}

// Rounding up to whole turns makes the cell end at the angle it began with: 0.5 s gives four
// turns, 1440 degrees.
void AnimationManager::revolveStar(StarSprite* cell, float duration) {
    cell->runAction(engine::RotateBy::create(duration, 360 * std::ceil(duration / 0.15f)));
}

// The hammer runs with effects unseen as well, because onHit depends on it. An empty onHit is
// allowed and simply never called.
void AnimationManager::explodeOne(const engine::Vec2& position, engine::Node* layer, std::function<void()> onHit) {
    SFX::sound(SFX::SFX_hammer, true);
    auto* hammer = engine::Armature::create(explodeOneArmName);
    hammer->setPosition(position);
    layer->addChild(hammer, 100);
    // Whichever comes first strikes: the blow's frame event, the animation's
    // end, or the fallback time; later ones find the blow already struck.
    auto hit = std::make_shared<std::function<void()>>(std::move(onHit));
    // Each copy of strike shares the one stored function, which is how a blow struck through one
    // route is known to the others. It is moved out and cleared before the call, so a strike set
    // off from inside onHit does nothing.
    auto strike = [hit] {
        if (!*hit) return;
        auto once = std::move(*hit);
        *hit = nullptr;
        once();
    };
    hammer->getAnimation()->setFrameEventCallFunc([strike](engine::Armature*, const std::string& event, int) {
        if (event == explodeOneHitEvent) strike();
    });
    hammer->getAnimation()->setMovementEventCallFunc(
        [strike](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::COMPLETE) strike();
        });
    // The handlers are in place before play, so an early event is not missed. If the animation
    // does not start, the delay drops to zero and the strike follows without the wait.
    const bool playing = hammer->getAnimation()->play(explodeOneAnimation);
    hammer->runAction(engine::Sequence::create(engine::DelayTime::create(playing ? hammerLongest : 0),
                                               engine::CallFunc::create(strike), engine::RemoveSelf::create()));
}

// Hops times over while moving dx sideways, and lands at the height it left; the caller runs it.
engine::FiniteTimeAction* AnimationManager::jumpStar(float dx, float height, int times, float duration) {
    return engine::JumpBy::create(duration, {dx, 0}, height, times);
}
