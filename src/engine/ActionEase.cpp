/*
 * Bends the time of a wrapped action: advance() turns local time into progress, passes it through
 * ease(), and hands the result times the duration to the inner action. Wrapper and inner action
 * start and stop together and have equal durations.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

bool ActionEase::init(FiniteTimeAction* action) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    setDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    FiniteTimeAction::stop();
}

void ActionEase::advance(double t) {
    double duration = getDuration();
    double p = duration > 0 ? t / duration : 1.0;
    // The ends are pinned so no curve's rounding keeps an action off its end value.
    float eased = p <= 0 ? 0.0f : p >= 1 ? 1.0f : ease(static_cast<float>(p));
    // Curves that overshoot send the inner action outside its range: an eased 1.1 over 2 seconds
    // becomes 2.2.
    m_inner->advance(eased * duration);
}

namespace easing {

// Dips below zero first: backIn(0.5) is 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float p) { return p * p * ((kBackOvershoot + 1) * p - kBackOvershoot); }

float backOut(float p) {
    p -= 1;
    return p * p * ((kBackOvershoot + 1) * p + kBackOvershoot) + 1;
}

float backInOut(float p) {
    constexpr float s = kBackOvershoot * 1.525f;
    p *= 2;
    if (p < 1) return p * p * ((s + 1) * p - s) / 2;
    p -= 2;
    return (p * p * ((s + 1) * p + s)) / 2 + 1;
}

float bounceOut(float p) {
    if (p < 1 / 2.75f) return 7.5625f * p * p;
    if (p < 2 / 2.75f) {
        p -= 1.5f / 2.75f;
        return 7.5625f * p * p + 0.75f;
    }
    if (p < 2.5f / 2.75f) {
        p -= 2.25f / 2.75f;
        return 7.5625f * p * p + 0.9375f;
    }
    p -= 2.625f / 2.75f;
    return 7.5625f * p * p + 0.984375f;
}

float bounceIn(float p) { return 1 - bounceOut(1 - p); }

float sineIn(float p) { return 1 - std::cos(p * kPi / 2); }
float sineOut(float p) { return std::sin(p * kPi / 2); }
float sineInOut(float p) { return -0.5f * (std::cos(kPi * p) - 1); }

float quadIn(float p) { return p * p; }
float quadOut(float p) { return -p * (p - 2); }

// Starts at 0 but ends near 1.0005 at p = 1, so it relies on the pinned ends in advance().
float elasticOut(float p) {
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10 * p) * std::sin((p - period / 4) * 2 * kPi / period) + 1;
}

}  // namespace easing

bool EaseRate::init(FiniteTimeAction* action, float rate) {
    m_rate = rate;
    return ActionEase::init(action);
}

// With a rate of 2 and p = 0.5, EaseIn gives 0.25 and EaseOut 0.75.
float EaseIn::ease(float p) const { return std::pow(p, m_rate); }
float EaseOut::ease(float p) const { return 1 - std::pow(1 - p, m_rate); }
float EaseInOut::ease(float p) const {
    p *= 2;
    // The two halves meet at 0.5 for any rate, because the power is taken of 1 there.
    if (p < 1) return 0.5f * std::pow(p, m_rate);
    return 1 - 0.5f * std::pow(2 - p, m_rate);
}

}  // namespace engine
