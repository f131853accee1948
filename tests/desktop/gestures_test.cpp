// The desktop's fingers: the mouse's two-finger gesture (Ctrl or Shift held
// at the press), touch-screen fingers, and the mouse events made up from
// fingers being dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/MouseGestures.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace desktop {
namespace {

using vx::Vec2;

// One record for each event that reaches the listener. Ids and positions are copied during the
// callback, so they do not depend on the touch objects afterwards.
struct Seen {
    std::string phase;
    std::vector<std::pair<int, Vec2>> touches;
};

// SDL events are built by hand and offered to take(), which says whether the gesture code claims
// them. Claimed ones wait until deliver() sends them through the dispatcher to the listener, which
// records them in `seen`. Tests therefore call deliver() before looking at the record, and where
// they call it decides what falls into one frame.
class Gestures : public ::testing::Test {
  protected:
    void SetUp() override {
        listener = vx::EventListenerTouchAllAtOnce::create();
        // Builds one callback for each phase, so all three write to the same list and the order of
        // events is kept.
        auto note = [this](const char* phase) {
            return [this, phase](const std::vector<vx::Touch*>& touches, vx::Event*) {
                Seen s{phase, {}};
                for (vx::Touch* t : touches) s.touches.push_back({t->getId(), t->getLocation()});
                seen.push_back(s);
            };
        };
        listener->onTouchesBegan = note("began");
        listener->onTouchesMoved = note("moved");
        listener->onTouchesEnded = note("ended");
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        // SDL keeps the modifier state for the whole process, so it is reset before and after each
        // test.
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        vx::ReleasePool::instance().drain();  // the listener then lives only in the dispatcher
    }

    // Window points are design points with y down, over a 768 x 1024 window.
    MouseGestures gestures{[](float x, float y) {
                               return MouseGestures::Point{Vec2(x, 1024 - y), Vec2(x, y)};
                           },
                           [](float x, float y) { return Vec2(x * 768, y * 1024); }};

    // `which` names the mouse. SDL_TOUCH_MOUSEID there marks an event that SDL made up from a
    // finger.
    static SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Coordinates are fractions of the window from 0 to 1, not points as in the mouse events.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    vx::EventDispatcher dispatcher;
    vx::EventListenerTouchAllAtOnce* listener = nullptr;
    std::vector<Seen> seen;
};

TEST_F(Gestures, APlainDragIsLeftToTheView) {
    // False means the event is not claimed and the view should handle it.
    EXPECT_FALSE(gestures.take(button(SDL_MOUSEBUTTONDOWN, 100, 100)));
    EXPECT_FALSE(gestures.take(motion(120, 100)));
    // The modifier counts only at the press, so a drag cannot change its kind halfway.
    SDL_SetModState(KMOD_LCTRL);
    EXPECT_FALSE(gestures.take(motion(130, 100))) << "a modifier pressed mid-drag changes nothing";
    SDL_SetModState(KMOD_NONE);
    EXPECT_FALSE(gestures.take(button(SDL_MOUSEBUTTONUP, 130, 100)));
    gestures.deliver(&dispatcher);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Gestures, CtrlOrShiftMakesASecondFingerMirroredAboutThePress) {
    for (SDL_Keymod mod : {KMOD_LCTRL, KMOD_RSHIFT}) {
        SCOPED_TRACE(mod);
        seen.clear();
        SDL_SetModState(mod);
        EXPECT_TRUE(gestures.take(button(SDL_MOUSEBUTTONDOWN, 400, 524)));  // design (400, 500)
        SDL_SetModState(KMOD_NONE);                                         // let go of the key: still two
        EXPECT_TRUE(gestures.take(motion(430, 524)));
        // Window y 484 is design y 540. The second finger is the mirror image about the press at
        // (400, 500): 2 x 500 - 540 = 460. In the move before, x 430 gave 2 x 400 - 430 = 370.
        EXPECT_TRUE(gestures.take(motion(400, 484)));  // a quarter turn round the press
        gestures.deliver(&dispatcher);
        EXPECT_TRUE(gestures.isGestureActive());
        EXPECT_TRUE(gestures.take(button(SDL_MOUSEBUTTONUP, 400, 484)));
        gestures.deliver(&dispatcher);
        EXPECT_FALSE(gestures.isGestureActive());

        // Began, two moves and ended: the two mouse moves stay separate events although one
        // deliver() sent them.
        ASSERT_EQ(seen.size(), 4u);
        const std::vector<std::pair<std::string, std::pair<Vec2, Vec2>>> expected = {
            {"began", {{400, 500}, {400, 500}}},
            {"moved", {{430, 500}, {370, 500}}},
            {"moved", {{400, 540}, {400, 460}}},
            {"ended", {{400, 540}, {400, 460}}},
        };
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].phase, expected[i].first);
            ASSERT_EQ(seen[i].touches.size(), 2u) << "both fingers in one event";
            EXPECT_EQ(seen[i].touches[0], std::make_pair(0, expected[i].second.first));
            EXPECT_EQ(seen[i].touches[1], std::make_pair(1, expected[i].second.second));
        }
        // Both touches must be finished, as the next round of the loop uses ids 0 and 1 again.
        EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
    }
}

