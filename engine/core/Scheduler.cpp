/*
 * Runs timed callbacks and per-frame updates on behalf of targets. _entries owns one entry per
 * target in arrival order, and _byTarget finds it by address. Scheduling creates or re-arms a
 * timer stamped with the current frame number, while removal just flags it. update() walks the
 * entries twice by index, and compact() erases flagged timers and idle entries once no update is
 * on the stack. The frame loop calls beginFrame() first and update() later in the same frame.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
// Float frame times add up to a hair under round delays (6 x 1/60 < 0.1).
constexpr double kTolerance = 1e-4;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

bool Scheduler::Entry::hasLiveTimers() const {
    return std::any_of(timers.begin(), timers.end(), [](const auto& t) { return !t->removed; });
}

Scheduler::Entry* Scheduler::findEntry(const void* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// The given pause state counts for a new entry or an empty running one; otherwise the stored state
// stands. Entries sit behind unique_ptr, so the returned pointer survives growth of _entries and
// lasts until compaction drops the entry.
Scheduler::Entry* Scheduler::entryFor(void* target, bool paused) {
    Entry* entry = findEntry(target);
    if (!entry) {
        _entries.push_back(std::make_unique<Entry>());
        entry = _entries.back().get();
        entry->target = target;
        entry->paused = paused;
        _byTarget[target] = entry;
    } else if (!entry->paused && !entry->hasLiveTimers()) {
        // An empty, running entry is as good as none: the caller's state wins.
        entry->paused = paused;
    }
    return entry;
}

// Flagged timers are passed over, so a key unscheduled during an update counts as free at once and
// gets a new timer. For updates the key is ignored.
Scheduler::Timer* Scheduler::findTimer(const Entry& entry, const std::string& key, bool isUpdate) const {
    for (const auto& t : entry.timers)
        if (!t->removed && t->isUpdate == isUpdate && (isUpdate || t->key == key)) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    Entry* entry = entryFor(target, paused);
    Timer* timer = findTimer(*entry, key, false);
    std::shared_ptr<Timer> fresh;
    if (!timer) {
        fresh = std::make_shared<Timer>();
        timer = fresh.get();
        timer->key = key;
    }
    timer->callback = std::make_shared<Callback>(std::move(callback));
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->runs = 0;
    timer->elapsed = 0;
    // Re-arming renews the stamp too, so a timer rescheduled by an earlier callback of this frame
    // neither gains time nor fires before the next one.
    timer->frameAdded = _frame;
    if (fresh) entry->timers.push_back(std::move(fresh));
}

void Scheduler::scheduleUpdate(void* target, Callback update, bool paused) {
    if (!target || !update) return;
    Entry* entry = entryFor(target, paused);
    // A replaced update keeps its place and its old stamp, so the new callback can still run in
    // this frame if its turn has not come yet.
    if (Timer* existing = findTimer(*entry, {}, true)) {
        existing->callback = std::make_shared<Callback>(std::move(update));
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->isUpdate = true;
    timer->callback = std::make_shared<Callback>(std::move(update));
    timer->frameAdded = _frame;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, key, false)) {
        // Only flagged: runTimers() may be walking this vector by index, and erasing here would
        // shift the next timer into a slot already passed.
        timer->removed = true;
        _needsCompaction = true;
        if (!_updating) compact();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, {}, true)) {
        timer->removed = true;
        _needsCompaction = true;
        if (!_updating) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    Entry* entry = findEntry(target);
    return entry && findTimer(*entry, key, false);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    Entry* entry = findEntry(target);
    return entry && findTimer(*entry, {}, true);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    // A paused entry outlives this without timers, because compact() keeps it for its pause state.
    for (auto& t : entry->timers) t->removed = true;
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::forgetTarget(void* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (auto& t : entry->timers) t->removed = true;
    // The flag makes compact() drop the entry even when paused, and ends a runTimers() loop that
    // is inside it.
    entry->forgotten = true;
    entry->target = nullptr;
    // A new object at the same address starts afresh even before compaction.
    _byTarget.erase(target);
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : _entries) {
        for (auto& t : e->timers) t->removed = true;
        e->forgotten = true;
        e->target = nullptr;
    }
    _byTarget.clear();
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(void* target) {
    if (!target) return;
    // entryFor() applies its argument only to new or empty running entries, so the assignment is
    // what pauses a target with live timers.
    entryFor(target, true)->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    entry->paused = false;
    _needsCompaction = true;
    if (!_updating) compact();
}

bool Scheduler::isTargetPaused(const void* target) const {
    Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::beginFrame() {
    // Anything scheduled between this call and update() carries the new number and so waits for
    // the following frame.
    ++_frame;
    _updatedThisFrame = false;
}

void Scheduler::runTimers(Entry& entry, bool updates, float dt) {
    // Index loop: callbacks may add timers (they wait for the next frame) or
    // remove any, their own included.
    for (std::size_t i = 0; i < entry.timers.size(); ++i) {
        // Tested at every step, since a callback may pause or forget its own target midway.
        if (entry.paused || entry.forgotten) return;
        std::shared_ptr<Timer> timer = entry.timers[i];
        if (timer->removed || timer->isUpdate != updates || timer->frameAdded >= _frame) continue;
        std::shared_ptr<Callback> callback = timer->callback;
        if (updates) {
            (*callback)(dt);
            continue;
        }
        timer->elapsed += dt;
        // The delay governs the first run alone: with delay 2 and interval 0.5, a run at 2.1
        // leaves 0.1 toward the next 0.5.
        double due = timer->useDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTolerance < due) continue;
        // Taken before the subtraction, so it includes what the previous run carried over: with
        // interval 0.1 and frames of 0.06 the callback gets 0.12, then 0.14.
        float sinceLast = static_cast<float>(timer->elapsed);
        timer->elapsed -= due;
        timer->useDelay = false;
        // At most one run per frame: an interval shorter than a frame runs every frame.
        if (timer->interval <= 0)
            timer->elapsed = 0;
        else if (timer->elapsed >= timer->interval)
            timer->elapsed = std::fmod(timer->elapsed, timer->interval);
        ++timer->runs;
        // With repeat 2 the third run is the last, as runs (3) then exceeds it; with repeat 0 the
        // first run is.
        if (timer->repeat != kRepeatForever && timer->runs > timer->repeat) {
            // Removed before the call, so the callback sees it gone and may schedule it anew.
            timer->removed = true;
            _needsCompaction = true;
        }
        (*callback)(sinceLast);
    }
}

void Scheduler::update(float dt) {
    // Without beginFrame() a second update has to open the frame itself, or timers added since
    // would keep a stamp equal to _frame and go on being skipped.
    if (_updatedThisFrame) ++_frame;
    _updatedThisFrame = true;
    // A counter, not a flag, so an update() called from a callback does not compact under the
    // outer loop.
    ++_updating;
    for (bool updates : {true, false})
        for (std::size_t i = 0; i < _entries.size(); ++i) runTimers(*_entries[i], updates, dt);
    --_updating;
    if (!_updating && _needsCompaction) compact();
}

void Scheduler::compact() {
    _needsCompaction = false;
    // Purges the entry's flagged timers, then decides on the entry: a forgotten one goes, another
    // stays while it has timers or a pause to remember.
    auto dead = [this](std::unique_ptr<Entry>& e) {
        auto& timers = e->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        if (!e->forgotten && (!timers.empty() || e->paused)) return false;
        if (!e->forgotten) {
            auto it = _byTarget.find(e->target);
            if (it != _byTarget.end() && it->second == e.get()) _byTarget.erase(it);
        }
        return true;
    };
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), dead), _entries.end());
}

}  // namespace vx
