// The photo show's touches: the menu, the companion and background pop-ups
// and the repeating voice around them, the input locks, the effects row and
// its switches, the sparkles, dragging within the set, and the camera routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/RoundFade.h"
#include "bride/LevelScreen.h"
#include "common/FxActions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "skeleton/AnimationState.h"
#include "tests/bride/ShowHarness.h"

namespace {

using vx::Vec2;
using namespace show;

// Drives the photo show with taps and drags and checks what they change: pop-ups, set picture,
// companions, effect systems, sounds and the input lock. Most tests start from ready(), which
// gives input back early, and then wait out the lock that a tap brings before tapping again,
// because a tap during a lock is refused. Timing is counted in frames where one frame matters.
// Sounds are judged by how much the log of plays has grown, so a baseline is taken just before the
// tap under test.
class ShowTouch : public bride_test::ShowHarness {
  protected:
    // The show with input on at once (the 7 s wait has its own test).
    Phase6_Show* ready() {
        // The 0.6 s lets the bride's opening fade finish first. The scheduled call is dropped
        // before input is turned on by hand; left in place, it would fire at 7 s and could give
        // input back in the middle of a lock that a test is measuring.
        Phase6_Show* s = open();
        advance(0.6f);
        s->unschedule("Touch_Enable");
        s->Touch_Enable();
        return s;
    }
    // A missing sprite or texture gives "", so the comparison fails with a message instead of the
    // test crashing.
    static std::string picture(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    // Sparkles are told from the show's other particle systems by their z order alone, and only
    // direct children of the show are searched.
    static std::vector<vx::ParticleSystem*> sparkles(Phase6_Show* s) {
        std::vector<vx::ParticleSystem*> found;
        for (vx::ParticleSystem* p : childrenOf<vx::ParticleSystem>(s))
            if (p->getLocalZOrder() == kSparkleZ) found.push_back(p);
        return found;
    }
    std::size_t voices() const {
        std::size_t n = 0;
        for (const char* v : kRepeatingVoices) n += effectPlays(v).size();
        return n;
    }
    // The repeating voice speaks at each call from here on (draw 0, its first voice).
    static void everyDrawSpeaks() {
        // Leftover draws go first, so that nothing scripted earlier is used before the zeros.
        // Other code that draws random numbers takes from the same 32, so this has to be called
        // close to the voice calls it is meant for.
        vx::rng().clearScript();
        for (int i = 0; i < 32; ++i) vx::rng().script({0});
    }
    std::size_t praises() const {
        std::size_t n = 0;
        for (int i = 1; i <= 7; ++i)
            n += effectPlays("Phase5_Appretiation" + std::to_string(i) + ".mp3").size();
        return n;
    }
};

TEST_F(ShowTouch, TheMenuIsRefusedUnderEitherPopupAndLeavesForTheHubOtherwise) {
    Phase6_Show* s = ready();
    // Member function pointers let one loop run the same checks on both pop-ups; they are called
    // through the show as (s->*p.open)().
    struct Popup {
        const char* what;
        SideButton opener;
        bool (Phase6_Show::*open)() const;
        vx::Sprite* (Phase6_Show::*close)() const;
    };
    const Popup popups[] = {
        {"companions", kCompanionButton, &Phase6_Show::companionPopupOpen, &Phase6_Show::noneButton},
        {"backgrounds", kBackgroundButton, &Phase6_Show::backgroundPopupOpen, &Phase6_Show::backgroundClose},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.what);
        // The full second outlasts the lock of the side button. Input is on again when the menu is
        // tapped, so it is the pop-up and not the lock that refuses the tap.
        tapAndWait(s->sideButton(p.opener), 1.0f);
        // Counted after the pop-up is open, so a click made by opening it is not held against the
        // menu.
        const std::size_t clicks = effectPlays(kClick).size();
        tapOn(s->menuButton());
        step();
        EXPECT_TRUE(dispatcher()->isEnabled());
        EXPECT_FALSE(s->isScheduled("CallLevel"));
        // Longer than the 0.25 to 0.35 s the menu takes to leave the show below, so a leave
        // wrongly started here would be seen.
        advance(0.5f);
        ASSERT_EQ(show(), s) << "the pop-up keeps the player in the show";
        EXPECT_TRUE((s->*p.open)());
        EXPECT_EQ(effectPlays(kClick).size(), clicks) << "no click either";
        tapAndWait((s->*p.close)(), 1.0f);
    }

