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

#define PINDORA_EASE(Name)                                 \
    class Name : public ActionEase {                       \
    public:                                                \
        static Name* create(FiniteTimeAction* action) {    \
            return createAutoreleased<Name>(action);       \
        }                                                  \
        float ease(float p) const override;                \
    };

PINDORA_EASE(EaseBackIn)
PINDORA_EASE(EaseBackOut)
PINDORA_EASE(EaseBackInOut)
PINDORA_EASE(EaseBounceIn)
PINDORA_EASE(EaseBounceOut)
PINDORA_EASE(EaseSineIn)
PINDORA_EASE(EaseSineOut)
PINDORA_EASE(EaseSineInOut)
PINDORA_EASE(EaseQuadIn)
PINDORA_EASE(EaseQuadOut)
PINDORA_EASE(EaseElasticOut)

#undef PINDORA_EASE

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
