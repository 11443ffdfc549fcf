#include "engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Frame times arrive as floats; a sum that lands within this of a deadline
// has reached it (three frames of 0.1f fall short of 0.3f by about 1e-8).
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    std::uint64_t startFrame = m_frame;
    Callback replaced;
    auto slot = m_updateOf.find(target);
    if (slot == m_updateOf.end()) {
        if (m_spareUpdateSlots.empty()) {
            slot = m_updateOf.emplace(target, nullptr).first;
        } else {
            auto node = std::move(m_spareUpdateSlots.back());
            m_spareUpdateSlots.pop_back();
            node.key() = target;
            node.mapped() = nullptr;
            slot = m_updateOf.insert(std::move(node)).position;
        }
    } else {
        UpdateEntry& entry = *slot->second;
        if (entry.priority == priority) {
            replaced = std::exchange(entry.callback, std::move(callback));
            if (paused) pauseTarget(target);
            return;
        }
        // A new priority places the update behind its new equals, as if scheduled now.
        startFrame = entry.startFrame;
        replaced = retire(entry);
    }
    std::unique_ptr<UpdateEntry> entry;
    if (m_spareUpdates.empty()) {
        entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, std::move(callback), startFrame});
    } else {
        entry = std::move(m_spareUpdates.back());
        m_spareUpdates.pop_back();
        *entry = UpdateEntry{target, priority, std::move(callback), startFrame};
    }
    slot->second = entry.get();
    if (m_updating) {
        m_updates.push_back(std::move(entry));  // placed once the frame's updates are over
        m_unsorted = true;
    } else {
        // Stable among equal priorities: after the last entry not above it.
        auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                   [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        m_updates.insert(at, std::move(entry));
    }
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = m_updateOf.find(target);
    if (it == m_updateOf.end()) return;
    Callback dropped = kill(*it->second);
    compact(false);
}

bool Scheduler::isUpdateScheduled(const void* target) const { return m_updateOf.contains(target); }

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        Callback replaced = std::exchange(existing->callback, std::move(callback));
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        existing->useDelay = delay > 0;
        existing->elapsed = 0;
        existing->timesExecuted = 0;
        existing->startFrame = m_frame;
    } else {
        m_timers.push_back(std::make_unique<Timer>(Timer{key, target, std::move(callback), std::max(0.0f, interval),
                                                         repeat, std::max(0.0f, delay), 0, 0, delay > 0, m_frame}));
        m_timersOf[target].push_back(m_timers.back().get());
    }
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer) return;
    Callback dropped = kill(*timer);
    compact(false);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // Every node asks when it is freed; most have nothing scheduled.
    unpause(target);
    Callback droppedUpdate;
    std::vector<Callback> droppedTimers;
    bool any = false;
    if (auto it = m_timersOf.find(target); it != m_timersOf.end()) {
        const std::vector<Timer*> timers = std::move(it->second);
        m_timersOf.erase(it);
        for (Timer* timer : timers) droppedTimers.push_back(retire(*timer));
        any = true;
    }
    if (auto it = m_updateOf.find(target); it != m_updateOf.end()) {
        droppedUpdate = kill(*it->second);
        any = true;
    }
    if (any) compact(false);
}

void Scheduler::unscheduleAll() {
    std::vector<Callback> dropped;
    for (auto& timer : m_timers)
        if (!timer->dead) dropped.push_back(kill(*timer));
    for (auto& entry : m_updates)
        if (!entry->dead) dropped.push_back(kill(*entry));
    m_pausedTargets.clear();
    compact(false);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    if (m_pausedTargets.contains(target)) return;
    if (m_sparePausedSlots.empty()) {
        m_pausedTargets.insert(target);
        return;
    }
    auto node = std::move(m_sparePausedSlots.back());
    m_sparePausedSlots.pop_back();
    node.value() = target;
    m_pausedTargets.insert(std::move(node));
}

void Scheduler::resumeTarget(const void* target) { unpause(target); }

void Scheduler::unpause(const void* target) {
    auto node = m_pausedTargets.extract(target);
    if (node && m_sparePausedSlots.size() < kSpareUpdates) m_sparePausedSlots.push_back(std::move(node));
}
bool Scheduler::isTargetPaused(const void* target) const { return m_pausedTargets.count(target) > 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    // Other threads cannot read the frame counter safely; their work is
    // already late, so any coming frame will do.
    std::uint64_t frame = std::this_thread::get_id() == m_mainThread ? m_frame : 0;
    std::lock_guard<std::mutex> lock(m_deferredMutex);
    m_deferred.push_back({std::move(fn), frame});
}

