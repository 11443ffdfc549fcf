/*
 * Runs updates, then timers, on each update() call, and queued functions on runDeferred(). A
 * target has one record in m_targets; its entries point back to it and read the pause flag there.
 * Removing an entry marks it dead and unlinks it from the record at once, while compact() erases
 * it from the lists later, so update() can walk them by index as callbacks schedule and
 * unschedule. Removed work is handed up to a local of the calling method, so its destructor runs
 * once lists and records are consistent again.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"

namespace engine {

namespace {

// Frame times arrive as floats; a sum that lands within this of a deadline
// has reached it (three frames of 0.1f fall short of 0.3f by about 1e-8).
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void Scheduler::Work::operator()(float dt) const {
    if (node) {
        node->update(dt);
    } else {
        callback(dt);
    }
}

// Entries keep pointers to these records, which unordered_map leaves in place on a rehash. A spare
// is an extracted map node that dropIfEmpty() found empty, so only its key needs rewriting before
// it goes back in.
Scheduler::Target& Scheduler::targetRecord(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) return it->second;
    if (m_spareTargets.empty()) {
        it = m_targets.emplace(target, Target{}).first;
    } else {
        auto node = std::move(m_spareTargets.back());
        m_spareTargets.pop_back();
        node.key() = target;
        it = m_targets.insert(std::move(node)).position;
    }
    it->second.key = target;
    return it->second;
}

Scheduler::Target* Scheduler::findTarget(const void* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : const_cast<Target*>(&it->second);
}

// A paused record stays even with nothing scheduled, or the pause would be forgotten. Otherwise
// the record may be freed here, so callers must not touch `target` afterwards.
void Scheduler::dropIfEmpty(Target& target) {
    if (target.update || !target.timers.empty() || target.paused) return;
    auto node = m_targets.extract(target.key);
    if (m_spareTargets.size() < kSpareUpdates) m_spareTargets.push_back(std::move(node));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    addUpdate(target, priority, paused, Work{std::move(callback)});
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    addUpdate(node, priority, paused, Work{nullptr, node});
}

void Scheduler::addUpdate(const void* key, int priority, bool paused, Work work) {
    std::uint64_t startFrame = m_frame;
    // Holds the old work until return, when the new update is in place and a destructor may
    // schedule again.
    Work replaced;
    Target& target = targetRecord(key);
    // Only ever sets the flag: scheduling with `paused` false leaves a paused target paused.
    if (paused) target.paused = true;
    if (target.update) {
        UpdateEntry& entry = *target.update;
        if (entry.priority == priority) {
            // With the same priority the entry keeps its place and start frame.
            replaced = replace(entry.work, std::move(work));
            entry.idle = false;
            return;
        }
        // A new priority places the update behind its new equals, as if scheduled now.
        startFrame = entry.startFrame;
        // Not kill(), which could drop the record that `target` still refers to.
        replaced = retire(entry);
    }
    std::unique_ptr<UpdateEntry> entry;
    if (m_spareUpdates.empty()) {
        entry = std::make_unique<UpdateEntry>(UpdateEntry{&target, priority, std::move(work), startFrame});
    } else {
        entry = std::move(m_spareUpdates.back());
        m_spareUpdates.pop_back();
        *entry = UpdateEntry{&target, priority, std::move(work), startFrame};
    }
    target.update = entry.get();
    // Inserting during a frame would shift entries under the index loop in update() and could run
    // one twice.
    if (m_updating) {
        m_updates.push_back(std::move(entry));  // placed once the frame's updates are over
    } else {
        // Stable among equal priorities: after the last entry not above it.
        auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                   [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        // With priorities 0, 0, 5 a new 0 goes in at index 2. Dead entries still listed keep their
        // priority, so the search stays valid.
        m_updates.insert(at, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    Target* record = findTarget(target);
    if (!record || !record->update) return;
    Work dropped = kill(*record->update);
    compact(false);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const Target* record = findTarget(target);
    return record && record->update;
}

void Scheduler::setUpdateIdle(const void* target, bool idle) {
    if (Target* record = findTarget(target); record && record->update) record->update->idle = idle;
}

bool Scheduler::isUpdateIdle(const void* target) const {
    const Target* record = findTarget(target);
    return record && record->update && record->update->idle;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Work replaced;
    if (Timer* existing = findTimer(key, target)) {
        // If this very work is running, the new one waits in m_replacement until it returns.
        replaced = replace(existing->work, Work{std::move(callback)});
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        existing->useDelay = delay > 0;
        existing->elapsed = 0;
        existing->timesExecuted = 0;
        existing->startFrame = m_frame;
        if (paused) existing->target->paused = true;
        return;
    }
    Target& record = targetRecord(target);
    m_timers.push_back(std::make_unique<Timer>(Timer{key, &record, Work{std::move(callback)}, std::max(0.0f, interval),
                                                     repeat, std::max(0.0f, delay), 0, 0, delay > 0, m_frame}));
    record.timers.push_back(m_timers.back().get());
    if (paused) record.paused = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer) return;
    Work dropped = kill(*timer);
    compact(false);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Target* record = findTarget(target);
    if (!record) return;
    Work droppedUpdate;
    std::vector<Work> droppedTimers;
    // Cleared so that dropIfEmpty() can let the record go; unscheduling everything also ends a
    // pause.
    record->paused = false;
    // Taking the whole list makes retire() enough, and the record is dropped once at the end
    // instead of midway by kill().
    const std::vector<Timer*> timers = std::exchange(record->timers, {});
    for (Timer* timer : timers) droppedTimers.push_back(retire(*timer));
    if (record->update) {
        droppedUpdate = retire(*record->update);
        record->update = nullptr;
    }
    dropIfEmpty(*record);
    compact(false);
}

void Scheduler::unscheduleAll() {
    std::vector<Work> dropped;
    for (auto& timer : m_timers)
        if (!timer->dead) dropped.push_back(kill(*timer));
    for (auto& entry : m_updates)
        if (!entry->dead) dropped.push_back(kill(*entry));
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        // Records left here were kept only by a pause. The iterator moves on first because
        // dropIfEmpty() extracts the record it pointed at.
        Target& record = (it++)->second;
        record.paused = false;
        dropIfEmpty(record);
    }
    compact(false);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

// Creates a record if there is none, so the pause also holds for work scheduled later.
void Scheduler::pauseTarget(const void* target) { targetRecord(target).paused = true; }

void Scheduler::resumeTarget(const void* target) {
    Target* record = findTarget(target);
    if (!record || !record->paused) return;
    record->paused = false;
    dropIfEmpty(*record);
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Target* record = findTarget(target);
    return record && record->paused;
}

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
    const std::size_t updates = m_updates.size();
    for (std::size_t i = 0; i < updates; ++i) {
        // Refers to the entry, not its slot: a callback may grow m_updates and move the pointers.
        UpdateEntry& entry = *m_updates[i];
        // `dead` must be tested before `target`: a dead entry's record may be gone or serve
        // another target.
        if (entry.idle || entry.dead || entry.startFrame >= frame || entry.target->paused) continue;
        run(entry.work, entry.dead, dt);
    }
    for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& timer = *m_timers[i];
        if (timer.dead || timer.startFrame >= frame || timer.target->paused) continue;
        advanceTimer(timer, dt);
    }
    // The order matters: compact() does nothing while the flag is set, and placeNewUpdates() needs
    // `updates` as an index, which erasing dead entries first would shift.
    m_updating = false;
    placeNewUpdates(updates);
    compact(true);
}

// `dead` is a reference because the work may end its own entry; it is read again after the call.
void Scheduler::run(Work& work, const bool& dead, float dt) {
    m_running = &work;
    work(dt);
    m_running = nullptr;
    if (dead || m_replacement) settle(work, dead);
}

void Scheduler::settle(Work& work, bool dead) {
    // m_replacement is emptied and `work` gets its final state before the old callable is
    // destroyed at return. Death wins over a replacement, so work that reschedules and then
    // unschedules itself stays gone.
    std::optional<Work> next = std::exchange(m_replacement, std::nullopt);
    Work done;
    if (dead) {
        done = std::exchange(work, Work{});
    } else if (next) {
        done = std::exchange(work, std::move(*next));
    }
}

Scheduler::Work Scheduler::take(Work& work) {
    // Moving out a callable while it executes would destroy its captures under it; settle() clears
    // it later.
    if (&work == m_running) return {};
    return std::exchange(work, Work{});
}

Scheduler::Work Scheduler::replace(Work& work, Work next) {
    if (&work != m_running) return std::exchange(work, std::move(next));
    // An earlier replacement asked for by the same run is let go by the caller.
    Work earlier = m_replacement ? std::move(*m_replacement) : Work{};
    // If running work A asks for B and then C, B is handed back here and settle() installs C.
    m_replacement = std::move(next);
    return earlier;
}

// With delay 0.2, interval 0.5 and one frame of 0.8, the delay fires and leaves 0.6, then the
// interval fires and leaves 0.1 for the next frame. Callbacks receive the nominal 0.2 and 0.5, not
// the frame time.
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
        // Subtracted before firing, since a callback that reschedules this timer resets `elapsed`
        // to 0 and a later subtraction would make it negative.
        timer.elapsed -= timer.interval;
        fire(timer, static_cast<float>(timer.interval));
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    ++timer.timesExecuted;
    // With repeat 2 the third firing is the last (3 > 2); with repeat 0 the first is. A delay's
    // firing counts too.
    const bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    if (!last) {
        run(timer.work, timer.dead, dt);
        return;
    }
    // The timer is removed before its last run, so the callback can schedule the same key as a new
    // timer. The work lives in this local meanwhile.
    Work work = kill(timer);
    work(dt);
}

void Scheduler::runDeferred() {
    std::vector<Deferred> due;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        // Work queued on the main thread in frame 7 becomes due at frame 8. The stable partition
        // keeps both groups in queue order.
        auto later = std::stable_partition(m_deferred.begin(), m_deferred.end(),
                                           [&](const Deferred& d) { return d.queuedFrame < m_frame; });
        due.assign(std::make_move_iterator(m_deferred.begin()), std::make_move_iterator(later));
        m_deferred.erase(m_deferred.begin(), later);
    }
    // Run without the lock, since a function may queue more and the mutex is not recursive.
    for (auto& d : due) d.fn();
}

Scheduler::Work Scheduler::kill(UpdateEntry& entry) {
    Target& target = *entry.target;
    target.update = nullptr;
    Work work = retire(entry);
    dropIfEmpty(target);
    return work;
}

Scheduler::Work Scheduler::retire(UpdateEntry& entry) {
    entry.dead = true;
    ++m_deadUpdates;
    return take(entry.work);
}

Scheduler::Work Scheduler::kill(Timer& timer) {
    Target& target = *timer.target;
    // Unlinked first, or dropIfEmpty() would still see the record in use.
    std::erase(target.timers, &timer);
    Work work = retire(timer);
    dropIfEmpty(target);
    return work;
}

Scheduler::Work Scheduler::retire(Timer& timer) {
    timer.dead = true;
    ++m_deadTimers;
    return take(timer.work);
}

void Scheduler::compact(bool frameEnd) {
    // The frame's loops hold indexes into the lists.
    if (m_updating) return;
    // Between frames, 5 dead of 10 stay (10 > 10 fails) and 6 of 10 are erased.
    if (m_deadUpdates > 0 && (frameEnd || m_deadUpdates * 2 > m_updates.size())) {
        for (auto& e : m_updates)
            if (e->dead && m_spareUpdates.size() < kSpareUpdates) m_spareUpdates.push_back(std::move(e));
        // Entries moved to the spares leave null pointers behind, hence the `!e` test before
        // reading `dead`.
        std::erase_if(m_updates, [](const auto& e) { return !e || e->dead; });
        m_deadUpdates = 0;
    }
    if (m_deadTimers > 0 && (frameEnd || m_deadTimers * 2 > m_timers.size())) {
        std::erase_if(m_timers, [](const auto& t) { return t->dead; });
        m_deadTimers = 0;
    }
}

void Scheduler::placeNewUpdates(std::size_t firstNew) {
    // Nothing was added; `mid` would be the end and must not be read.
    if (firstNew >= m_updates.size()) return;
    const auto byPriority = [](const auto& a, const auto& b) { return a->priority < b->priority; };
    const auto mid = m_updates.begin() + static_cast<std::ptrdiff_t>(firstNew);
    // Usually every newcomer shares the last priority and nothing moves.
    if (!std::is_sorted(mid, m_updates.end(), byPriority)) std::stable_sort(mid, m_updates.end(), byPriority);
    // For 0, 0, 5 followed by new 0, 9 the merge gives 0, 0, 0, 5, 9, with the new 0 behind the
    // older ones.
    if (mid != m_updates.begin() && byPriority(*mid, *(mid - 1)))
        std::inplace_merge(m_updates.begin(), mid, m_updates.end(), byPriority);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    const Target* record = findTarget(target);
    if (!record) return nullptr;
    // kill() and unscheduleAllForTarget() unlink timers from this list, so a match is still live.
    for (Timer* timer : record->timers)
        if (timer->key == key) return timer;
    return nullptr;
}

}  // namespace engine
