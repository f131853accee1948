/*
 * Tests how AnimationState plays animations on numbered tracks: setting and queueing entries,
 * looping, delivering events to listeners, clearing, time scales and applying the result to a
 * Skeleton. The fixture loads one figure, builds a skeleton and a state from it, and turns what
 * the state's listener hears into text lines in events. A typical test sets entries, steps time
 * with update, then compares those lines, or poses the skeleton with applyPose and reads bone
 * rotations. Time moves only through update, so tests pick steps that land exactly on or just past
 * a boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

using namespace vx;
using namespace vx::skel;

namespace {

// The two literals are joined at compile time, so VX_TEST_FIXTURES has to be defined as a string
// literal.
const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";

const char* typeName(EventType t) {
    switch (t) {
        case EventType::Start:
            return "start";
        case EventType::End:
            return "end";
        case EventType::Complete:
            return "complete";
        case EventType::Event:
            return "event";
    }
    // Reached only for a value outside the four cases. With no default in the switch, a compiler
    // can warn when a new enumerator is not handled.
    return "?";
}

// Animations of the fixture: "walk" 1 s (event "step" at 0.5), "wave" 2 s,
// "pose" 0 s (body 135, arm -80 degrees).
class SkeletonState : public ::testing::Test {
  protected:
    void SetUp() override {
        data = SkeletonData::createFromFiles(kFixtures + "figure.json", kFixtures + "figure.atlas");
        // A fatal failure in SetUp keeps the test body from running, so no test works on null
        // data. TearDown still runs, and resetting the empty pointers there does nothing.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        state->setListener(
            [this](TrackEntry* e, EventType t, const AnimationEvent* ev) { record("", e, t, ev); });
    }
    // The state and the skeleton were built on data, which the fixture holds only as a raw
    // pointer, so both go before the pool is drained.
    void TearDown() override {
        state.reset();
        skeleton.reset();
        ReleasePool::instance().drain();
    }
    // Builds one line as prefix, type, animation name and, if there is an event, its name and
    // integer value: "entry event walk step 3" has the prefix "entry ". The prefix tells an
    // entry's own listener from the state's, which passes an empty one.
    void record(const std::string& who, TrackEntry* e, EventType t, const AnimationEvent* ev) {
        std::string line = who + typeName(t) + " " + e->getAnimationName();
        if (ev) line += " " + ev->data->name + " " + std::to_string(ev->intValue);
        events.push_back(line);
    }
    // An empty track gives an empty string, so tests can compare names without checking for null
    // first.
    std::string current(int track) {
        TrackEntry* e = state->getCurrent(track);
        return e ? e->getAnimationName() : "";
    }
    // Drops the result of apply; tests that check whether anything was applied call apply
    // themselves.
    void applyPose() {
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }

    SkeletonData* data = nullptr;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonState, SetAnimationMakesTheCurrentEntry) {
    TrackEntry* entry = state->setAnimation(0, "walk", true);
    ASSERT_TRUE(entry);
    EXPECT_EQ(state->getCurrent(0), entry);
    EXPECT_EQ(entry->getAnimationName(), "walk");
    EXPECT_TRUE(entry->getLoop());
    EXPECT_EQ(entry->getTrackIndex(), 0);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    state->update(0.5f);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.5f);
    applyPose();
    EXPECT_NEAR(skeleton->findBone("body")->getRotation(), 120, 1e-3);
    // The step ended exactly on the "step" event at 0.5, which is delivered only once time moves
    // past it, so just the start is logged.
    EXPECT_EQ(events, (Lines{"start walk"}));
}

// A failed call returns null and leaves the track as it was: "walk" stays current, has nothing
// queued behind it, and no further event is sent.
TEST_F(SkeletonState, UnknownNameOrTrackSetsNothingAndLogs) {
    TrackEntry* walk = state->setAnimation(0, "walk", false);
    LogCapture log;
    EXPECT_EQ(state->setAnimation(0, "run", true), nullptr);
    EXPECT_TRUE(log.contains("animation 'run' not found"));
    EXPECT_EQ(state->addAnimation(0, "fly", true, 0), nullptr);
    EXPECT_TRUE(log.contains("animation 'fly' not found"));
    EXPECT_EQ(state->setAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(state->getCurrent(0), walk);
    EXPECT_EQ(walk->getNext(), nullptr);
    EXPECT_EQ(events, (Lines{"start walk"}));
}

// Each case puts "walk" at a known time, queues "wave", checks that it is still waiting, then
// steps 0.25 s past the expected switch. For the loop in progress, 1.25 + 0.5 + 0.5 = 2.25, and
// the second loop ends at 2, which leaves 0.25 for "wave". Time beyond the switch must carry over
// into the new entry.
TEST_F(SkeletonState, QueuedEntryStartsWhereTheDelaySays) {
    struct Case {
        const char* what;
        bool loop;     // the first entry, "walk" (1 s)
        float before;  // played before the add
        // Zero means the end of the one-shot or of the loop now playing, a positive value counts
        // from the start of "walk", and a negative one counts back from its end: -0.25 switches at
        // 0.75.
        float delay;
        float until;     // played after the add, still on "walk"
        float last;      // the step on which "wave" takes over...
        float waveTime;  // ...and how far into it it is then
    } cases[] = {
        {"end of a one-shot", false, 0, 0, 0.75f, 0.5f, 0.25f},
        {"end of the first loop", true, 0.25f, 0, 0.5f, 0.5f, 0.25f},
        {"end of the loop in progress", true, 1.25f, 0, 0.5f, 0.5f, 0.25f},
        {"seconds after the start", false, 0, 0.25f, 0, 0.5f, 0.25f},
        {"before the end", false, 0, -0.25f, 0.5f, 0.5f, 0.25f},
        {"at once after a finished one-shot", false, 3, 0, 0, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        state->clearTracks();
        state->setAnimation(0, "walk", c.loop);
        state->update(c.before);
        TrackEntry* wave = state->addAnimation(0, "wave", false, c.delay);
        ASSERT_TRUE(wave) << c.what;
        // With until at 0 the check below runs straight after the add, which shows that
        // addAnimation alone does not switch the track, even when "walk" finished long ago.
        if (c.until > 0) state->update(c.until);
        EXPECT_EQ(current(0), "walk") << c.what;
        state->update(c.last);
        EXPECT_EQ(state->getCurrent(0), wave) << c.what;
        EXPECT_NEAR(wave->getTrackTime(), c.waveTime, 1e-5) << c.what;
    }
}

TEST_F(SkeletonState, QueueChainsAndDelayOnAnEmptyTrack) {
    state->setAnimation(0, "walk", false);
    state->addAnimation(0, "wave", false, 0);
    state->addAnimation(0, "pose", true, 0);
    // Reaching the end exactly is enough to switch: "wave" takes over at 1 s with no time played.
    // The next 1.5 s leave it short of its 2 s, and the last 0.5 s bring in "pose".
    state->update(1);
    EXPECT_EQ(current(0), "wave");
    state->update(1.5f);
    EXPECT_EQ(current(0), "wave");
    state->update(0.5f);
    EXPECT_EQ(current(0), "pose");

    // On an empty track the entry is current at once but waits for its delay.
    state->clearTracks();
    skeleton->setToSetupPose();
    TrackEntry* pose = state->addAnimation(1, "pose", false, 0.5f);
    EXPECT_EQ(state->getCurrent(1), pose);
    state->update(0.25f);
    // Half of the delay has passed, so apply has nothing to pose and returns false, and the body
    // keeps its setup rotation of 90. At exactly 0.5 s the entry begins to count.
    EXPECT_FALSE(state->apply(*skeleton));
    EXPECT_FLOAT_EQ(skeleton->findBone("body")->getRotation(), 90);
    state->update(0.25f);
    EXPECT_TRUE(state->apply(*skeleton));
    EXPECT_FLOAT_EQ(skeleton->findBone("body")->getRotation(), 135);
}

TEST_F(SkeletonState, ListenersHearStartEventCompleteEndInOrder) {
    TrackEntry* walk = state->setAnimation(0, "walk", false);
    // Set after setAnimation, so it misses the start of "walk", which was already sent. From then
    // on the entry's listener hears each event before the state's does.
    walk->setListener(
        [this](TrackEntry* e, EventType t, const AnimationEvent* ev) { record("entry ", e, t, ev); });
    state->addAnimation(0, "wave", true, 0);
    state->update(0.5f);  // the event at 0.5 is not passed yet
    EXPECT_EQ(events, (Lines{"start walk"}));
    state->update(0.5f);
    EXPECT_EQ(events,
              (Lines{"start walk", "entry event walk step 3", "event walk step 3", "entry complete walk",
                     "complete walk", "entry end walk", "end walk", "start wave"}));
}

// Steps are checked against every loop they cover. From 0 to 2.25 the event is passed at 0.5 and
// 1.5 and loops end at 1 and 2; from 2.25 to 2.75 only the event at 2.5 is passed.
TEST_F(SkeletonState, LoopsCompleteEachTimeEvenWithinOneUpdate) {
    state->setAnimation(0, "walk", true);
    events.clear();
    state->update(2.25f);
    EXPECT_EQ(events, (Lines{"event walk step 3", "complete walk", "event walk step 3", "complete walk"}));
    events.clear();
    state->update(0.5f);
    EXPECT_EQ(events, (Lines{"event walk step 3"}));
    EXPECT_TRUE(state->getCurrent(0)->isComplete());
    // A one-shot completes once and stays current on its last pose.
    state->setAnimation(0, "walk", false);
    events.clear();
    state->update(1.5f);
    state->update(1.5f);
    EXPECT_EQ(events, (Lines{"event walk step 3", "complete walk"}));
    EXPECT_EQ(current(0), "walk");
}

// The animation lasts one microsecond, so 1000 s cover 10^9 loops. Sending a completion for each
// would stall the update, so their number must stay bounded while the track time still moves on by
// the full step.
TEST_F(SkeletonState, TinyLoopInALongStepPlaysOnlyItsLastLoops) {
    SkeletonData* tiny = SkeletonData::createFromJson(
        R"({ "bones": [ { "name": "r" } ], "animations": { "blink": { "bones": { "r": {
            "rotate": [ { "time": 0 }, { "time": 0.000001, "angle": 10 } ] } } } } })",
        nullptr);
    ASSERT_TRUE(tiny);
    AnimationState s(tiny);
    int completes = 0;
    s.setListener(
        [&](TrackEntry*, EventType t, const AnimationEvent*) { completes += t == EventType::Complete; });
    TrackEntry* blink = s.setAnimation(0, "blink", true);
    s.update(1000);  // a billion loops
    EXPECT_LE(completes, 65);
    EXPECT_TRUE(blink->isComplete());
    EXPECT_FLOAT_EQ(blink->getTrackTime(), 1000);
}

TEST_F(SkeletonState, ListenerMayChangeTracksWhileEventsAreDelivered) {
    state->setListener([this](TrackEntry* e, EventType t, const AnimationEvent* ev) {
        // This listener replaces the fixture's, so it has to record by itself. Recording before
        // the track changes keeps "complete walk" ahead of the "end walk" that the change causes.
        record("", e, t, ev);
        if (t == EventType::Complete && e->getAnimationName() == "walk") state->setAnimation(0, "wave", true);
        if (t == EventType::Complete && e->getAnimationName() == "wave") state->clearTracks();
    });
    state->setAnimation(0, "walk", false);
    state->update(1);
    EXPECT_EQ(events, (Lines{"start walk", "event walk step 3", "complete walk", "end walk", "start wave"}));
    EXPECT_EQ(current(0), "wave");
    state->update(2);
    EXPECT_EQ(events.back(), "end wave");
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

// Where both tracks key a value the higher one wins, so the body follows "walk" at 120; what
// "walk" does not key comes through from "pose". Once track 1 is cleared, the next apply brings
// the body back to 135.
TEST_F(SkeletonState, HigherTrackAppliesOverLowerAndRunsAlone) {
    state->setAnimation(0, "pose", true);  // body 135, arm -80
    state->setAnimation(1, "walk", true);  // body keyed, arm rotation not
    state->update(0.5f);
    applyPose();
    EXPECT_NEAR(skeleton->findBone("body")->getRotation(), 120, 1e-3);
    EXPECT_NEAR(skeleton->findBone("arm")->getRotation(), -80, 1e-3);
    state->clearTrack(1);
    applyPose();
    EXPECT_NEAR(skeleton->findBone("body")->getRotation(), 135, 1e-3);

    // Track 1 on its own, with track 0 empty.
    state->clearTracks();
    // Clearing tracks leaves the bones where they were, so the old pose has to be undone for the
    // result to come from track 1 alone.
    skeleton->setToSetupPose();
    state->setAnimation(1, "walk", true);
    state->update(0.5f);
    applyPose();
    EXPECT_NEAR(skeleton->findBone("body")->getRotation(), 120, 1e-3);
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(SkeletonState, ClearingEndsEntriesAndKeepsThePose) {
    state->setAnimation(0, "walk", true);
    state->setAnimation(1, "wave", true);
    state->addAnimation(1, "pose", false, 0);  // queued, never starts
    state->update(0.5f);
    applyPose();
    events.clear();
    state->clearTrack(0);
    EXPECT_EQ(events, (Lines{"end walk"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
    applyPose();
    EXPECT_NEAR(skeleton->findBone("body")->getRotation(), 120, 1e-3);  // left where it was
    state->clearTracks();
    // The log was not emptied in between, so it still holds "end walk". The queued "pose" adds no
    // end line because it never started.
    EXPECT_EQ(events, (Lines{"end walk", "end wave"}));
    EXPECT_EQ(state->getCurrent(1), nullptr);
    state->clearTrack(5);  // nothing there: nothing happens
    EXPECT_EQ(events.size(), 2u);
}

// Played time is step x state scale x entry scale: 0.125 x 2 = 0.25, then 0.25 x 2 x 0.5 adds
// another 0.25.
TEST_F(SkeletonState, TimeScalesMultiply) {
    TrackEntry* walk = state->setAnimation(0, "walk", true);
    state->setTimeScale(2);
    state->update(0.125f);
    EXPECT_FLOAT_EQ(walk->getTrackTime(), 0.25f);
    walk->setTimeScale(0.5f);
    state->update(0.25f);
    EXPECT_FLOAT_EQ(walk->getTrackTime(), 0.5f);
    EXPECT_FLOAT_EQ(walk->getAnimationTime(), 0.5f);
}

TEST_F(SkeletonState, ApplyRefusesASkeletonOfOtherData) {
    // Loading the same figure.json again gives a separate data object. The skeleton must share the
    // state's own object; having the same bones is not enough.
    SkeletonData* other = SkeletonData::createFromFile(kFixtures + "figure.json", nullptr);
    ASSERT_TRUE(other);
    Skeleton foreign(other);
    state->setAnimation(0, "walk", true);
    LogCapture log;
    EXPECT_FALSE(state->apply(foreign));
    EXPECT_TRUE(log.contains("other data"));
}