void Scheduler::discardDeferred() {
    decltype(m_deferred) dropped;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        dropped.swap(m_deferred);
    }
    // Destroyed outside the lock: what they own may queue more work.
    dropped.clear();
}

void Scheduler::update(float dt, std::uint64_t frame) {
    m_frame = frame;
    m_updating = true;
    // Index loops: callbacks may append entries, which wait for the next frame.
    for (std::size_t i = 0, n = m_updates.size(); i < n; ++i) {
        UpdateEntry& entry = *m_updates[i];
        if (entry.dead || entry.startFrame >= frame || isTargetPaused(entry.target)) continue;
        Callback callback = entry.callback;  // survives the entry replacing its own callback
        callback(dt);
    }
    for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& timer = *m_timers[i];
        if (timer.dead || timer.startFrame >= frame || isTargetPaused(timer.target)) continue;
        advanceTimer(timer, dt);
    }
    m_updating = false;
    if (m_unsorted) sortUpdates();
    compact(true);
}

void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay - kTimeEpsilon) return;
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        fire(timer, static_cast<float>(timer.delay));
        if (timer.dead) return;
        // The delay's own firing is not also an interval firing.
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            return;
        }
    }
    if (timer.interval <= 0) {
        timer.elapsed = 0;
        fire(timer, dt);
        return;
    }
    while (!timer.dead && timer.elapsed >= timer.interval - kTimeEpsilon) {
        timer.elapsed -= timer.interval;
        fire(timer, static_cast<float>(timer.interval));
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    ++timer.timesExecuted;
    const bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    // A copy while the timer goes on: the callback may reschedule its own key.
    Callback callback = last ? kill(timer) : timer.callback;
    callback(dt);
}

void Scheduler::runDeferred() {
    std::vector<Deferred> due;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        auto later = std::stable_partition(m_deferred.begin(), m_deferred.end(),
                                           [&](const Deferred& d) { return d.queuedFrame < m_frame; });
        due.assign(std::make_move_iterator(m_deferred.begin()), std::make_move_iterator(later));
        m_deferred.erase(m_deferred.begin(), later);
    }
    for (auto& d : due) d.fn();
}

Scheduler::Callback Scheduler::kill(UpdateEntry& entry) {
    auto node = m_updateOf.extract(entry.target);
    if (node && m_spareUpdateSlots.size() < kSpareUpdates) m_spareUpdateSlots.push_back(std::move(node));
    return retire(entry);
}

Scheduler::Callback Scheduler::retire(UpdateEntry& entry) {
    entry.dead = true;
    ++m_deadUpdates;
    return std::exchange(entry.callback, nullptr);
}

Scheduler::Callback Scheduler::kill(Timer& timer) {
    auto it = m_timersOf.find(timer.target);
    std::erase(it->second, &timer);
    if (it->second.empty()) m_timersOf.erase(it);
    return retire(timer);
}

Scheduler::Callback Scheduler::retire(Timer& timer) {
    timer.dead = true;
    ++m_deadTimers;
    return std::exchange(timer.callback, nullptr);
}

void Scheduler::compact(bool frameEnd) {
    // The frame's loops hold indexes into the lists.
    if (m_updating) return;
    if (m_deadUpdates > 0 && (frameEnd || m_deadUpdates * 2 > m_updates.size())) {
        for (auto& e : m_updates)
            if (e->dead && m_spareUpdates.size() < kSpareUpdates) m_spareUpdates.push_back(std::move(e));
        std::erase_if(m_updates, [](const auto& e) { return !e || e->dead; });
        m_deadUpdates = 0;
    }
    if (m_deadTimers > 0 && (frameEnd || m_deadTimers * 2 > m_timers.size())) {
        std::erase_if(m_timers, [](const auto& t) { return t->dead; });
        m_deadTimers = 0;
    }
}

void Scheduler::sortUpdates() {
    std::stable_sort(m_updates.begin(), m_updates.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    m_unsorted = false;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto it = m_timersOf.find(target);
    if (it == m_timersOf.end()) return nullptr;
    for (Timer* timer : it->second)
        if (timer->key == key) return timer;
    return nullptr;
}

}  // namespace engine
