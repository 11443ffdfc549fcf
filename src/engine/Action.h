#pragma once
// Timed changes applied to a node. A finite action works on local time t
// in [0, duration]; composites hand each child its exact share of the time,
// so an action that ends inside a frame passes the rest of that frame to
// what follows it, and a callback after an action fires in the frame the
// action ends. Time is kept in double precision.
#include <cstddef>
#include <cstdint>

#include "engine/ActionPool.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Frame times arrive as floats; a sum within this of a deadline has reached it.
inline constexpr double kActionTimeEpsilon = 1e-5;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Actions live in the action pool (ActionPool.h).
    static void* operator new(std::size_t size) { return ActionPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) { ActionPool::deallocate(block, size); }

    virtual void startWithTarget(Node* target) { m_target = target; }
    // Detaches from the target; composites stop their running child too.
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    // False for actions that never end (RepeatForever).
    virtual bool isFinite() const { return true; }
    // Runs a finite action to its end state at once.
    virtual void finish() = 0;
    // Seconds of its own time still to run (0 for one that never ends).
    virtual double remainingTime() const { return 0; }
    // Whether game rules wait for its end (a delayed call), rather than only
    // showing something while they go on.
    virtual bool pacesRules() const { return false; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return m_duration; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    void finish() override;
    double remainingTime() const override { return m_done ? 0 : m_duration - m_elapsed; }
    double elapsedTime() const { return m_elapsed; }
    // On a started action: goes to local time t as if that much had passed
    // (an effect played on from a saved state ends when it would have).
    void skipTo(double t);
    // Brings the action to local time t (0 <= t <= duration, rising between
    // calls; eased times may overshoot). Composites call this on children.
    virtual void advance(double t);
    // Progress from 0 to 1 (may overshoot under easing).
    virtual void update(float progress) { (void)progress; }

protected:
    void setDuration(double duration) { m_duration = duration < 0 ? 0 : duration; }

private:
    double m_duration = 0;
    double m_elapsed = 0;
    bool m_done = false;
};

using ActionInterval = FiniteTimeAction;

// Zero-duration actions run exactly once when reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void advance(double t) override;

protected:
    virtual void execute() = 0;

private:
    bool m_executed = false;
};

}  // namespace engine