TEST_F(Gestures, TouchScreenFingersTravelTogetherAndTheirMouseCopiesAreDropped) {
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f)));
    // Claimed so that the view does not see the same finger twice, yet it adds nothing to the
    // recorded events.
    EXPECT_TRUE(gestures.take(button(SDL_MOUSEBUTTONDOWN, 384, 512, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERDOWN, 12, 0.25f, 0.5f)));
    gestures.deliver(&dispatcher);
    // Both fingers move before the next deliver(), so their moves are joined into one event.
    // Presses and releases are not joined, which makes five events: two began, one moved, two
    // ended.
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERMOTION, 11, 0.75f, 0.5f)));
    EXPECT_TRUE(gestures.take(motion(576, 512, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERMOTION, 12, 0.0f, 0.5f)));
    gestures.deliver(&dispatcher);
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERUP, 11, 0.75f, 0.5f)));
    EXPECT_TRUE(gestures.take(finger(SDL_FINGERUP, 12, 0.0f, 0.5f)));
    gestures.deliver(&dispatcher);

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, "began");
    // SDL's finger ids 11 and 12 become 2 and 3, apart from the 0 and 1 of the mouse's pair.
    EXPECT_EQ(seen[0].touches, (std::vector<std::pair<int, Vec2>>{{2, {384, 512}}}));
    EXPECT_EQ(seen[1].touches, (std::vector<std::pair<int, Vec2>>{{3, {192, 512}}}));
    EXPECT_EQ(seen[2].phase, "moved");
    EXPECT_EQ(seen[2].touches, (std::vector<std::pair<int, Vec2>>{{2, {576, 512}}, {3, {0, 512}}}))
        << "one event for the frame's moves";
    EXPECT_EQ(seen[3].phase, "ended");
    EXPECT_EQ(seen[4].phase, "ended");
    EXPECT_EQ(seen[4].touches[0].first, 3);
}

TEST_F(Gestures, InstalledItTakesTheEventsBeforeTheViewPollsThem) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    gestures.install();
    SDL_SetModState(KMOD_LCTRL);
    SDL_Event down = button(SDL_MOUSEBUTTONDOWN, 100, 124);
    SDL_PushEvent(&down);
    // An event of no interest to gestures, to show that the rest of the queue passes through.
    SDL_Event other{};
    other.type = SDL_USEREVENT;
    SDL_PushEvent(&other);
    SDL_Event e;
    std::vector<Uint32> left;
    while (SDL_PollEvent(&e)) left.push_back(e.type);
    // Uninstalled while SDL's event system is still running, in the reverse order of the setup.
    gestures.uninstall();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(left, std::vector<Uint32>{SDL_USEREVENT}) << "the view sees only what the gesture leaves";
    // The claimed press was held back while events were polled and reaches the listener only now.
    gestures.deliver(&dispatcher);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].touches.size(), 2u);
}

}  // namespace
}  // namespace desktop