    const std::size_t clicks = effectPlays(kClick).size();
    tapOn(s->menuButton());
    step();
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(effectPlays(kClick).size(), clicks + 1);
    // The leave is pinned between two looks: at 0.25 s the show still runs, at 0.35 s the fade has
    // replaced it as the running scene.
    advance(0.25f);
    EXPECT_EQ(show(), s);
    advance(0.1f);
    auto* fade = dynamic_cast<TransitionRoundFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // Just over the fade's 1.0 s, after which the hub itself is the running scene.
    advance(1.1f);
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
}

// Each way a pop-up closes: the side button that opens it, the button that
// closes it and when the repeating voice comes first after it.
struct Closer {
    const char* what;
    SideButton opener;
    // A plain function pointer, which a lambda without captures converts to. The lambdas spell out
    // vx::Node* as their return type because a pointer to a function returning vx::Sprite* would
    // not convert.
    vx::Node* (*button)(Phase6_Show*);
    // In seconds from the tap on the closing button.
    float firstVoice;
};
const Closer kClosers[] = {
    {"none", kCompanionButton, [](Phase6_Show* s) -> vx::Node* { return s->noneButton(); }, 12},
    {"the prince", kCompanionButton, [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(0); }, 10},
    {"the witch", kCompanionButton, [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(1); }, 10},
    {"the horse", kCompanionButton, [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(2); }, 10},
    {"close", kBackgroundButton, [](Phase6_Show* s) -> vx::Node* { return s->backgroundClose(); }, 10},
    {"background 1", kBackgroundButton, [](Phase6_Show* s) -> vx::Node* { return s->backgroundChoice(1); },
     10},
    {"background 2", kBackgroundButton, [](Phase6_Show* s) -> vx::Node* { return s->backgroundChoice(2); },
     10},
    {"background 3", kBackgroundButton, [](Phase6_Show* s) -> vx::Node* { return s->backgroundChoice(3); },
     10},
};

TEST_F(ShowTouch, EveryWayOutOfAPopupShrinksItAfterHalfASecondAndTakesItOutOfTheScene) {
    Phase6_Show* s = ready();
    // The count with no pop-up open; each way out has to bring the show back to it.
    const std::size_t children = s->getChildrenCount();
    for (const Closer& c : kClosers) {
        SCOPED_TRACE(c.what);
        tapAndWait(s->sideButton(c.opener), 1.0f);
        const bool companions = c.opener == kCompanionButton;
        // The reference keeps the layer alive after it leaves the scene. Without it, the later
        // reads of its scale and parent could touch freed memory.
        const vx::RefPtr<vx::Layer> popup = companions ? s->companionPopup() : s->backgroundPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->getScale(), 1);
        tapOn(c.button(s));
        EXPECT_FALSE(companions ? s->companionPopupOpen() : s->backgroundPopupOpen());
        // With 30 frames to half a second, the looks fall 29, 31, 58 and 60 steps after the tap:
        // not yet shrinking, shrinking, almost gone, gone. The wait and the shrinking thus take
        // half a second each.
        step(framesFor(0.5f) - 1);
        EXPECT_FLOAT_EQ(popup->getScale(), 1) << "it waits half a second";
        step(2);
        EXPECT_LT(popup->getScale(), 1);
        step(framesFor(0.5f) - 3);
        EXPECT_GT(popup->getScale(), 0);
        EXPECT_EQ(popup->getParent(), s) << "still shrinking";
        step(2);
        EXPECT_EQ(popup->getParent(), nullptr) << "gone once shrunk";
        EXPECT_EQ(companions ? s->companionPopup() : s->backgroundPopup(), nullptr);
        EXPECT_EQ(s->getChildrenCount(), children);
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
}

TEST_F(ShowTouch, TheRepeatingVoiceComesTwelveSecondsAfterNoneTenAfterAnyOtherWayOutThenEveryTwelve) {
    Phase6_Show* s = ready();
    for (const Closer& c : kClosers) {
        SCOPED_TRACE(c.what);
        tapAndWait(s->sideButton(c.opener), 1.0f);
        tapOn(c.button(s));
        // Taken anew for each way out, since voices from the earlier rounds stay in the log.
        const std::size_t before = voices();
        // After the choice's burst has drawn its particles.
        step(framesFor(0.5f));
        everyDrawSpeaks();
        // For a first voice at 10 s the looks fall one frame before and one frame after 10 s, just
        // after 18 s, and one frame before and one frame after 22 s. The half second already
        // stepped is taken off the first wait.
        const int first = framesFor(c.firstVoice);
        step(first - framesFor(0.5f) - 1);
        EXPECT_EQ(voices(), before);
        step(2);
        EXPECT_EQ(voices(), before + 1) << "the first";
        step(framesFor(8));
        EXPECT_EQ(voices(), before + 1) << "not every 8 s any more";
        step(framesFor(4) - 2);
        EXPECT_EQ(voices(), before + 1);
        step(2);
        EXPECT_EQ(voices(), before + 2) << "every 12 s";
    }
}

TEST_F(ShowTouch, AnOpenPopupSilencesTheRepeatingVoice) {
    Phase6_Show* s = openAndWait();
    // With draws that all speak, silence can only come from the calls being stopped, not from a
    // silent draw.
    everyDrawSpeaks();
    tapOn(s->sideButton(kBackgroundButton));
    until(18.1f);  // past the calls at 10 and 18 s that were due
    EXPECT_EQ(voices(), 0u);
    tapOn(s->backgroundClose());
    double closed = now();
    // Five seconds is before the first voice that closing the backgrounds set going at 10 s, so
    // opening the companions has to cancel a call that is still waiting.
    untilAfter(closed, 5);
    tapOn(s->sideButton(kCompanionButton));
    untilAfter(closed, 22.1f);  // past the calls at 10 and 22 s that were due
    EXPECT_EQ(voices(), 0u);
    tapOn(s->noneButton());
    closed = now();
    // The 12 s that follow the none button, plus a little: exactly one voice fits in.
    untilAfter(closed, 12.1f);
    EXPECT_EQ(voices(), 1u) << "closing brings it back";
}

TEST_F(ShowTouch, TheWitchLaughsOnceThenIdlesWhileHerLaughLoopsForThreeSeconds) {
    Phase6_Show* s = ready();
    // Put on show by hand, so that the later check proves that picking the witch hides him.
    s->prince()->setVisible(true);
    pickCompanion(1);
    step();
    EXPECT_FALSE(s->companionPopupOpen());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_FALSE(s->prince()->isVisible());
    EXPECT_FALSE(s->witch()->isVisible());
    // Her laugh is already queued on track 1 while she is still hidden, so she is laughing from
    // the moment she appears.
    vx::skel::TrackEntry* laugh = s->witch()->getCurrent(1);
    ASSERT_NE(laugh, nullptr);
    EXPECT_EQ(laugh->getAnimationName(), "Laugh");
    EXPECT_FALSE(laugh->getLoop());
    ASSERT_NE(laugh->getNext(), nullptr);
    EXPECT_EQ(laugh->getNext()->getAnimationName(), "Idle_EB");
    EXPECT_TRUE(laugh->getNext()->getLoop());

    // Together with the step above this stays just short of the half second after which she
    // appears and her sound starts; the next 0.1 s goes past it.
    advance(0.45f);
    EXPECT_FALSE(s->witch()->isVisible());
    EXPECT_TRUE(effectPlays(kWitchLaugh).empty());
    advance(0.1f);
    EXPECT_TRUE(s->witch()->isVisible());
    ASSERT_EQ(effectPlays(kWitchLaugh).size(), 1u);
    EXPECT_TRUE(effectPlays(kWitchLaugh)[0].loop);
    EXPECT_TRUE(s->isScheduled("sound_main"));
    advance(0.5f);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "on again 1.0 s after the tap";
    EXPECT_TRUE(s->companionPopup() == nullptr) << "the shrunk pop-up has left";
}

TEST_F(ShowTouch, TheHorseComesWithItsSoundAndNoneHidesEveryone) {
    Phase6_Show* s = ready();
    pickCompanion(2);
    advance(0.45f);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_FALSE(s->horse()->isVisible());
    advance(0.1f);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the horse gives input back after 0.5 s";
    EXPECT_TRUE(s->horse()->isVisible());
    ASSERT_EQ(effectPlays(kHorseSound).size(), 1u);
    EXPECT_TRUE(effectPlays(kHorseSound)[0].loop);
    // The horse gives input back after 0.5 s, but its pop-up needs about a second to shrink and
    // leave. Waiting here keeps the next pick clear of the old pop-up.
    advance(0.5f);

    pickCompanion(0);
    advance(0.55f);
    EXPECT_TRUE(s->prince()->isVisible());
    EXPECT_FALSE(s->horse()->isVisible());
    advance(0.5f);

    openCompanions();
    tapAndWait(s->noneButton(), 1.0f);
    for (vx::Node* c : {static_cast<vx::Node*>(s->prince()), static_cast<vx::Node*>(s->witch()),
                        static_cast<vx::Node*>(s->horse())})
        EXPECT_FALSE(c->isVisible());
}

TEST_F(ShowTouch, AMissInsideAPopupKeepsItOpenTheFramesNotTheCardsAreTargets) {
    Phase6_Show* s = ready();
    openCompanions();
    vx::Sprite* card = s->card(0);
    const vx::Rect cardBox = card->getBoundingBox(), frameBox = s->cardFrame(0)->getBoundingBox();
    // Both boxes are in the parent's coordinates. The margin of 2 leaves a strip at the top that
    // belongs to the card and not to its frame.
    ASSERT_GT(cardBox.getMaxY(), frameBox.getMaxY() + 2) << "the card sticks out above its frame";
    // Halfway between the two top edges: with a frame ending at 400 and a card at 420 the point is
    // at 410, inside the card and clear of the frame.
    const Vec2 cardOnly(cardBox.getMidX(), (cardBox.getMaxY() + frameBox.getMaxY()) / 2);
    // The point is in the space of the card's parent and has to be turned into world coordinates
    // before the tap.
    tap(card->getParent()->convertToWorldSpace(cardOnly));
    advance(0.1f);
    EXPECT_TRUE(s->companionPopupOpen());
    tapAt(Vec2(60, 900));  // empty space in the pop-up
    advance(0.1f);
    EXPECT_TRUE(s->companionPopupOpen());
    EXPECT_FALSE(s->prince()->isVisible());
    tapAndWait(s->noneButton(), 1.0f);

    openBackgrounds();
    tapAt(Vec2(60, 900));
    advance(0.1f);
    EXPECT_TRUE(s->backgroundPopupOpen());
    EXPECT_EQ(picture(s->background()), kBackground);
}

TEST_F(ShowTouch, EachBackgroundChoiceBecomesTheSetAndCloseKeepsIt) {
    Phase6_Show* s = ready();
    // In this order the second and third picks each differ from the one before, so a choice that
    // did nothing would be noticed. Ending on 1 sets the picture that the close button must keep.
    for (int k : {2, 3, 1}) {
        SCOPED_TRACE(k);
        openBackgrounds();
        EXPECT_TRUE(s->backgroundPopupOpen());
        tapAndWait(s->backgroundChoice(k), 1.0f);
        EXPECT_FALSE(s->backgroundPopupOpen());
        EXPECT_EQ(picture(s->background()), "Phase_6_Bg_" + std::to_string(k) + ".png");
    }
    openBackgrounds();
    tapAndWait(s->backgroundClose(), 1.0f);
    EXPECT_FALSE(s->backgroundPopupOpen());
    EXPECT_EQ(picture(s->background()), "Phase_6_Bg_1.png");
}

TEST_F(ShowTouch, EffectsRowSlidesInAndTheSwitchesStartAndStopTheirSystems) {
    Phase6_Show* s = ready();
    vx::Sprite* row = s->sideButton(kEffectsButton);
    effectsRowIn();
    // An opacity of 254 marks a switch as on and 255 as off. The two look alike on screen, which
    // is why the tests can read the state from it.
    EXPECT_EQ(row->getOpacity(), 254);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(s->effectButton(i)->getPosition(), kEffectSlots[i - 1]);

    struct Case {
        int button;
        std::vector<EffectSystem> systems;
    };
    // Button 3 is left out: it starts the sparkles, which are created one by one and have their
    // own test. Button 5 runs three systems that have to start and stop together.
    const Case cases[] = {{1, {kStarFall}},
                          {2, {kGoldenPowder}},
                          {4, {kFirefly}},
                          {5, {kFireworks1, kFireworks2, kFireworks3}},
                          {6, {kButterfly}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        vx::Sprite* b = s->effectButton(c.button);
        tapAndWait(b, 0.5f);
        EXPECT_EQ(b->getOpacity(), 254);
        EXPECT_EQ(picture(b), "phase_6_partical_buttons_" + std::to_string(c.button) + "S.png");
        for (EffectSystem e : c.systems) EXPECT_TRUE(s->effectSystem(e)->isActive());
    }
    // One for the button that brought the row in and one for each of the five switches.
    EXPECT_EQ(effectPlays(kSparkleTap).size(), 1u + 5u);
    // Switches 0.55 s apart: the praise voice rests 1.5 s, so not every one praises.
    EXPECT_EQ(praises(), 2u);

    // The same buttons again: a second tap has to undo the first, in opacity, picture and systems.
    for (const Case& c : cases) {
        vx::Sprite* b = s->effectButton(c.button);
        tapAndWait(b, 0.5f);
        EXPECT_EQ(b->getOpacity(), 255);
        EXPECT_EQ(picture(b), "phase_6_partical_buttons_" + std::to_string(c.button) + ".png");
        for (EffectSystem e : c.systems) EXPECT_FALSE(s->effectSystem(e)->isActive());
    }

    // Switched on just before the row leaves, so there is a running system that hiding the row
    // could wrongly stop.
    tapAndWait(s->effectButton(1), 0.5f);
    tapAndWait(row, 2.0f);
    EXPECT_EQ(row->getOpacity(), 255);
    EXPECT_EQ(s->effectButton(1)->getPosition(), kEffectsParked);
    EXPECT_TRUE(s->effectSystem(kStarFall)->isActive()) << "a hidden switch keeps its state";
}

TEST_F(ShowTouch, EachLockRefusesATapAFrameBeforeItEndsAndTakesOneAFrameAfter) {
    // before sets the scene, lockedBy is the button whose tap starts the lock and lock is its
    // length in seconds. The probe is a button tapped at the end of the lock, and taken tells
    // whether that tap had its effect.
    struct Case {
        const char* what;
        std::function<void(Phase6_Show*)> before;
        std::function<vx::Node*(Phase6_Show*)> lockedBy;
        float lock;
        std::function<vx::Node*(Phase6_Show*)> probe;
        std::function<bool(Phase6_Show*)> taken;
    };
    // The index is captured by value because the returned function is called long after this one
    // has ended.
    const auto button = [](int i) { return [i](Phase6_Show* s) -> vx::Node* { return s->effectButton(i); }; };
    const auto side = [](SideButton b) {
        return [b](Phase6_Show* s) -> vx::Node* { return s->sideButton(b); };
    };
    const auto popupOpen = [](Phase6_Show* s) { return s->companionPopupOpen(); };
    const Case cases[] = {
        {"the effects row", [](Phase6_Show*) {}, side(kEffectsButton), 2.0f, button(1),
         [](Phase6_Show* s) { return s->effectButton(1)->getOpacity() == 254; }},
        {"an effect switch", [this](Phase6_Show*) { effectsRowIn(); }, button(1), 0.5f, button(2),
         [](Phase6_Show* s) { return s->effectButton(2)->getOpacity() == 254; }},
        {"a pop-up's side button", [](Phase6_Show*) {}, side(kCompanionButton), 1.0f,
         [](Phase6_Show* s) -> vx::Node* { return s->noneButton(); },
         [](Phase6_Show* s) { return !s->companionPopupOpen(); }},
        {"a background choice", [this](Phase6_Show*) { openBackgrounds(); },
         [](Phase6_Show* s) -> vx::Node* { return s->backgroundChoice(2); }, 1.0f, side(kCompanionButton),
         popupOpen},
        {"the horse", [this](Phase6_Show*) { openCompanions(); },
         [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(2); }, 0.5f, side(kCompanionButton),
         popupOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened again for each case, so that a switch or pop-up left on by the case before cannot
        // make taken() true too early.
        Phase6_Show* s = ready();
        c.before(s);
        tapOn(c.lockedBy(s));
        const int lock = framesFor(c.lock);
        // For a lock of 120 frames this steps 118; the probe is refused, one more frame passes and
        // the same probe is taken. That one step between the two taps pins the end of the lock to
        // a single frame.
        step(lock - 2);
        tapOn(c.probe(s));  // in the frame before input comes back
        EXPECT_FALSE(c.taken(s));
        step();
        tapOn(c.probe(s));
        EXPECT_TRUE(c.taken(s));
    }
}

TEST_F(ShowTouch, TheRowSlidesButtonByButtonBothWays) {
    Phase6_Show* s = ready();
    vx::Sprite* row = s->sideButton(kEffectsButton);
    struct Way {
        const char* what;
        bool in;
    };
    for (const Way& way : {Way{"in", true}, Way{"out", false}}) {
        SCOPED_TRACE(way.what);
        // The way out is the way in with start and goal swapped. Slots count from 0 and buttons
        // from 1, hence i - 1.
        auto from = [&](int i) { return way.in ? kEffectsParked : kEffectSlots[i - 1]; };
        auto to = [&](int i) { return way.in ? kEffectSlots[i - 1] : kEffectsParked; };
        // The way out is tapped in the first frame the way in's lock allows.
        tapOn(row);
        // Frames stepped since the tap on the row, so that each button's start can be timed from
        // that one tap.
        int at = 0;
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            // Button i sets off 0.15 s times i after the tap: the first at 0.15 s, the last at 0.9
            // s. At 60 frames a second that is frame 9 for button 1 and 18 for button 2. The loop
            // looks at frames 8 and 10, then 17 and 19.
            const int starts = framesFor(0.15f * i);
            step(starts - 1 - at);
            EXPECT_EQ(s->effectButton(i)->getPosition(), from(i)) << "still waiting";
            if (i > 1) {
                EXPECT_NE(s->effectButton(1)->getPosition(), from(1)) << "button 1 is on its way";
            }
            step(2);
            EXPECT_NE(s->effectButton(i)->getPosition(), from(i)) << "on its way";
            at = starts + 1;
        }
        // Steps only what is left of the 2 s lock, so the final places are read as input comes
        // back. It also lets the next round's tap follow at once.
        step(framesFor(2.0f) - at);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(s->effectButton(i)->getPosition(), to(i)) << i;
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
}

TEST_F(ShowTouch, APopupButtonIsTakenWhereItShowsAtTheTopOfTheBob) {
    const std::pair<const char*, vx::Node* (*)(Phase6_Show*)> buttons[] = {
        {"none", [](Phase6_Show* s) -> vx::Node* { return s->noneButton(); }},
        {"the prince", [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(0); }},
        {"the witch", [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(1); }},
        {"the horse", [](Phase6_Show* s) -> vx::Node* { return s->cardFrame(2); }},
    };
    Phase6_Show* s = ready();
    for (const auto& [what, button] : buttons) {
        SCOPED_TRACE(what);
        openCompanions();
        vx::Layer* popup = s->companionPopup();
        // Up to the frame after the top of a hop (the ease's overshoot makes
        // a lower bump of its own).
        float top = popup->getPositionY();
        // The limit makes a pop-up that never hops fail at the assert below instead of looping for
        // ever.
        for (int i = 0; i < 180; ++i) {
            step();
            const float y = popup->getPositionY();
            // Falling ends the search only above 25, which skips the lower bump. With heights of
            // 28, 29.9 and 29.7 it stops at 29.7 and leaves 29.9 in top.
            if (top > 25 && y < top) break;
            top = y;
        }
        ASSERT_GT(top, 29.5f) << "a hop lifts the pop-up 30 units";
        ASSERT_GT(popup->getPositionY(), 29) << "still near the top";
        // Tapped while the pop-up is still lifted, so a button tested against its place at rest
        // would be about 29 units off.
        tapOn(button(s));
        EXPECT_FALSE(s->companionPopupOpen());
        advance(1.05f);
    }
}

TEST_F(ShowTouch, SparklesCycleEveryHalfSecondAndNoneIsLeftOnceTheEffectIsOff) {
    Phase6_Show* s = ready();
    effectsRowIn();
    tapOn(s->effectButton(3));
    step();
    EXPECT_EQ(praises(), 0u) << "the sparkles bring no praise";
    // The first sparkle comes about one second after the tap, not half a second: the counter is
    // still 0 just before and is 1 after the next 0.1 s.
    advance(0.95f);
    EXPECT_EQ(s->sparkleCounter(), 0);
    EXPECT_TRUE(sparkles(s).empty());
    advance(0.1f);
    // Held, so that a played sparkle's memory cannot come back as a new one.
    std::vector<vx::RefPtr<vx::ParticleSystem>> seen;
    // The newest sparkle, which none seen before is.
    auto fresh = [&]() -> vx::ParticleSystem* {
        vx::ParticleSystem* found = nullptr;
        for (vx::ParticleSystem* p : sparkles(s))
            if (std::find_if(seen.begin(), seen.end(), [p](const auto& q) { return q.get() == p; }) ==
                seen.end()) {
                // A second new sparkle within the same look would find the pointer already set and
                // fail here.
                EXPECT_EQ(found, nullptr) << "one sparkle a call";
                found = p;
            }
        if (found) seen.push_back(found);
        return found;
    };
    // After 4 the counter goes back to 1; 0 is only its value before the first sparkle.
    const int cycle[] = {1, 2, 3, 4, 1, 2};
    for (int n : cycle) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s->sparkleCounter(), n);
        vx::ParticleSystem* sparkle = fresh();
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getPosition(), kSparkleAt[n - 1]);
        EXPECT_TRUE(sparkle->isActive());
        advance(0.5f);
    }
    // At least six have been made by now, so four or fewer means that old ones were removed.
    EXPECT_LE(sparkles(s).size(), 4u) << "played sparkles leave the scene";

