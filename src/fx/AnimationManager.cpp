/*
 * Builds the game's visual effects from engine actions; some functions run them on a node, others
 * only return an action for the caller to run. Several purely decorative effects stop early when
 * effectsUnseen() is true, while dropStar() and runSwingAnimation() run regardless. Picture names
 * come from printf formats through frameName(). The scatter of a burst comes from lookVariation(),
 * a hash of the frame count and position, so it uses up no random numbers.
 */
#include "fx/AnimationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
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
// Ordered by colour index. It has to stand before the map below, which copies it while the file's
// statics are initialised from top to bottom.
const std::vector<std::string> birdPieces = {"yellow_falling_%02d.webp", "Green_falling_%02d.webp",
                                             "blue_falling_%02d.webp",   "purple_falling_%02d.webp",
                                             "red_falling_%02d.webp",    "placeholder_for_possible_omni"};
}  // namespace
// A list with a single format serves all colours, and a type without an entry sheds no pieces.
const std::map<StarType, std::vector<std::string>> AnimationManager::fallingAnimationFormat = {
    {StarType::Normal, birdPieces},
    {StarType::Rabbit, birdPieces},
    {StarType::Hatchery, birdPieces},
    {StarType::Grass, {"leaves_%02d.webp"}},
};

namespace {

constexpr float dropHeight = 240;
constexpr float fingerFrameTime = 1.0f / 15;
constexpr float highlightScale = 1.12f;
constexpr float highlightHalfPeriod = 0.3f;
constexpr float skewAngle = 15;        // degrees each way of the skewed highlight
constexpr float skewQuarter = 0.15f;   // seconds per quarter sway
constexpr float stretchSquash = 0.86f;
constexpr float stretchStep = 0.08f;   // the squash before and after the hop
constexpr float stretchTop = 0.14f;    // the pose held at the top of the hop
constexpr float idleHopHeight = 14;
// Marks the hop on the node, so that a second one is not started over it and
// stopStarIdleAnimation() can find it.
constexpr int idleHopTag = 7303;
constexpr float burstDuration = 0.3f;
const std::string burstFrame = "b1_01.webp";
constexpr int pieceVariants = 6;  // "..._01" to "..._06" of each piece format
constexpr float pieceFall = 0.9f;
constexpr float leafFall = 1.4f;
constexpr float cloudSpeed = 16;  // units per second

}  // namespace

// The format may take one int at most: "shou%02d.webp" with 6 gives "shou06.webp". A name of 128
// characters or more is cut to fit the buffer.
std::string AnimationManager::frameName(const std::string& format, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return buffer;
}

bool AnimationManager::effectsUnseen() { return engine::Director::getInstance()->isInstantEffects(); }

// Frames that are not loaded are reported and left out, so the result can be shorter than count;
// an empty list gives no frames at all.
std::vector<engine::SpriteFrame*> AnimationManager::createAnimationFrames(const std::string& format, int count,
                                                                          int offset, const std::vector<int>& frames) {
    std::vector<engine::SpriteFrame*> result;
    for (int i = 0; i < count && !frames.empty(); ++i) {
        // The offset rotates the order: entries 1 to 5 with count 5 and offset 2 give 3, 4, 5, 1,
        // 2. The second remainder repeats the list when count is larger than it. The offset must
        // not be negative, since a negative remainder would become a huge index.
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
    // Each way takes half the period, and the two moves cancel out, so the node does not drift
    // over many rounds.
    auto* out = engine::EaseSineInOut::create(engine::MoveBy::create(period / 2, delta));
    auto* back = engine::EaseSineInOut::create(engine::MoveBy::create(period / 2, -delta));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(out, back)));
}

// Places the cell 240 units above its target at once and lets it bounce down. The action is what
// brings the cell to its place, so it is not skipped when effects are unseen.
void AnimationManager::dropStar(engine::Node* cell, const engine::Vec2& position) {
    cell->setPosition(position + engine::Vec2{0, dropHeight});
    cell->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(dropStarDuration, position)));
}

// The caller has to run the returned action, which repeats every 0.6 s. Scales come from the
// cell's original scale, not its current one, so a highlight begun in mid-pulse does not grow
// further. The callback holds a bare pointer, so the action must not outlive the cell.
engine::Action* AnimationManager::highlightStar(StarSprite* cell, bool withAnim) {
    const float scale = cell->getOriginalScale();
    auto* pulse = engine::Sequence::create(
        withAnim ? engine::CallFunc::create([cell] { cell->playIdleAnimation(); }) : nullptr,
        engine::ScaleTo::create(highlightHalfPeriod, scale * highlightScale),
        engine::ScaleTo::create(highlightHalfPeriod, scale));
    return engine::RepeatForever::create(pulse);
}

