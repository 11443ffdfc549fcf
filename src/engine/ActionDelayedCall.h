#pragma once
// A callback after a delay, as one action: the same timing as a sequence of
// DelayTime and CallFunc (it fires in the frame the delay is reached, or at
// once when finished early), without the two children. The callable sits in
// the action itself, so a small capture costs no allocation of its own.
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Action.h"

namespace engine {

class DelayedCallBase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void advance(double t) override;
    bool pacesRules() const override { return true; }

protected:
    virtual void call() = 0;

private:
    bool m_called = false;
};

template <class F>
class DelayedCall final : public DelayedCallBase {
public:
    static DelayedCall* create(float delay, F work) { return createAutoreleased<DelayedCall>(delay, std::move(work)); }
    bool init(float delay, F work) {
        setDuration(delay);
        m_work.emplace(std::move(work));
        return true;
    }

protected:
    void call() override {
        // Held while it runs: the callback may stop the action that holds it.
        RefPtr<DelayedCall> self(this);
        (*m_work)();
    }

private:
    std::optional<F> m_work;
};

template <class F>
DelayedCall<std::decay_t<F>>* makeDelayedCall(float delay, F&& work) {
    return DelayedCall<std::decay_t<F>>::create(delay, std::forward<F>(work));
}

}  // namespace engine
