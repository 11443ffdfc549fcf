#pragma once
// Per-frame updates and timers keyed by (key, target). A target is any
// object's address (nodes, or singletons that are never in a scene).
//
// Timing rules: anything scheduled during frame k starts counting in frame
// k + 1; a timer keeps the remainder of each interval, so uneven frame
// times never make it drift, and a long frame fires it once per interval
// crossed. Elapsed time is kept in double precision.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per frame per target, lower priorities first, before timers.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    // The same for a node calling its own update(dt), with no callback between.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;
    // An idle update is passed over each frame but keeps its place in the
    // order, so waking it runs it exactly where it ran before (unscheduling
    // and scheduling again would put it behind its equals). Timers and the
    // pause state are unaffected; scheduling the update again wakes it. The
    // mark is read when the frame reaches the entry, so an earlier update of
    // the same frame may wake or idle it. No-op without a scheduled update.
    void setUpdateIdle(const void* target, bool idle);
    bool isUpdateIdle(const void* target) const;

    // Fires every `interval` seconds (0: every frame), repeat + 1 times in
    // all (REPEAT_FOREVER: until unscheduled); the first firing comes after
    // `delay` when delay > 0, else after one interval. Scheduling an existing
    // (key, target) replaces its interval, repeat and delay. `paused` pauses
    // the whole target.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs fn on the main thread in the deferred phase of a later frame than
    // the current one. Safe to call from any thread.
    void performFunctionInMainThread(std::function<void()> fn);
    // Drops queued functions unrun; the Director does this while the rest of
    // the engine is still alive, since a queued function may own nodes.
    void discardDeferred();

    // Driven by the Director: frame k's updates and timers, then (later in
    // the frame) the functions queued before it began.
    void update(float dt, std::uint64_t frame);
    void runDeferred();
    void setCurrentFrame(std::uint64_t frame) { m_frame = frame; }

private:
    struct Target;
    // What an entry runs: the node's update when one is set, else the callback.
    struct Work {
        Callback callback;
        Node* node = nullptr;
        void operator()(float dt) const;
    };
    struct UpdateEntry {
        Target* target;
        int priority;
        Work work;
        std::uint64_t startFrame;
        bool dead = false;
        bool idle = false;
    };
    struct Timer {
        std::string key;
        Target* target;
        Work work;
        double interval;
        unsigned repeat;
        double delay;
        double elapsed = 0;
        unsigned timesExecuted = 0;
        bool useDelay;
        std::uint64_t startFrame;
        bool dead = false;
    };
    // Everything the scheduler holds for one target, found with one lookup.
    // Entries point at their target's record, so a frame reads the pause
    // flag without a lookup; a record goes once it holds nothing.
    struct Target {
        const void* key = nullptr;
        UpdateEntry* update = nullptr;
        std::vector<Timer*> timers;
        bool paused = false;
    };
    using TargetMap = std::unordered_map<const void*, Target>;

    Target& targetRecord(const void* target);
    Target* findTarget(const void* target) const;
    void dropIfEmpty(Target& target);
    void addUpdate(const void* target, int priority, bool paused, Work work);
    Timer* findTimer(const std::string& key, const void* target) const;
    void advanceTimer(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    // Runs an entry's work where it is stored (no copy per call). What the
    // work does to its own entry meanwhile (drops or replaces it) takes
    // effect once it returns, so the running callable stays intact.
    void run(Work& work, const bool& dead, float dt);
    void settle(Work& work, bool dead);
    // Takes an entry's work out; the running one stays until it returns.
    Work take(Work& work);
    Work replace(Work& work, Work next);
    // Marking an entry dead takes it out of the indexes at once and hands
    // back its work, which the caller lets go last: what it owns may
    // schedule or unschedule in its destructor.
    Work kill(UpdateEntry& entry);
    Work kill(Timer& timer);
    // As kill, for an entry already out of the index (or about to be replaced in it).
    Work retire(UpdateEntry& entry);
    Work retire(Timer& timer);
    // Drops dead entries once they are half the lists (or at the end of a
    // frame), so a removal costs O(1) however much is scheduled.
    void compact(bool frameEnd);
    // Updates added during a frame wait at the end of the list (from index
    // `firstNew`); afterwards each goes behind its equals in priority.
    void placeNewUpdates(std::size_t firstNew);

    // Held by pointer so entries stay put while callbacks schedule more.
    // Updates are kept by priority (stable), except those added during a
    // frame's updates, which wait at the end until the frame is over.
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    TargetMap m_targets;
    // Dropped entries (work already let go) kept for the next updates:
    // a node that leaves the scene and enters again schedules its update anew.
    static constexpr std::size_t kSpareUpdates = 256;
    std::vector<std::unique_ptr<UpdateEntry>> m_spareUpdates;
    // Records let go of, for the next targets: nodes enter and leave the
    // scene by the hundred in a refill, and each would otherwise allocate.
    std::vector<TargetMap::node_type> m_spareTargets;
    std::size_t m_deadUpdates = 0;
    std::size_t m_deadTimers = 0;
    std::uint64_t m_frame = 0;
    bool m_updating = false;
    // The work running now, and what it asked to be replaced with.
    const Work* m_running = nullptr;
    std::optional<Work> m_replacement;

    struct Deferred {
        std::function<void()> fn;
        std::uint64_t queuedFrame;
    };
    std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_deferredMutex;
    std::vector<Deferred> m_deferred;
};

}  // namespace engine
