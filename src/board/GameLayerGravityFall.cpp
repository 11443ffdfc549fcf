/*
 * Plays a queue of steps on one node, driven by the elapsed time passed to advance. push fills the
 * queue and keeps the duration equal to the sum of its steps, while startWithTarget rewinds the
 * cursor for a new run. advance completes the steps whose time is up, then interpolates the one
 * still running. begin has to precede apply for a move or scaling, because it captures the start
 * value that apply blends from.
 */
#include "board/GameLayerGravityFall.h"

#include <algorithm>

#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

engine::RefPtr<FallAction> FallAction::make() {
    engine::RefPtr<FallAction> fall(new FallAction());
    fall->release();  // the handle keeps the reference a new object starts with
    return fall;
}

void FallAction::push(const Step& step) {
    if (m_count < kInline) {
        // With kInline at 8, steps 0 to 7 land here and step 8 becomes m_more[0], the split stepAt
        // relies on.
        m_inline[m_count] = step;
    } else {
        m_more.push_back(step);
    }
    ++m_count;
    m_total += step.duration;
    setDuration(m_total);
}

void FallAction::startWithTarget(engine::Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_current = 0;
    m_currentStart = 0;
    m_currentStarted = false;
}

void FallAction::begin(const Step& step) {
    engine::Node* target = getTarget();
    // Read when the step is reached, not when it is queued, so a move starts wherever the earlier
    // steps left the node.
    if (step.kind == Kind::Move) m_from = target->getPosition();
    if (step.kind == Kind::Scale) m_from = {target->getScaleX(), target->getScaleY()};
}

void FallAction::apply(const Step& step, float progress) {
    engine::Node* target = getTarget();
    switch (step.kind) {
        case Kind::Wait: break;
        case Kind::Show: target->setVisible(true); break;
        case Kind::Move:
            target->setPosition(progress == 1 ? step.value : engine::Vec2::lerp(m_from, step.value, progress));
            break;
        case Kind::Scale:
            if (progress == 1) {
                target->setScale(step.value.x, step.value.y);
            } else {
                target->setScale(m_from.x + (step.value.x - m_from.x) * progress,
                                 m_from.y + (step.value.y - m_from.y) * progress);
            }
            break;
        case Kind::Reveal: step.cell->setVisible(true); break;
        case Kind::Rustle: step.cell->runAction(AnimationManager::rustleGrass(step.cell)); break;
    }
}

void FallAction::advance(double t) {
    while (m_current < m_count) {
        if (!getTarget()) return;  // stopped meanwhile
        const Step& step = stepAt(m_current);
        if (!m_currentStarted) {
            begin(step);
            m_currentStarted = true;
        }
        const double local = t - m_currentStart;
        const double duration = step.duration;
        // For steps of 0.1 and 0.2 seconds at t = 0.25, the first completes, local becomes 0.15
        // and the second is applied at progress 0.75.
        if (local < duration - engine::kActionTimeEpsilon) {
            apply(step, static_cast<float>(std::max(0.0, local) / duration));
            return;
        }
        apply(step, 1);
        m_currentStarted = false;
        m_currentStart += duration;
        ++m_current;
    }
}