    tapOn(s->effectButton(3));
    // Longer than one half-second cycle, so a call that was due when the switch went off has had
    // its time before the counter is noted.
    advance(0.6f);
    const int last = s->sparkleCounter();
    // Four more cycles: the counter must stand still, and the last sparkles get time to play out
    // and leave.
    advance(2.0f);
    EXPECT_EQ(s->sparkleCounter(), last);
    EXPECT_TRUE(sparkles(s).empty());
}

TEST_F(ShowTouch, DraggingFollowsEachAxisOnlyInsideItsStrictBounds) {
    struct Case {
        const char* what;
        Vec2 to;
        bool movesX, movesY;
    };
    // The finger must be strictly between 150 and 600 in x and between 376 and 650 in y. Each axis
    // is judged alone: at (100, 500) the bride follows in y while her x stays.
    const Case cases[] = {
        {"inside", {300, 500}, true, true},
        {"left of the box", {100, 500}, false, true},
        {"above the box", {300, 700}, true, false},
        {"on the left edge", {150, 500}, false, true},
        {"just inside left", {151, 500}, true, true},
        {"on the right edge", {600, 500}, false, true},
        {"just inside right", {599, 500}, true, true},
        {"on the bottom edge", {300, 376}, true, false},
        {"just above bottom", {300, 377}, true, true},
        {"on the top edge", {300, 650}, true, false},
        {"just below top", {300, 649}, true, true},
    };
    Phase6_Show* s = ready();
    vx::Layer* bride = s->character().characterLayer();
    vx::Sprite* area = s->brideTouchArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 layerAt(175, 2), areaAt(514, 547);
        // The case before moved both, so both are put back; the layer and the touch area have to
        // start in step for the expected offsets to hold.
        bride->setPosition(layerAt);
        area->setPosition(areaAt);
        touchDown(inWindow(areaAt));
        step();
        ASSERT_EQ(s->dragged(), kBride);
        touchMove(inWindow(c.to));
        step();
        EXPECT_FALSE(s->menuButton()->isVisible()) << "hidden while dragging";
        // A finger at (300, 500) puts the layer at (16, -12) and the touch area at (300, 530).
        // Both have to move together, or the next touch would miss the bride.
        EXPECT_NEAR(bride->getPositionX(), c.movesX ? c.to.x - 284 : layerAt.x, 0.01);
        EXPECT_NEAR(area->getPositionX(), c.movesX ? c.to.x : areaAt.x, 0.01);
        EXPECT_NEAR(bride->getPositionY(), c.movesY ? c.to.y - 512 : layerAt.y, 0.01);
        EXPECT_NEAR(area->getPositionY(), c.movesY ? c.to.y + 30 : areaAt.y, 0.01);
        touchUp(inWindow(c.to));
        step();
        EXPECT_EQ(s->dragged(), kNone);
        EXPECT_TRUE(s->menuButton()->isVisible());
    }

    // A companion: y follows 412 below the finger.
    s->prince()->setVisible(true);
    const Vec2 at = s->prince()->getPosition();
    const vx::Rect box = s->prince()->getBoundingBox();
    // Near the left side of his box, to stay out of the bride's touch area. The bride wins where
    // the two overlap, so the assert below guards the choice of this point.
    const Vec2 grab(box.getMinX() + 5, box.getMidY());
    ASSERT_FALSE(area->getBoundingBox().containsPoint(grab));
    touchDown(inWindow(grab));
    step();
    ASSERT_EQ(s->dragged(), kPrince);
    // x = 100 is outside the bounds and is ignored, while y becomes 500 - 412 = 88. The next move
    // is the reverse: x follows to 320, and y = 700 is refused, so 88 stays.
    touchMove(inWindow(Vec2(100, 500)));
    step();
    EXPECT_NEAR(s->prince()->getPositionX(), at.x, 0.01);
    EXPECT_NEAR(s->prince()->getPositionY(), 88, 0.01);
    touchMove(inWindow(Vec2(320, 700)));
    step();
    EXPECT_NEAR(s->prince()->getPositionX(), 320, 0.01);
    EXPECT_NEAR(s->prince()->getPositionY(), 88, 0.01);
    touchUp(inWindow(Vec2(320, 700)));
    step();
}