engine::Action* AnimationManager::highlightStarWithSkew(StarSprite* cell) {
    // A jelly sway: the top leans one way and the other while the cell breathes.
    const float scale = cell->getOriginalScale();
    // The middle sway covers 30 degrees, from one side to the other, and so takes twice the time
    // of the outer ones. Sway and breathing both last 0.6 s, which lets the loop repeat without a
    // pause.
    auto* sway = engine::Sequence::create(
        engine::EaseSineOut::create(engine::SkewTo::create(skewQuarter, skewAngle, 0)),
        engine::EaseSineInOut::create(engine::SkewTo::create(2 * skewQuarter, -skewAngle, 0)),
        engine::EaseSineIn::create(engine::SkewTo::create(skewQuarter, 0, 0)));
    auto* breathe = engine::Sequence::create(engine::ScaleTo::create(2 * skewQuarter, scale * 1.06f, scale * 0.96f),
                                             engine::ScaleTo::create(2 * skewQuarter, scale));
    return engine::RepeatForever::create(engine::Spawn::create(sway, breathe));
}

// Position and scale are read when the action is built, not when it runs, so build it while the
// node is at rest; every pose is measured from those values and the last one restores them.
engine::FiniteTimeAction* AnimationManager::jumpStarWithStrech(engine::Node* cell, float height) {
    // A hop in a few held poses, cartoon-like: the picture changes on six
    // frames only, so an idle board redraws little while its birds hop.
    const engine::Vec2 base = cell->getPosition();
    const float sx = cell->getScaleX(), sy = cell->getScaleY();
    // What one axis loses the other gains: 0.86 against 1.14.
    const float wide = 2 - stretchSquash;
    struct Pose {
        float rise, scaleX, scaleY, hold;
    };
    // Rise is a share of the height, so a 14 unit hop passes through 7 on the way up and down. The
    // holds add up to 0.46 s: four of 0.08 and one of 0.14 at the top.
    const Pose poses[] = {
        {0, wide, stretchSquash, stretchStep},           {0.5f, stretchSquash, wide, stretchStep},
        {1, 1, 1, stretchTop},                            {0.5f, stretchSquash, wide, stretchStep},
        {0, wide, stretchSquash, stretchStep},            {0, 1, 1, 0},
    };
    std::vector<engine::FiniteTimeAction*> steps;
    for (const Pose& p : poses) {
        steps.push_back(engine::CallFunc::create([cell, base, p, sx, sy, height] {
            cell->setPosition(base + engine::Vec2{0, p.rise * height});
            cell->setScale(sx * p.scaleX, sy * p.scaleY);
        }));
        // The closing pose has no hold, so the hop ends as soon as the node is back at rest.
        if (p.hold > 0) steps.push_back(engine::DelayTime::create(p.hold));
    }
    return engine::Sequence::createWithVector(steps);
}

void AnimationManager::runStarIdleAnimation(StarSprite* cell) {
    cell->playIdleAnimation();
    // The hop moves the cell's picture, never the cell: the board's positions stay exact.
    engine::Node* look = cell->getArmature();
    // A hop started during another would take a squashed, lifted pose for the resting one and
    // leave the picture there.
    if (effectsUnseen() || !look || look->getActionByTag(idleHopTag)) return;
    engine::Action* hop = look->runAction(jumpStarWithStrech(look, idleHopHeight));
    hop->setTag(idleHopTag);
}

// A hop stopped midway leaves the node in whatever pose it held, so scale and position are put
// back here. Without a running hop the node is not touched.
void AnimationManager::stopStarIdleAnimation(engine::Node* look, const engine::Vec2& lookPosition) {
    if (!look->getActionByTag(idleHopTag)) return;
    look->stopAllActionsByTag(idleHopTag);
    look->setScale(1);
    look->setPosition(lookPosition);
}

// The finger repeats its path without end and is not removed here; its name lets it be found on
// the layer.
void AnimationManager::runTutorialFingerAnimation(const engine::Vec2& from, const engine::Vec2& to,
                                                  engine::Node* layer) {
    const auto& sequence = tutorialFingerAnimationSequence;
    auto* finger = engine::Sprite::createWithSpriteFrameName(frameName(tutorialFingerAnimationFormat, sequence[0]));
    finger->setName(fingerName);
    finger->setPosition(from);
    layer->addChild(finger, 100);
    auto frames = createAnimationFrames(tutorialFingerAnimationFormat, static_cast<int>(sequence.size()), 0, sequence);
    // As long as one pass through the pictures, so the finger arrives just as the sequence ends.
    const float duration = fingerFrameTime * static_cast<float>(sequence.size());
    auto* animation = engine::Animation::createWithSpriteFrames(frames, fingerFrameTime);
    // Placing the finger back at the start inside the loop is what makes each round begin there,
    // since the move alone would leave it at the target.
    finger->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Animate::create(animation),
        engine::Sequence::create(engine::Place::create(from), engine::MoveTo::create(duration, to)))));
}

