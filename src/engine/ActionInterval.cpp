/*
 * Changes a node's position, scale, rotation, skew, opacity or colour over time, or feeds a
 * changing number to a callback. The create functions store the request through init;
 * startWithTarget then reads the node's current state, and update writes a blend of start and end
 * for the given progress. Because the start is read at that moment and not at creation, an action
 * late in a sequence continues from what earlier ones left behind. The relative variants turn
 * their offset or factor into an end value or delta on each start and reuse the absolute variant's
 * update.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Not limited to t in 0..1: an overshooting ease relies on going past the end, as in lerp(1, 2,
// 1.5) = 2.5. At t = 1 float rounding can miss b slightly, which is why several callers use the
// stored end value there.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest step, so 0 to 255 at 0.5 gives 128. The clamp matters under easing: at
// progress 1.2 the blend is 306, and converting a float outside the byte's range is undefined
// behaviour.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    float v = std::round(lerp(a, b, t));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// Cubic Bezier point: the curve starts at p0, ends at p3 and is pulled towards p1 and p2. The
// weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec2 cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    setDuration(duration);
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float progress) {
    // stop() clears the target, so an update that arrives afterwards changes nothing.
    if (Node* target = getTarget())
        target->setPosition(progress == 1 ? m_end : Vec2::lerp(m_start, m_end, progress));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    m_delta = delta;
    return true;
}

// The base call must come first, since it fills m_start. The end is worked out anew on every
// start, so a repeated move by 5 from x = 10 reaches 15, then 20.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    m_end = m_start + m_delta;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (Node* target = getTarget()) {
        if (progress == 1) {
            target->setScale(m_endX, m_endY);
        } else {
            target->setScale(lerp(m_startX, m_endX, progress), lerp(m_startY, m_endY, progress));
        }
    }
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    setDuration(duration);
    m_factorX = factorX;
    m_factorY = factorY;
    return true;
}

// Factors multiply the scale found at the start: 0.5 with factor 2 ends at 1, and a scale of 0
// stays 0.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    m_end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getRotation();
    // Picks the shorter way round. fmod keeps the sign and leaves less than a full turn: from 350
    // to 10 it gives -340, which becomes +20. The node then ends at 370, the same direction as 10,
    // so update does not snap to m_end. A difference of exactly 180 either way is kept as it is.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    m_delta = delta;
}

void RotateTo::update(float progress) {
    if (Node* target = getTarget()) target->setRotation(m_start + m_delta * progress);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    setDuration(duration);
    m_by = deltaDegrees;
    return true;
}

// Skips RotateTo's start on purpose, as that would shorten the turn: a rotation by 720 has to make
// two full turns.
void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getRotation();
    m_delta = m_by;
    m_end = m_start + m_by;
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createAutoreleased<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    setDuration(duration);
    m_endX = skewX;
    m_endY = skewY;
    return true;
}

void SkewTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
}

void SkewTo::update(float progress) {
    if (Node* target = getTarget()) {
        target->setSkewX(progress == 1 ? m_endX : lerp(m_startX, m_endX, progress));
        target->setSkewY(progress == 1 ? m_endY : lerp(m_startY, m_endY, progress));
    }
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createAutoreleased<SkewBy>(duration, deltaX, deltaY);
}

bool SkewBy::init(float duration, float deltaX, float deltaY) {
    setDuration(duration);
    m_deltaX = deltaX;
    m_deltaY = deltaY;
    return true;
}

// Adds the offsets to the skew just read, and SkewTo's update then handles them like absolute
// angles.
void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    m_endX = m_startX + m_deltaX;
    m_endY = m_startY + m_deltaY;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    setDuration(duration);
    m_end = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (Node* target = getTarget()) target->setOpacity(lerpByte(m_start, m_end, progress));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    setDuration(duration);
    m_end = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float progress) {
    if (Node* target = getTarget())
        target->setColor({lerpByte(m_start.r, m_end.r, progress), lerpByte(m_start.g, m_end.g, progress),
                          lerpByte(m_start.b, m_end.b, progress)});
}

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

// Only the duration matters: it takes up time in a sequence before the next action begins.
bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    setDuration(duration);
    m_config = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
    // update reads this working copy, so m_config keeps the values passed to init.
    m_absolute = m_config;
}

void BezierTo::update(float progress) {
    if (Node* target = getTarget())
        target->setPosition(progress == 1 ? m_absolute.endPosition
                                          : cubic(m_start, m_absolute.controlPoint_1, m_absolute.controlPoint_2,
                                                  m_absolute.endPosition, progress));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

// Replaces the copy with points offset from the current position. Since m_config still holds the
// offsets, a second start does not add the first start's position again.
void BezierBy::startWithTarget(Node* target) {
    BezierTo::startWithTarget(target);
    m_absolute = {m_start + m_config.controlPoint_1, m_start + m_config.controlPoint_2,
                  m_start + m_config.endPosition};
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    setDuration(duration);
    m_target = position;
    m_height = height;
    // With 0 jumps the fraction in update would stay 0 and the node would slide without an arc.
    m_jumps = std::max(1, jumps);
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
    m_delta = m_target - m_start;
}

void JumpTo::update(float progress) {
    Node* target = getTarget();
    if (!target) return;
    if (progress == 1) {
        target->setPosition(m_start + m_delta);
        return;
    }
    // Position within the current hop, from 0 up to 1. For 2 jumps at progress 0.75 this is 0.5,
    // and the parabola below gives 4 * 0.5 * 0.5 = 1 times the height, the top of the second hop.
    float frac = std::fmod(progress * m_jumps, 1.0f);
    float y = m_height * 4 * frac * (1 - frac);
    target->setPosition(m_start + m_delta * progress + Vec2{0, y});
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

// Here m_target holds an offset, so JumpTo's start, which subtracts the start position from it,
// must not run.
void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
    m_delta = m_target;
}

ActionFloat* ActionFloat::create(float duration, float from, float to, std::function<void(float)> callback) {
    return createAutoreleased<ActionFloat>(duration, from, to, std::move(callback));
}

bool ActionFloat::init(float duration, float from, float to, std::function<void(float)> callback) {
    setDuration(duration);
    m_from = from;
    m_to = to;
    m_callback = std::move(callback);
    return true;
}

// Without a callback or after stop() no value is reported. An overshooting ease can pass values
// outside m_from..m_to, but progress 1 delivers exactly m_to.
void ActionFloat::update(float progress) {
    if (!m_callback || !getTarget()) return;
    RefPtr<ActionFloat> self(this);  // the callback may stop this action
    m_callback(progress == 1 ? m_to : lerp(m_from, m_to, progress));
}

}  // namespace engine