TEST_F(ShowTouch, TheBrideWinsOverACompanionAndAPopupStopsTheDrag) {
    Phase6_Show* s = ready();
    vx::Sprite* area = s->brideTouchArea();
    s->witch()->setVisible(true);
    // Lowered by 300 so that her box covers the centre of the bride's touch area; without the
    // overlap the test would say nothing about who wins.
    s->witch()->setPosition(area->getPosition() - Vec2(0, 300));
    ASSERT_TRUE(s->witch()->getBoundingBox().containsPoint(area->getPosition()));
    touchDown(inWindow(area->getPosition()));
    step();
    EXPECT_EQ(s->dragged(), kBride);
    touchUp(inWindow(area->getPosition()));
    step();

    openCompanions();
    // Noted after the drag above and with the pop-up open, so only a move made under the pop-up
    // could change it.
    const Vec2 layerAt = s->character().characterLayer()->getPosition();
    touchDown(inWindow(area->getPosition()));
    step();
    touchMove(inWindow(Vec2(300, 500)));
    step();
    EXPECT_EQ(s->character().characterLayer()->getPosition(), layerAt) << "nothing moves under a pop-up";
    touchUp(inWindow(Vec2(300, 500)));
    step();
}

TEST_F(ShowTouch, OpeningAndClosingThePopupsTenTimesLeavesNoLayersBehind) {
    Phase6_Show* s = ready();
    const std::size_t before = s->getChildrenCount();
    // Without the locks' waits: each pop-up is opened, grown and closed, the
    // next one opening while the last one still shrinks.
    auto openAndClose = [&](show::SideButton button, auto closer) {
        tapOn(s->sideButton(button));
        step();
        // Gives input back by hand, so the closing tap does not have to wait for the opening lock
        // to end.
        s->Touch_Enable();
        advance(0.55f);
        tapOn((s->*closer)());
        step();
        s->Touch_Enable();
    };
    for (int i = 0; i < 10; ++i) {
        openAndClose(kCompanionButton, &Phase6_Show::noneButton);
        EXPECT_FALSE(s->companionPopupOpen());
        openAndClose(kBackgroundButton, &Phase6_Show::backgroundClose);
        EXPECT_FALSE(s->backgroundPopupOpen());
    }
    // Covers the half second of waiting and the half second of shrinking of the last pop-ups,
    // which were closed without a wait.
    advance(1.0f);
    EXPECT_EQ(s->getChildrenCount(), before);
    EXPECT_EQ(s->companionPopup(), nullptr);
    EXPECT_EQ(s->backgroundPopup(), nullptr);
}