// Returns a value from 0 up to but not including 1, the same for the same key and salt. Unsigned
// overflow wraps, and the mixing relies on it.
float AnimationManager::lookVariation(std::uint32_t key, std::uint32_t salt) {
    // splitmix32 of the key: the same burst always scatters the same way.
    std::uint32_t z = key * 0x9e3779b9u + salt * 0x85ebca6bu + 0x6a09e667u;
    z = (z ^ (z >> 16)) * 0x7feb352du;
    z = (z ^ (z >> 15)) * 0x846ca68bu;
    z ^= z >> 16;
    // The top 24 bits are kept because a float holds 24 bits exactly, so the result cannot round
    // up to 1.
    return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
}

// Colour 2 with variant 7 gives "blue_falling_02.webp", as 7 % 6 + 1 is 2. The result is empty for
// a type without formats. The variant must not be negative.
std::string AnimationManager::fallingPieceFrame(StarType type, int colorIndex, int variant) {
    const auto formats = fallingAnimationFormat.find(type);
    if (formats == fallingAnimationFormat.end() || formats->second.empty()) return {};
    const auto& list = formats->second;
    // A leaf list has one format; a bird of every colour sheds one of the five colours.
    std::size_t entry = 0;
    if (list.size() > 1) {
        // A colour outside 0 to 4 is replaced by one taken from the variant, so the pieces of such
        // a star come in mixed colours.
        if (colorIndex < 0 || colorIndex >= 5) colorIndex = variant % 5;
        entry = static_cast<std::size_t>(colorIndex);
    }
    return frameName(list[entry], 1 + (variant % pieceVariants));
}

