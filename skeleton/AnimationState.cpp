/*
 * Plays animations on numbered tracks and turns passing time into events and poses. Calls that
 * change a track first update the track map and the chain of waiting entries, then put events in a
 * pending list, and last drain that list to the listeners. update moves the clocks and hands
 * tracks over to waiting entries; apply just reads the result, so a frame calls update before
 * apply. Listeners run once the tracks are consistent, which is why they may call back into the
 * same state.
 */
#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "skeleton/Skeleton.h"

namespace vx::skel {

// At track time 2.5 a 1 second animation gives 0.5 when looping and 1 when not. The test for a
// zero duration keeps fmod from returning NaN.
float TrackEntry::getAnimationTime() const {
    float d = _animation->getDuration();
    float t = std::max(_trackTime, 0.0f);
    if (_loop) return d > 0 ? std::fmod(t, d) : 0;
    return std::min(t, d);
}

AnimationState::AnimationState(SkeletonData* data) : _data(data) {}

AnimationState::~AnimationState() = default;

// The name need not end in a zero byte, so the log call passes its length along. A state without
// data finds nothing.
const SkeletonAnimation* AnimationState::findAnimation(std::string_view name) const {
    const SkeletonAnimation* a = _data ? _data->findAnimation(name) : nullptr;
    if (!a) logTag("skeleton", "animation '%.*s' not found", static_cast<int>(name.size()), name.data());
    return a;
}

// The entry keeps a plain pointer to the animation, so the animation has to outlive it.
TrackEntry* AnimationState::newEntry(int track, const SkeletonAnimation* animation, bool loop) {
    auto* e = new TrackEntry();
    e->_animation = animation;
    e->_track = track;
    e->_loop = loop;
    return e;  // the caller adopts this first reference
}

void AnimationState::setCurrent(int track, TrackEntry* entry) {
    _tracks[track] = entry;
    entry->_started = true;
    queue(entry, EventType::Start);
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimation* a = findAnimation(name);
    return a ? setAnimation(track, a, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(int track, const SkeletonAnimation* animation, bool loop) {
    if (track < 0 || !animation) {
        logTag("skeleton", "setAnimation: no animation or negative track %d", track);
        return nullptr;
    }
    auto it = _tracks.find(track);
    if (it != _tracks.end()) {
        RefPtr<TrackEntry> old = it->second;
        old->_next = nullptr;  // its queue goes with it
        // The queued event holds its own reference, so the replaced entry lives until its
        // listeners have run.
        queue(old, EventType::End);
    }
    RefPtr<TrackEntry> entry = newEntry(track, animation, loop);
    // The RefPtr has taken its own reference; the one from creation is given up here, or the entry
    // would never be freed.
    entry->release();
    setCurrent(track, entry);
    // A listener may replace or clear the new entry during this call; the local reference keeps it
    // alive for the return.
    drain();
    // Valid for the caller at least until the release pool drains.
    entry->retain();
    entry->autorelease();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimation* a = findAnimation(name);
    return a ? addAnimation(track, a, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int track, const SkeletonAnimation* animation, bool loop,
                                         float delay) {
    if (track < 0 || !animation) {
        logTag("skeleton", "addAnimation: no animation or negative track %d", track);
        return nullptr;
    }
    RefPtr<TrackEntry> entry = newEntry(track, animation, loop);
    entry->release();
    auto it = _tracks.find(track);
    if (it == _tracks.end()) {
        // A delay of 0.5 sets the clock to -0.5. Until it reaches zero, advance fires nothing and
        // apply skips the entry.
        entry->_trackTime = -std::max(delay, 0.0f);
        setCurrent(track, entry);
    } else {
        TrackEntry* last = it->second;
        while (last->_next) last = last->_next;
        float startAt;
        if (delay > 0) {
            startAt = delay;
        } else {
            // With a 1 second loop at track time 2.3, the loop in progress ends at floor(2.3) + 1
            // = 3, so a delay of -0.2 starts the new entry at 2.8 on the previous entry's clock.
            float d = last->_animation->getDuration();
            float end = d;
            if (last->_loop && d > 0 && last->_trackTime > 0)
                end = d * (std::floor(last->_trackTime / d) + 1);
            startAt = std::max(end + delay, 0.0f);
        }
        // An entry cannot start in the current entry's past.
        if (last == it->second.get()) startAt = std::max(startAt, last->_trackTime);
        entry->_startAt = startAt;
        last->_next = entry;
    }
    drain();
    entry->retain();
    entry->autorelease();
    return entry;
}

void AnimationState::clearTrack(int track) {
    auto it = _tracks.find(track);
    if (it == _tracks.end()) return;
    RefPtr<TrackEntry> entry = it->second;
    _tracks.erase(it);
    entry->_next = nullptr;
    queue(entry, EventType::End);
    drain();
}

void AnimationState::clearTracks() {
    // The map is emptied before the drain, so a listener already sees cleared tracks and whatever
    // it sets is kept.
    auto tracks = std::move(_tracks);
    _tracks.clear();
    for (auto& [index, entry] : tracks) {
        entry->_next = nullptr;
        queue(entry, EventType::End);
    }
    drain();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : it->second.get();
}

// Leaves _trackTime to the caller. A step from -0.2 to 0.1 counts as 0 to 0.1, and a clock that
// stands still or runs backwards fires nothing.
void AnimationState::advance(TrackEntry* entry, float from, float to) {
    const SkeletonAnimation& anim = *entry->_animation;
    float d = anim.getDuration();
    from = std::max(from, 0.0f);
    if (to <= from) return;
    // Keyed events with lo <= time < hi, or <= hi when the span ends the animation.
    auto emit = [&](float lo, float hi, bool throughEnd) {
        // The open upper bound makes a key on a step border fire once: with steps 0 to 0.5 and 0.5
        // to 1, a key at 0.5 belongs to the second.
        for (const auto& e : anim.eventTimeline.events)
            if (e.time >= lo && (e.time < hi || (throughEnd && e.time <= hi)))
                queue(entry, EventType::Event, &e);
    };
    if (!entry->_loop) {
        // An entry resting at its end must not complete again on each update.
        if (from >= d && entry->_completions > 0) return;
        bool ends = to >= d;
        emit(from, std::min(to, d), ends);
        if (ends) {
            ++entry->_completions;
            queue(entry, EventType::Complete);
        }
        return;
    }
    // Without a length there are no loops to count and the divisions below would be by zero, so
    // each forward step counts as one completion.
    if (d == 0) {
        ++entry->_completions;
        queue(entry, EventType::Complete);
        return;
    }
    // A very short animation in a long step would loop without end: only the
    // last loops are played out, the skipped ones just count as completed.
    constexpr double kMaxLoops = 64;
    double first = std::floor(from / d), last = std::floor(to / d);
    if (last - first > kMaxLoops) {
        // With d = 0.5 and a step from 0 to 50, last is 100: 36 loops are counted without events
        // and play resumes at loop 36, time 18. The cap keeps the cast within int range.
        entry->_completions += static_cast<int>(std::min(last - first - kMaxLoops, 1e6));
        first = last - kMaxLoops;
        from = static_cast<float>(first * d);
    }
    for (double k = first; k * d <= to; ++k) {
        float base = static_cast<float>(k * d);
        float lo = std::max(from, base) - base;
        // With d = 1, a step from 0.8 to 2.3 emits 0.8 to 1, 0 to 1 and 0 to 0.3, completing
        // twice. The first test keeps a loop that ended at or before the step's start from
        // completing again.
        bool loopEnds = base + d > from && base + d <= to;
        emit(lo, loopEnds ? d : to - base, loopEnds);
        if (loopEnds) {
            ++entry->_completions;
            queue(entry, EventType::Complete);
        }
    }
}

// Events are just queued inside the loop: a listener that changed _tracks here would disturb the
// iteration. One long step may pass through several waiting entries.
void AnimationState::update(float dt) {
    dt *= _timeScale;
    for (auto& [index, current] : _tracks) {
        TrackEntry* entry = current;
        float from = entry->_trackTime;
        float to = from + dt * entry->_timeScale;
        while (TrackEntry* next = entry->_next) {
            if (to < next->_startAt) break;
            advance(entry, from, next->_startAt);
            entry->_trackTime = next->_startAt;
            float over = to - next->_startAt;
            // Time left over is converted to the next entry's clock: 0.2 left at scale 2 is 0.1
            // seconds, so an entry at scale 1 starts with 0.1.
            if (entry->_timeScale != 0) over = over / entry->_timeScale * next->_timeScale;
            // The map drops its reference to the old entry two lines below, while that entry is
            // still in use.
            RefPtr<TrackEntry> keep = entry;
            queue(entry, EventType::End);
            // This must come before _next is reset, since the old entry's link may be the sole
            // reference to the next one.
            current = next;  // the map now holds the next entry
            entry->_next = nullptr;
            entry = current;
            entry->_started = true;
            queue(entry, EventType::Start);
            from = 0;
            to = over;
            entry->_trackTime = 0;
        }
        advance(entry, from, to);
        entry->_trackTime = to;
    }
    drain();
}

bool AnimationState::apply(Skeleton& skeleton) const {
    if (skeleton.getData() != _data.get()) {
        logTag("skeleton", "apply: the skeleton is of other data");
        return false;
    }
    bool applied = false;
    for (const auto& [index, entry] : _tracks) {
        if (entry->_trackTime < 0) continue;  // still waiting for its delay
        entry->_animation->apply(skeleton, entry->getAnimationTime(), false);
        applied = true;
    }
    return applied;
}

// The event pointer aims into the animation's own event list, which must stay unchanged until the
// drain.
void AnimationState::queue(TrackEntry* entry, EventType type, const AnimationEvent* event) {
    _pending.push_back({entry, type, event});
}

void AnimationState::drain() {
    // A call made from a listener returns here, and the outer loop delivers its events afterwards.
    if (_draining) return;
    _draining = true;
    // Listeners may add events (through set/add/clear) while we go.
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because a listener that queues more events can make the vector reallocate.
        Pending p = _pending[i];
        if (p.entry->_listener) {
            // Also a copy: the listener may set another one on the entry, which would destroy the
            // function while it runs.
            AnimationListener l = p.entry->_listener;
            l(p.entry, p.type, p.event);
        }
        if (_listener) {
            AnimationListener l = _listener;
            l(p.entry, p.type, p.event);
        }
    }
    _pending.clear();
    _draining = false;
}

}  // namespace vx::skel