TEST_F(ShowTouch, TheCameraSavesTheSetAsAnRgbPictureAndShowsIt) {
    Phase6_Show* s = ready();
    // Called directly, because the camera button stands out of reach of a tap.
    s->TakePhoto();
    const std::string path = vx::FileUtils::getInstance()->getWritablePath() + kPhotoFile;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), {});
    // More than 26 bytes, so the reads below, up to byte 25, stay inside the data.
    ASSERT_GT(png.size(), 26u);
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 3, 0 give 3 << 8 = 768.
    // The width starts at byte 16, the height at 20, and byte 25 holds the colour type.
    const auto be32 = [&png](int at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(be32(16), 768);
    EXPECT_EQ(be32(20), 1024);
    EXPECT_EQ(png[25], 2) << "RGB, no alpha";

    // TakePhoto has to leave the controls visible and the capture frame hidden by the time it
    // returns, as no frame is stepped before these checks.
    for (int b = 0; b < kSideButtonCount; ++b) EXPECT_TRUE(s->sideButton(SideButton(b))->isVisible());
    EXPECT_TRUE(s->menuButton()->isVisible());
    EXPECT_FALSE(s->captureFrame()->isVisible());
    EXPECT_EQ(effectPlays(kCameraClick).size(), 1u);
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(0.55f);
    EXPECT_FLOAT_EQ(s->photoPopup()->getScale(), 1);
    // About 4 s after the photo the pop-up has shown itself and shrunk again, and only then is
    // input expected back.
    advance(3.5f);
    EXPECT_FLOAT_EQ(s->photoPopup()->getScale(), 0);
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(ShowTouch, ACancelledDragEndsAsALiftLeavingTheBrideWhereSheIs) {
    Phase6_Show* s = ready();
    vx::Layer* bride = s->character().characterLayer();
    vx::Sprite* area = s->brideTouchArea();
    touchDown(inWindow(area->getPosition()));
    touchMove(inWindow(Vec2(300, 500)));
    ASSERT_EQ(s->dragged(), kBride);
    ASSERT_FALSE(s->menuButton()->isVisible());
    // Taken after the move, so the check below shows that cancelling neither carries her on nor
    // puts her back where the drag began.
    const Vec2 left = bride->getPosition();
    touchCancel(inWindow(Vec2(300, 500)));
    EXPECT_EQ(s->dragged(), kNone);
    EXPECT_TRUE(s->menuButton()->isVisible());
    EXPECT_EQ(bride->getPosition(), left);
    // The touch area's position is read again because it moved along with the bride; the place of
    // the first touch may no longer lie on it.
    touchDown(inWindow(area->getPosition()));
    EXPECT_EQ(s->dragged(), kBride) << "the next touch drags again";
    touchUp(inWindow(area->getPosition()));
}

}  // namespace
