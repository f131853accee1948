/*
 * Runs scenes through the director and compares the notes they leave in a shared log with the
 * exact order expected. A replace, push or pop leaves the switch pending; step() runs a frame, and
 * the switch comes late in it, after updates, timers and actions and before drawing. Tests
 * therefore look at the director both before and after step(), and clear the log once setup has
 * made its own entries. Exit and cleanup are separate: a scene covered by a push exits without
 * cleanup and can come back.
 */
#include <gtest/gtest.h>

#include "engine/platform/MainThreadQueue.h"
#include "tests/support/Harness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

class DirectorTest : public Harness {
  protected:
    // Holds a reference to the scene it makes, so a test can use the raw pointer after the
    // director has let go. That is the 1 expected from getReferenceCount() later.
    RecordingScene* scene(const char* name) {
        RecordingScene* s = RecordingScene::create(name, &log);
        kept.emplace_back(s);
        return s;
    }
    Log log;
    std::vector<RefPtr<Scene>> kept;
};

TEST_F(DirectorTest, ReplaceWithNothingRunningRunsTheFirstScene) {
    RecordingScene* a = scene("A");
    director()->replaceScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), a);
    step();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_EQ(log, (Log{"A enter", "A enter-finished"}));
}

// The second call must not treat the pending B as a scene being displaced. If it did, B would be
// cleaned up before entering and "B cleanup" would be logged at once.
TEST_F(DirectorTest, ReplacingWithThePendingSceneDoesNothing) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    log.clear();
    director()->replaceScene(b);
    director()->replaceScene(b);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Log{"A exit-start", "A exit", "A cleanup", "B enter", "B enter-finished"}));
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_EQ(director()->getSceneStack().back(), b);
}

// The displaced pending scene is cleaned up inside the second replaceScene() call, without waiting
// for a frame, while A runs on until the switch. C takes B's slot, so the stack ends with one
// entry.
TEST_F(DirectorTest, ADifferentPendingSceneLeavesAndTheNewOneTakesTheTopOfTheStack) {
    RecordingScene* a = scene("A");
    runScene(a);
    log.clear();
    RecordingScene* b = scene("B");
    RecordingScene* c = scene("C");
    director()->replaceScene(b);
    director()->replaceScene(c);
    EXPECT_EQ(log, (Log{"B cleanup"}));  // never entered, so no exit
    step();
    EXPECT_EQ(b->getReferenceCount(), 1u);  // ours only: the director let it go
    EXPECT_EQ(log, (Log{"B cleanup", "A exit-start", "A exit", "A cleanup", "C enter", "C enter-finished"}));
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_EQ(director()->getSceneStack().back(), c);
}

TEST_F(DirectorTest, TheReplaceWrapperSeesTheRunningAndThePendingScene) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    RecordingScene* c = scene("C");
    runScene(a);
    std::vector<std::tuple<Scene*, Scene*, Scene*>> seen;
    // The wrapper runs before the pending scene changes, and has to hand the scene to
    // replaceSceneRaw() for the replace to happen. No frame runs between the calls, so they see
    // (A, none, B) and then (A, B, C).
    director()->setReplaceWrapper([&](Scene* incoming) {
        seen.emplace_back(director()->getRunningScene(), director()->getNextScene(), incoming);
        director()->replaceSceneRaw(incoming);
    });
    director()->replaceScene(b);
    director()->replaceScene(c);
    EXPECT_EQ(seen, (std::vector<std::tuple<Scene*, Scene*, Scene*>>{{a, nullptr, b}, {a, b, c}}));
    EXPECT_EQ(director()->getNextScene(), c);
}

TEST_F(DirectorTest, AReplaceInsideAHandlerWaitsForTheSwitchPointAndDropsPendingWork) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    Node* burst = Node::create();
    a->addChild(burst);
    burst->scheduleOnce([&](float) { log.push_back("burst"); }, 0.5f, "burst");
    a->runAction(RecordingAction::create(10, "act", &log));
    // A tenth of a second is six frames at 60 a second: step(5) stops just short and the single
    // step() after log.clear() fires the handler. The action still steps on A after B has been
    // asked for.
    a->scheduleOnce(
        [&](float) {
            director()->replaceScene(b);
            log.push_back(director()->getRunningScene() == a ? "still A" : "switched");
        },
        0.1f, "leave");
    step(5);
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"still A", "act step", "A exit-start", "A exit", "A cleanup", "act stop", "B enter",
                        "B enter-finished"}));
    // Sixty frames run well past the half second. The burst hangs on a child of A, so its absence
    // shows that A's cleanup also drops the timers of nodes below it.
    step(60);
    EXPECT_EQ(countIn(log, "burst"), 0u);
}

TEST_F(DirectorTest, PushPausesTheCoveredSceneAndPopResumesIt) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    a->scheduleUpdate();
    a->schedule([&](float) { log.push_back("A tick"); }, 0.5f, "tick");
    step(20);
    director()->pushScene(b);
    step(30);
    EXPECT_EQ(countIn(log, "A update"), 21u);  // the push frame still updates A before the switch
    EXPECT_EQ(countIn(log, "A tick"), 0u);
    EXPECT_EQ(countIn(log, "A cleanup"), 0u);
    EXPECT_EQ(director()->getRunningScene(), b);

    log.clear();
    director()->popScene();
    // The first of these ten frames still belongs to B and ends in the switch, leaving nine for A.
    // The tick had 21 of its 30 frames behind it, so it fires on the last one; frames spent
    // covered do not count.
    step(10);
    EXPECT_EQ(Log(log.begin(), log.begin() + 5),
              (Log{"B exit-start", "B exit", "B cleanup", "A enter", "A enter-finished"}));
    EXPECT_EQ(countIn(log, "A update"), 9u);
    EXPECT_EQ(countIn(log, "A tick"), 1u);  // 9 more frames complete the half second
    EXPECT_EQ(director()->getRunningScene(), a);
}

