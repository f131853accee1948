#pragma once
// Plays animations of one SkeletonData on numbered tracks.
//
// - Each track has a current entry and a queue. Tracks are applied in
//   increasing order with replace semantics (no mixing): whatever a higher
//   track keys wins over a lower one; a value no playing animation keys keeps
//   what it was last given. An empty track changes nothing, so track 1 plays
//   on its own while track 0 is empty.
// - A non-looping entry that reached its end stays current, holding its last
//   pose, until it is replaced or cleared.
// - addAnimation(delay): with the track empty the entry becomes current at
//   once and starts after `delay` seconds. Otherwise it is queued after the
//   last entry of the track: delay > 0 starts it that many seconds after the
//   previous entry started; delay <= 0 starts it at the previous entry's end
//   (plus delay): the end of its animation when not looping, the end of the
//   loop in progress when looping (its first loop if it has not started yet).
// - Events (start, end, complete, event) go to the entry's listener, then to
//   the state's. They are delivered in order; a listener may set, add or
//   clear animations (those events follow once it returns). Start fires when
//   an entry becomes current (for an entry that is current at once, before
//   set/add returns, so only the state's listener hears it); end when it is
//   replaced or cleared (queued entries that never started get no events);
//   complete each time a loop ends (once, at the end, when not looping);
//   event for each keyed event the animation time passes (a key at the very
//   end fires with the loop that ends there).
// - An unknown animation name or a negative track sets nothing, logs a line
//   and gives null.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "skeleton/SkeletonData.h"

namespace vx::skel {

class Skeleton;
class TrackEntry;

enum class EventType { Start, End, Complete, Event };

using AnimationListener = std::function<void(TrackEntry* entry, EventType type, const AnimationEvent* event)>;

// Entries are reference counted: the state holds each while it is current or
// queued; retain one to keep it past its end event.
class TrackEntry : public Ref {
  public:
    bool init() { return true; }

    const SkeletonAnimation* getAnimation() const { return _animation; }
    const std::string& getAnimationName() const { return _animation->getName(); }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds since the entry started (negative while its delay runs).
    float getTrackTime() const { return _trackTime; }
    void setTrackTime(float t) { _trackTime = t; }
    // Time within the animation that is applied.
    float getAnimationTime() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }
    // True once the animation has played to its end at least once.
    bool isComplete() const { return _completions > 0; }
    void setListener(AnimationListener listener) { _listener = std::move(listener); }
    TrackEntry* getNext() const { return _next.get(); }

  private:
    friend class AnimationState;
    const SkeletonAnimation* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    float _trackTime = 0;
    float _timeScale = 1;
    float _startAt = 0;  // queued: the previous entry's track time at which this one starts
    int _completions = 0;
    bool _started = false;
    AnimationListener _listener;
    RefPtr<TrackEntry> _next;
};

class AnimationState {
  public:
    explicit AnimationState(SkeletonData* data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    SkeletonData* getData() const { return _data.get(); }

    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const SkeletonAnimation* animation, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const SkeletonAnimation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // The current entry of the track, or null.
    TrackEntry* getCurrent(int track) const;

    // Advances every track by dt * time scale, starting queued entries and
    // delivering events.
    void update(float dt);
    // Poses the skeleton (which must be of the same data) from the current
    // entries; false when nothing was applied. World transforms are not updated.
    bool apply(Skeleton& skeleton) const;

    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }
    void setListener(AnimationListener listener) { _listener = std::move(listener); }

  private:
    struct Pending {
        RefPtr<TrackEntry> entry;
        EventType type;
        const AnimationEvent* event;
    };
    const SkeletonAnimation* findAnimation(std::string_view name) const;
    TrackEntry* newEntry(int track, const SkeletonAnimation* animation, bool loop);
    void setCurrent(int track, TrackEntry* entry);
    // Events and completions of the entry's animation while its track time
    // goes from `from` to `to`.
    void advance(TrackEntry* entry, float from, float to);
    void queue(TrackEntry* entry, EventType type, const AnimationEvent* event = nullptr);
    void drain();

    RefPtr<SkeletonData> _data;
    std::map<int, RefPtr<TrackEntry>> _tracks;
    float _timeScale = 1;
    AnimationListener _listener;
    std::vector<Pending> _pending;
    bool _draining = false;
};

}  // namespace vx::skel
