#pragma once
// Actions built from others: one after another, side by side, repeated.
// create() accepts any number of actions; null entries are skipped, so a
// trailing nullptr is harmless.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Action.h"

namespace engine {

// The children of a composite, retained; the first few sit inline, since
// most composites have two to four children.
class ActionList {
public:
    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList();

    // Keeps the non-null entries.
    void assign(FiniteTimeAction* const* actions, std::size_t count);
    std::size_t size() const { return m_size; }
    FiniteTimeAction* operator[](std::size_t i) const { return m_items[i]; }
    FiniteTimeAction* const* begin() const { return m_items; }
    FiniteTimeAction* const* end() const { return m_items + m_size; }

private:
    static constexpr std::size_t kInline = 4;
    FiniteTimeAction* m_inline[kInline] = {};
    std::unique_ptr<FiniteTimeAction*[]> m_heap;
    FiniteTimeAction** m_items = m_inline;
    std::size_t m_size = 0;
};

class Sequence : public FiniteTimeAction {
public:
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        FiniteTimeAction* const list[] = {static_cast<FiniteTimeAction*>(actions)..., nullptr};
        return createWithArray(list, sizeof...(Actions));
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions) {
        return createWithArray(actions.data(), actions.size());
    }
    static Sequence* createWithArray(FiniteTimeAction* const* actions, std::size_t count);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~Sequence() override = default;

private:
    ActionList m_actions;
    std::size_t m_current = 0;
    double m_currentStart = 0;  // local time at which the current child began
    bool m_currentStarted = false;
};

class Spawn : public FiniteTimeAction {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        FiniteTimeAction* const list[] = {static_cast<FiniteTimeAction*>(actions)..., nullptr};
        return createWithArray(list, sizeof...(Actions));
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions) {
        return createWithArray(actions.data(), actions.size());
    }
    static Spawn* createWithArray(FiniteTimeAction* const* actions, std::size_t count);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double t) override;

protected:
    ~Spawn() override = default;

private:
    ActionList m_actions;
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
