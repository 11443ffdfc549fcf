#pragma once
// Actions built from others: one after another, side by side, repeated.
// create() accepts any number of actions; null entries are skipped, so a
// trailing nullptr is harmless.
#include <vector>

#include "engine/Action.h"

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<double> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public FiniteTimeAction {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_finished;
};

// Runs the inner action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~Repeat() override;

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 0;
    unsigned m_cycles = 0;
};

// Runs an action on another node, as a step of this node's sequence; it
// ends when the inner action does.
class TargetedAction : public FiniteTimeAction {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~TargetedAction() override;

private:
    Node* m_forced = nullptr;             // retained
    FiniteTimeAction* m_inner = nullptr;  // retained
};

// Never done; an inner action of zero duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    bool isFinite() const override { return false; }
    // Never ends, so there is no end state to jump to.
    void finish() override {}

protected:
    ~RepeatForever() override;

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    double m_elapsed = 0;
};

}  // namespace engine
