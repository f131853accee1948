/*
 * Steps a scheduler by hand in fixed sixtieths of a second and compares the frame numbers in which
 * callbacks ran with those worked out from interval, repeat count and delay. The plain tests drive
 * a bare scheduler through Clock, where the address of a local int serves as the target and a
 * string as the key. They cover timing, replacing a key, changing timers from inside callbacks,
 * and pausing. The NodeTimers tests go through nodes in a running scene instead, where entering
 * and leaving the scene resumes and pauses the timers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <numeric>

#include "engine/core/Scheduler.h"
#include "tests/support/Harness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

// A sixtieth has no exact binary form, so thirty of them may sum to a hair off 0.5. The expected
// frames still ask for frame 30 exactly.
constexpr float kDt = 1.0f / 60;

// Frame 0 is when things get scheduled; run() steps frames 1..n.
struct Clock {
    Scheduler scheduler;
    int frame = 0;
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the update, so a callback that reads frame gets the number of the
            // frame it runs in.
            ++frame;
            scheduler.beginFrame();
            scheduler.update(kDt);
        }
    }
};

// Both ends are included, so (1, 125) gives 125 entries. The end must not lie below the start.
std::vector<int> everyFrame(int from, int to) {
    std::vector<int> v(to - from + 1);
    std::iota(v.begin(), v.end(), from);
    return v;
}

// An interval of 0 means every frame. The repeat count leaves out the first run, so 2 gives three
// runs, and a nonzero delay takes the place of the first interval: a delay of 1 s with an interval
// of 0.5 s fires in frames 60, 90 and 120. The name also becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> frames;  // within the first 125
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class SchedulerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SchedulerTiming, FiresInTheFramesItsTimingGives) {
    const TimingCase& c = GetParam();
    Clock clock;
    // Only the address matters, as the identity timers are filed under; the value is not used.
    int target = 0;
    std::vector<int> fired;
    clock.scheduler.schedule([&](float) { fired.push_back(clock.frame); }, &target, "k", c.interval, c.repeat,
                             c.delay, false);
    clock.run(125);
    EXPECT_EQ(fired, c.frames);
    // A timer with a finite count removes itself after its last run. The latest of those here ends
    // in frame 60, well before frame 125.
    EXPECT_EQ(clock.scheduler.isScheduled("k", &target), c.repeat == Scheduler::kRepeatForever);
}

constexpr unsigned kForever = Scheduler::kRepeatForever;
INSTANTIATE_TEST_SUITE_P(
    Rules, SchedulerTiming,
    ::testing::Values(TimingCase{"OnceWithoutDelayRunsNextFrame", 0, 0, 0, {1}},
                      TimingCase{"OnceAfterATenthRunsInFrameSix", 0, 0, 0.1f, {6}},
                      TimingCase{"OnceAfterOneSecond", 0, 0, 1.0f, {60}},
                      TimingCase{"EveryFrame", 0, kForever, 0, everyFrame(1, 125)},
                      TimingCase{"HalfSecondIntervalKeepsTheRemainder", 0.5f, kForever, 0, {30, 60, 90, 120}},
                      TimingCase{"FirstDelayThenInterval", 0.5f, kForever, 1.0f, {60, 90, 120}},
                      TimingCase{"RepeatCountsExtraRuns", 0.25f, 2, 0, {15, 30, 45}},
                      TimingCase{"IntervalShorterThanAFrameRunsOncePerFrame", 0.01f, kForever, 0,
                                 everyFrame(1, 125)}),
    [](const auto& info) { return info.param.name; });

TEST(Scheduler, TimerScheduledDuringTheTimerPhaseWaitsForTheNextFrame) {
    Clock clock;
    int first = 0, second = 0;
    std::vector<int> fired;
    clock.scheduler.scheduleOnce(
        [&](float) {
            // The second target comes later in the same pass, yet must not run this frame.
            clock.scheduler.scheduleOnce([&](float) { fired.push_back(clock.frame); }, &second, "late", 0,
                                         false);
        },
        &first, "early", 0, false);
    clock.scheduler.scheduleUpdate(
        &second, [](float) {}, false);  // gives `second` its place after `first`
    clock.run(3);
    // "early" runs in frame 1 and schedules "late", whose zero delay then means frame 2.
    EXPECT_EQ(fired, std::vector<int>{2});
}

TEST(Scheduler, ReschedulingAKeyReplacesItsTiming) {
    Clock clock;
    int target = 0;
    std::vector<std::string> fired;
    auto once = [&](const char* what) {
        // The text pointer is captured by value because the timer fires after this helper has
        // returned, when its parameter is gone.
        clock.scheduler.scheduleOnce(
            [&, what](float) { fired.push_back(what + std::to_string(clock.frame)); }, &target, "burst", 0.1f,
            false);
    };
    once("first@");
    clock.run(3);  // a second request 0.05 s later re-arms the pending one
    once("second@");
    clock.run(20);
    // 0.1 s is six frames, so the first request was due in frame 6. Replaced after frame 3, it
    // starts over and fires once, in frame 9.
    EXPECT_EQ(fired, std::vector<std::string>{"second@9"});

    std::vector<int> frames;
    // Resets only the test's own numbering; the scheduler keeps its state.
    clock.frame = 0;
    clock.scheduler.schedule([&](float) { frames.push_back(clock.frame); }, &target, "tick", 0.5f, false);
    clock.run(10);
    clock.scheduler.schedule([&](float) { frames.push_back(clock.frame); }, &target, "tick", 0.25f, false);
    clock.run(30);
    // The new interval of 15 frames counts from frame 10, giving 25 and 40. Had the ten elapsed
    // frames been carried over, the first run would have come in frame 15.
    EXPECT_EQ(frames, (std::vector<int>{25, 40}));
}

TEST(Scheduler, CallbacksMayUnscheduleOrRescheduleThemselvesAndOthers) {
    Clock clock;
    int target = 0;
    int selfRuns = 0, victimRuns = 0, chainRuns = 0;
    clock.scheduler.schedule(
        [&](float) {
            if (++selfRuns == 2) clock.scheduler.unschedule("self", &target);
            // "victim" was scheduled after "self" on the same target, so it is removed in frame 1
            // before its turn and never runs.
            clock.scheduler.unschedule("victim", &target);
        },
        &target, "self", 0, false);
    clock.scheduler.schedule([&](float) { ++victimRuns; }, &target, "victim", 0, false);
    // A std::function rather than auto, since the lambda has to name itself. It reuses its own key
    // while running, and each new request waits for the next frame, so five frames give five runs
    // and not an endless loop.
    std::function<void(float)> chain = [&](float) {
        ++chainRuns;
        clock.scheduler.scheduleOnce(chain, &target, "chain", 0, false);
    };
    clock.scheduler.scheduleOnce(chain, &target, "chain", 0, false);
    clock.run(5);
    EXPECT_EQ(selfRuns, 2);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(chainRuns, 5);
    EXPECT_FALSE(clock.scheduler.isScheduled("self", &target));
    EXPECT_TRUE(clock.scheduler.isScheduled("chain", &target));
}

TEST(Scheduler, PausedTargetsNeitherRunNorGainTime) {
    Clock clock;
    int target = 0, other = 0;
    std::vector<int> fired;
    clock.scheduler.schedule([&](float) { fired.push_back(clock.frame); }, &target, "k", 0.5f, false);
    clock.run(10);
    clock.scheduler.pauseTarget(&target);
    clock.run(20);
    clock.scheduler.resumeTarget(&target);
    clock.run(20);
    // Half a second is 30 frames: ten before the pause and twenty after it. The twenty paused
    // frames don't count, so it fires in frame 50.
    EXPECT_EQ(fired, std::vector<int>{50});

    // A pause is remembered before anything is scheduled, whatever the caller passes.
    clock.scheduler.pauseTarget(&other);
    int runs = 0;
    clock.scheduler.scheduleOnce([&](float) { ++runs; }, &other, "k", 0, false);
    clock.run(3);
    EXPECT_EQ(runs, 0);
    clock.scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(clock.scheduler.isScheduled("k", &target));
}

class NodeTimers : public Harness {};

TEST_F(NodeTimers, ANodeRemovedByItsOwnCallbackRunsNoMoreCallbacks) {
    Log log;
    Scene* scene = runScene(Scene::create());
    Node* node = Node::create();
    scene->addChild(node);
    step();  // the scene now holds the only reference
    node->schedule(
        [&, node](float) {
            log.push_back("a");
            node->removeFromParent();
            // Kept alive until the callback returns.
            log.push_back(node->getParent() ? "attached" : "detached");
        },
        "a");
    node->schedule([&](float) { log.push_back("b"); }, "b");
    step(2);
    // "b" belongs to the same node, so removing the node in "a" also stops "b" later in that same
    // frame.
    EXPECT_EQ(log, (Log{"a", "detached"}));
}

TEST_F(NodeTimers, TimersCountFromTheEnterAndPauseWhileTheNodeIsOut) {
    Scene* scene = runScene(Scene::create());
    // The RefPtr keeps the node alive while it is outside the scene, where no parent holds it.
    RefPtr<RecordingNode> node = RecordingNode::create("n", nullptr);
    std::vector<uint64_t> fired;
    node->scheduleOnce([&](float) { fired.push_back(director()->getTotalFrames()); }, 0.1f, "once");
    step(20);
    // Twenty frames is far more than the six that 0.1 s needs, so the timer can't have been
    // counting.
    EXPECT_TRUE(fired.empty());
    scene->addChild(node);  // enters between frames: counts from the next one
    step(3);
    scene->removeChild(node, false);  // exit without clean-up: paused, kept
    step(30);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(node->isScheduled("once"));
    scene->addChild(node);
    step(3);
    // Three frames before the exit and three after the return make up the six, so it fires in the
    // very last frame stepped.
    EXPECT_EQ(fired, std::vector<uint64_t>{director()->getTotalFrames()});
    // The leading 1 is the frame that runScene itself steps.
    EXPECT_EQ(director()->getTotalFrames(), 1u + 20 + 3 + 30 + 3);
}

}  // namespace