// The cell may be null, which counts as a normal star of colour 0. It is only read during the
// call, so it may be removed right afterwards. The sprites added to the layer remove themselves.
void AnimationManager::explodeCurrentStar(const engine::Vec2& position, StarSprite* cell, engine::Node* layer,
                                          int strength) {
    if (effectsUnseen()) return;
    const StarType type = cell ? cell->getStarType() : StarType::Normal;
    const bool leaves = type == StarType::Grass;
    if (!leaves) {
        auto* burst = engine::Sprite::createWithSpriteFrameName(burstFrame);
        burst->setPosition(position);
        burst->setScale(0.2f);
        layer->addChild(burst, 10);
        // Strength 1 grows the burst to full size and strength 2 to 1.5 times that, from a start
        // of 0.2.
        const float size = 0.5f + 0.5f * static_cast<float>(strength);
        burst->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(burstDuration, size), engine::FadeOut::create(burstDuration)),
            engine::RemoveSelf::create()));
    }
    if (!fallingAnimationFormat.contains(type)) return;
    // Each burst scatters differently, yet draws nothing from the rules' generators.
    const auto key = static_cast<std::uint32_t>(engine::Director::getInstance()->getTotalFrames()) * 131u +
                     static_cast<std::uint32_t>(std::lround(position.x * 7 + position.y * 13));
    // Strength 1 or less gives 9 pieces, 2 gives 12, and 3 or more gives 15, the cap that limits
    // how many sprites one burst adds.
    const int count = leaves ? 5 : std::min(6 + 3 * std::max(strength, 1), 15);
    const int colour = cell ? cell->getColorIndex() : 0;
    for (int i = 0; i < count; ++i) {
        // Each piece takes four salts of its own, so piece 2 uses 8 to 11 and no two values share
        // one.
        const auto salt = static_cast<std::uint32_t>(i);
        const float u = lookVariation(key, salt * 4), v = lookVariation(key, salt * 4 + 1);
        const float w = lookVariation(key, salt * 4 + 2);
        // Ranges from 0 to 29. As 30 is a multiple of both 5 and 6, each pairing of colour and
        // picture number comes from exactly one value.
        const int variant = static_cast<int>(lookVariation(key, salt * 4 + 3) * 30);
        const std::string name = fallingPieceFrame(type, colour, variant);
        // A piece whose picture is not loaded is left out, and the rest of the burst goes on.
        if (name.empty() || !engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) continue;
        auto* piece = engine::Sprite::createWithSpriteFrameName(name);
        piece->setPosition(position);
        piece->setRotation(360 * w);
        layer->addChild(piece, 11);
        engine::FiniteTimeAction* flight = nullptr;
        float life = 0;
        if (leaves) {
            // Leaves flutter down from the panel, swaying as they go.
            life = leafFall * (0.8f + 0.4f * v);
            // From -80 to 80 units, so leaves drift to both sides.
            const float side = (u - 0.5f) * 160;
            // The curve's points are offsets from the start: up 30 first, then down to between 150
            // and 210 below. The three turns take a third of the life each and add up to only 10
            // degrees, so the leaf rocks and does not spin.
            flight = engine::Spawn::create(
                engine::EaseSineOut::create(engine::BezierBy::create(
                    life, {{side * 0.6f, 30}, {side * 1.2f, -60}, {side * 0.5f, -150 - 60 * v}})),
                engine::Sequence::create(engine::RotateBy::create(life / 3, 50), engine::RotateBy::create(life / 3, -90),
                                         engine::RotateBy::create(life / 3, 50)));
        } else {
            // Feathers and crumbs thrown up and out, then falling and spinning.
            life = pieceFall * (0.8f + 0.4f * v);
            // Between 27 and 153 degrees, so pieces always start upwards.
            const float angle = static_cast<float>(std::numbers::pi) * (0.15f + 0.7f * u);
            // With strength 1 the reach lies between 70 and 110 units, and it widens as strength
            // grows.
            const float reach = 50 + 40 * static_cast<float>(strength) * (0.5f + w);
            const engine::Vec2 out{std::cos(angle) * reach, std::sin(angle) * reach * 0.8f};
            piece->setScale(0.7f + 0.5f * w);
            // The path ends 160 to 240 units below the height of the throw and 1.4 times as far
            // out. As u also sets the angle, pieces thrown to the right spin one way and those to
            // the left the other.
            flight = engine::Spawn::create(
                engine::BezierBy::create(life, {out * 0.5f + engine::Vec2{0, 20}, out + engine::Vec2{0, 10},
                                                {out.x * 1.4f, out.y - 160 - 80 * v}}),
                engine::RotateBy::create(life, (u < 0.5f ? -1 : 1) * (180 + 360 * v)));
        }
        // Fully visible for 60% of its life, faded out over the rest, then removed from the layer.
        piece->runAction(engine::Sequence::create(
            engine::Spawn::create(flight, engine::Sequence::create(engine::DelayTime::create(life * 0.6f),
                                                                   engine::FadeOut::create(life * 0.4f))),
            engine::RemoveSelf::create()));
    }
}

// Already runs the swing on the node; the returned action is for reference and must not be run
// again.
engine::FiniteTimeAction* AnimationManager::runSwingAnimation(engine::Node* node, float length, float angle,
                                                              float unit, bool clockwise, bool damped, float delay) {
    // Like a pendulum, the time grows with the square root of the length: four times the length
    // swings half as fast.
    const float swingTime = unit * std::sqrt(length);
    std::vector<engine::FiniteTimeAction*> swings;
    swings.push_back(engine::DelayTime::create(delay));
    float amplitude = angle;
    float side = clockwise ? 1.0f : -1.0f;
    // Without damping this makes one swing and then returns to rest. With damping each swing
    // reaches 0.7 of the last on the other side: an angle of 2 gives 2, -1.4, 0.98 and -0.69, and
    // stops as 0.48 is under the limit.
    do {
        swings.push_back(engine::EaseSineInOut::create(engine::RotateTo::create(swingTime, side * amplitude)));
        side = -side;
        amplitude *= 0.7f;
    } while (damped && amplitude > 0.5f);
    swings.push_back(engine::EaseSineInOut::create(engine::RotateTo::create(swingTime, 0)));
    engine::Sequence* swing = engine::Sequence::createWithVector(swings);
    node->runAction(swing);
    return swing;
}

// The first leg starts from the node's present rotation; after that it sways between the two
// angles until the action is stopped.
void AnimationManager::runSwingAnimationInOut(engine::Node* node, float angle, float period) {
    if (effectsUnseen()) return;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::RotateTo::create(period / 2, angle)),
        engine::EaseSineInOut::create(engine::RotateTo::create(period / 2, -angle)))));
}

// The distance should be positive, because it also sets the time: 320 units take 20 s. The start
// is read once at the call, and each round jumps back to it without a slide.
void AnimationManager::runCloudAnimation(engine::Node* node, float distance) {
    if (effectsUnseen()) return;
    const engine::Vec2 start = node->getPosition();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(distance / cloudSpeed, {distance, 0}),
                                 engine::Place::create(start))));
}
