#pragma once
// Timers and per-frame updates, keyed by target. A target is any object
// address: nodes use themselves, engine systems can use any stable pointer.
//
// Timing (fixed-step friendly): a timer scheduled during frame N gains dt in
// each frame from N + 1 on and fires in the first frame where its accumulated
// time reaches its delay (or interval) within 1e-4 s. Delay 0 fires in frame
// N + 1. Interval timers keep the remainder, so they do not drift. A timer
// fires at most once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace vx {

class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;
    // repeat counts the extra runs after the first one; this value never ends.
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler();
    ~Scheduler() override;

    // One timer per (target, key). Scheduling a key that exists replaces its
    // callback and timing, counting from this call. The first run comes after
    // `delay` when it is positive, else after `interval` (0 = every frame).
    // `paused` applies only when the target has no pause state yet.
    void schedule(Callback callback, void* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void schedule(Callback callback, void* target, const std::string& key, float interval, bool paused) {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0, paused);
    }
    // One run after `delay`; a pending one under the same key is re-armed.
    void scheduleOnce(Callback callback, void* target, const std::string& key, float delay, bool paused) {
        schedule(std::move(callback), target, key, 0, 0, delay, paused);
    }
    // Safe from inside the callback itself.
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update for the target (one per target), run before the
    // timers of the frame.
    void scheduleUpdate(void* target, Callback update, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Drops the target's timers and update; its pause state stays.
    void unscheduleAllForTarget(void* target);
    // Drops everything known about the target, pause state included (its
    // object is going away).
    void forgetTarget(void* target);
    // Forgets every target.
    void unscheduleAll();

    // Paused targets' timers neither run nor gain time. A pause is remembered
    // even while the target has nothing scheduled.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Marks the start of a frame, before anything of that frame can schedule.
    // The frame loop calls it; update() alone also counts as a new frame when
    // the previous one already ran its update.
    void beginFrame();
    // One timer phase: per-frame updates, then timers, in order of arrival.
    void update(float dt);

  private:
    struct Timer {
        std::shared_ptr<Callback> callback;  // shared so a running callback survives its replacement
        std::string key;
        bool isUpdate = false;
        double interval = 0;
        double delay = 0;
        bool useDelay = false;
        unsigned repeat = kRepeatForever;
        unsigned runs = 0;
        double elapsed = 0;
        uint64_t frameAdded = 0;
        bool removed = false;
    };
    struct Entry {
        void* target = nullptr;
        bool paused = false;
        bool forgotten = false;
        std::vector<std::shared_ptr<Timer>> timers;
        bool hasLiveTimers() const;
    };

    Entry* entryFor(void* target, bool paused);
    Entry* findEntry(const void* target) const;
    Timer* findTimer(const Entry& entry, const std::string& key, bool isUpdate) const;
    void addTimer(Entry& entry, std::shared_ptr<Timer> timer);
    void runTimers(Entry& entry, bool updates, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;  // in order of arrival
    std::unordered_map<const void*, Entry*> _byTarget;
    uint64_t _frame = 0;
    bool _updatedThisFrame = false;
    int _updating = 0;
    bool _needsCompaction = false;
};

}  // namespace vx
