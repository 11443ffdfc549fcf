#pragma once
// Easing: the inner action runs on a reshaped time curve. Every curve maps
// 0 to 0 and 1 to 1 exactly, so eased actions end where plain ones do;
// back and bounce curves overshoot in between.
#include "engine/Action.h"

namespace engine {

class ActionEase : public FiniteTimeAction {
public:
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    // The curve itself, for progress p in [0, 1].
    virtual float ease(float p) const = 0;

protected:
    ~ActionEase() override;

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
};

// The curves themselves, for progress p in [0, 1].
namespace easing {
float backIn(float p);
float backOut(float p);
float backInOut(float p);
float bounceIn(float p);
float bounceOut(float p);
float sineIn(float p);
float sineOut(float p);
float sineInOut(float p);
float quadIn(float p);
float quadOut(float p);
float elasticOut(float p);
}  // namespace easing

template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(FiniteTimeAction* action) { return createAutoreleased<EaseCurve>(action); }
    float ease(float p) const override { return Curve(p); }
};

using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseQuadIn = EaseCurve<easing::quadIn>;
using EaseQuadOut = EaseCurve<easing::quadOut>;
using EaseElasticOut = EaseCurve<easing::elasticOut>;

// Power curves p^rate (in), 1 - (1 - p)^rate (out) and the two halves joined.
class EaseRate : public ActionEase {
public:
    bool init(FiniteTimeAction* action, float rate);

protected:
    float m_rate = 2;
};

class EaseIn : public EaseRate {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }
    float ease(float p) const override;
};

class EaseOut : public EaseRate {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate) {
        return createAutoreleased<EaseOut>(action, rate);
    }
    float ease(float p) const override;
};

class EaseInOut : public EaseRate {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate) {
        return createAutoreleased<EaseInOut>(action, rate);
    }
    float ease(float p) const override;
};

}  // namespace engine