TEST_F(DirectorTest, DroppingCoveredScenesLeavesTheTopAloneAndCleansTheRestUp) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    RecordingScene* c = scene("C");
    runScene(a);
    director()->pushScene(b);
    step();
    director()->pushScene(c);
    step();
    log.clear();

    director()->dropCoveredScenes();
    EXPECT_EQ(log, (Log{"A cleanup", "B cleanup"})) << "covered scenes had exited at their push";
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_EQ(director()->getSceneStack()[0].get(), c);
    step(5);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_EQ(countIn(log, "C exit"), 0u);

    director()->dropCoveredScenes();  // alone already: nothing happens
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
    director()->popScene();
    step();
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "nothing is left to pop to";
}

TEST_F(DirectorTest, DroppingUnderAPendingPushLetsTheRunningSceneLeaveAtTheSwitch) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    director()->pushScene(b);
    // The push alone would let A exit without cleanup. Dropping A while it still runs adds the
    // cleanup, but puts it off to the switch, after the exit.
    director()->dropCoveredScenes();
    EXPECT_EQ(countIn(log, "A cleanup"), 0u) << "A runs until the switch";
    log.clear();
    step();
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"A exit-start", "A exit", "A cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
}

// A record of every phase of one frame, in order.
class Dropped : public Ref {
  public:
    explicit Dropped(Log* log) : _log(log) {}
    // The autorelease pool holds the sole reference, so this runs when the pool drains and marks
    // that moment in the log.
    ~Dropped() override { _log->push_back("pool drained"); }

  private:
    Log* _log;
};

TEST_F(DirectorTest, AFrameRunsItsPhasesInOrder) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    a->scheduleUpdate();
    a->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    a->runAction(RecordingAction::create(10, "act", &log));
    director()->setDrawHook([&](Scene* running) { log.push_back(running == b ? "draw B" : "draw A"); });
    // Input comes first, so the task it posts runs in the same frame, before A's update. The
    // replace waits until timers and actions are done, and by the time the draw hook runs B is the
    // running scene.
    queueInput([&] {
        log.push_back("input frame " + std::to_string(director()->getTotalFrames()));
        MainThreadQueue::instance().post([&] { log.push_back("main-thread queue"); });
        director()->replaceScene(b);
        (new Dropped(&log))->autorelease();
    });
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"input frame 2", "main-thread queue", "A update", "timer", "act step", "A exit-start",
                        "A exit", "A cleanup", "act stop", "B enter", "B enter-finished", "draw B",
                        "pool drained"}));
}

TEST_F(DirectorTest, PauseStopsTimeButNotDrawing) {
    RecordingScene* a = scene("A");
    runScene(a);
    a->scheduleUpdate();
    a->runAction(RecordingAction::create(10, "act", &log));
    int draws = 0;
    director()->setDrawHook([&](Scene*) { ++draws; });
    double before = director()->getTotalTime();
    director()->pause();
    log.clear();
    step(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(draws, 30);
    // Exact equality holds because paused frames add nothing. After resume() the total grows by
    // one frame time, not by the 31 frames that have passed.
    EXPECT_EQ(director()->getTotalTime(), before);
    director()->resume();
    step();
    EXPECT_EQ(log, (Log{"A update", "act step"}));
    EXPECT_NEAR(director()->getTotalTime(), before + kFrameTime, 1e-9);
}

TEST_F(DirectorTest, EndStopsEveryScene) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    director()->pushScene(b);
    step();
    // end() called from a timer waits for the switch point, so the handler finishes first. B then
    // exits and is cleaned up; A had exited when it was covered and gets just its cleanup.
    b->scheduleOnce(
        [&](float) {
            director()->end();
            log.push_back("handler goes on");
        },
        0, "quit");
    log.clear();
    step();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(director()->getSceneStack().empty());
    EXPECT_EQ(log, (Log{"handler goes on", "B exit-start", "B exit", "B cleanup", "A cleanup"}));
}

// Enters its incoming scene itself when it starts, as a transition does.
class FakeTransition : public RecordingScene {
  public:
    static FakeTransition* create(Scene* incoming, Log* log) {
        auto* t = createAutoreleased<FakeTransition>("T", log);
        if (t) t->_incoming = incoming;
        return t;
    }
    // When true, the director neither exits the scene this one replaces nor enters the scene that
    // follows it, though it still sends that one its enter-finished.
    bool isTransition() const override { return true; }
    void onEnter() override {
        RecordingScene::onEnter();
        _incoming->onEnter();
    }

  private:
    RefPtr<Scene> _incoming;
};

TEST_F(DirectorTest, TransitionScenesTakeOverTheLifeCyclesOfTheirScenes) {
    RecordingScene* a = scene("A");
    RecordingScene* b = scene("B");
    runScene(a);
    log.clear();
    director()->replaceScene(FakeTransition::create(b, &log));
    step();
    EXPECT_EQ(log, (Log{"T enter", "B enter", "T enter-finished"}));  // A is the transition's to finish

    log.clear();
    // B entered under T, so it gets just enter-finished here. T leaves after that, the reverse of
    // an ordinary replace, where the old scene leaves first.
    director()->replaceScene(b);  // the finish, through the same replace
    step();
    EXPECT_EQ(log, (Log{"B enter-finished", "T exit-start", "T exit", "T cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

}  // namespace
