// The perfume scene: the three targets, opening and closing bottles, pours
// and wrong bottles, the record of pours, the fire and the magic sound, the
// wand and the bar, stirring, the finale to the hair salon, the buttons and
// the opening input lock; and one whole game played by drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/SceneSwitch.h"
#include "bride/BrideScenes.h"
#include "bride/LevelScreen.h"
#include "bride/parfum_popup.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Transition.h"
#include "tests/bride/BrideHarness.h"

namespace {

using vx::Vec2;

// Plays the perfume scene through its stages by touch and checks its state, pictures, sounds and
// input locks at chosen moments. The scene opens with input off for 6 s, and then bottles can be
// carried to the bowl. A bottle of one of the three target colours is poured and moves step() on
// by one, while any other goes home. After the third pour the wand stirs until the bar is full,
// and a finale opens the hair salon. Each stage locks input for its own time, so the waits have to
// outlast a lock before the next touch, and several checks sit just inside and just outside one.
constexpr float kFrame = 1.0f / 60;

// The helpers build on each other: start() makes the scene, startPlayable() waits out its opening
// and startStirring() also pours the three targets. Scene layer points go through onScreen()
// before they are used as touches, so they still hit when the scene is scaled.
class Perfume : public bride_test::BrideHarness {
  protected:
    // A new perfume scene, as the first scene or replacing the running one.
    parfum_popup* start() {
        // A replaced scene takes over in the next frame, hence the step before the layer is looked
        // up. This branch lets one test go through several scenes in a row.
        if (running()) {
            director()->replaceScene(bride::perfumeScene());
            step();
        } else {
            runScene(bride::perfumeScene());
        }
        parfum_popup* scene = runningLayer<parfum_popup>();
        // This has to be EXPECT, since ASSERT returns without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // Started and past the opening lock.
    parfum_popup* startPlayable() {
        parfum_popup* scene = start();
        advance(6.1f);
        return scene;
    }

    // Where a point of the scene layer shows in the window.
    static Vec2 onScreen(parfum_popup* scene, const Vec2& point) { return scene->convertToWorldSpace(point); }
    // Over the bowl: inside the pour square, and the wrong-bottle one too.
    static Vec2 overBowl(parfum_popup* scene) { return onScreen(scene, Vec2(370, 340)); }

    // Opens bottle n, lifts it and brings it over the bowl in the next move;
    // the finger then lifts (one frame more).
    void carryToBowl(parfum_popup* scene, int n) {
        // The place is read before the touch, because the bottle moves with the finger and the
        // lift of 20 is meant from where it stood.
        const Vec2 from = seen(scene->bottle(n));
        touchDown(from);
        touchMove(from + Vec2(0, 20));
        touchMove(overBowl(scene));
        touchUp(overBowl(scene));
    }
    // Pours target k and lets the scene settle (input comes back after 5.5 s).
    void pourTarget(parfum_popup* scene, int k) {
        // Targets are numbered 0 to 2 and bottles 1 to 8, and targetColour() turns the one into
        // the other.
        carryToBowl(scene, scene->targetColour(k));
        advance(5.6f);
    }
    // Returns the lowest bottle number that is not a target: with targets 2, 1 and 5 it is 3.
    // Three targets cannot cover the numbers 1 to 4, so the 0 at the end is not reached. Poured
    // targets still count as targets here.
    static int firstWrongBottle(parfum_popup* scene) {
        for (int n = 1; n <= parfum_popup::kBottles; ++n) {
            bool target = false;
            for (int k = 0; k < parfum_popup::kTargets; ++k) target = target || scene->targetColour(k) == n;
            if (!target) return n;
        }
        return 0;
    }
    // All three poured and the wand in place.
    parfum_popup* startStirring() {
        parfum_popup* scene = startPlayable();
        // The wait inside pourTarget() is needed between the pours, since a bottle touched during
        // the lock would not open.
        for (int k = 0; k < parfum_popup::kTargets; ++k) pourTarget(scene, k);
        return scene;
    }
    // Moves that put the wand's tip over the bowl, alternating a little.
    static Vec2 stirPoint(parfum_popup* scene, int i) {
        // Odd calls give (372, 150) and even ones (386, 160), so moves made with rising numbers
        // differ from one to the next, and each counts as one stir.
        return onScreen(scene, i % 2 ? Vec2(372, 150) : Vec2(386, 160));
    }

    static std::string pictureOf(vx::Sprite* sprite) {
        // A missing sprite or texture gives an empty name, so a comparison with a file name fails
        // with a message instead of following a null pointer.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    // The tolerance holds for each axis by itself, not for the distance, and allows for the
    // rounding of positions reached by an animation.
    static bool near(const Vec2& a, const Vec2& b, float tolerance = 0.5f) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    }
    // The type of the first layer of a scene, to compare with what an entry makes.
    static const std::type_info& layerType(vx::Scene* scene) {
        // The dereferenced child gives the actual class of the layer. A null or empty scene gives
        // the type void, which matches no layer.
        return scene && scene->getChildrenCount() > 0 ? typeid(*scene->getChildren()[0]) : typeid(void);
    }
    bool inputOn() const { return dispatcher()->isEnabled(); }
};

TEST_F(Perfume, TargetsAreThreeDifferentColoursChosenAnewEachTime) {
    std::set<int> seenColours;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The seed is set before create() because the colours are drawn while the scene is made.
        // Fixed seeds give the same 40 draws on each run.
        vx::rng().seed(seed);
        parfum_popup* scene = parfum_popup::create();
        ASSERT_NE(scene, nullptr);
        // A set drops duplicates, so eight entries can only yield all of 1 to 8 if none is
        // repeated.
        std::set<int> order(scene->newAry(), scene->newAry() + parfum_popup::kBottles);
        EXPECT_EQ(order, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "a permutation of 1..8";
        std::set<int> targets;
        for (int k = 0; k < parfum_popup::kTargets; ++k) {
            const int colour = scene->targetColour(k);
            // The targets are simply the first three of the shuffled order, which is why they
            // cannot repeat. The icon carries the same number as its tag and in its picture name.
            EXPECT_EQ(colour, scene->newAry()[k]);
            EXPECT_EQ(scene->targetIcon(k)->getTag(), colour);
            EXPECT_EQ(pictureOf(scene->targetIcon(k)), std::to_string(colour) + "_bottle_01.png");
            targets.insert(colour);
            seenColours.insert(colour);
        }
        EXPECT_EQ(targets.size(), 3u);
    }
    EXPECT_EQ(seenColours.size(), 8u) << "every colour can be asked for";
}

TEST_F(Perfume, TargetIconsPopInOneAfterAnother) {
    parfum_popup* scene = start();
    const float avg = 1;
    for (int k = 0; k < parfum_popup::kTargets; ++k) EXPECT_EQ(scene->targetIcon(k)->getScale(), 0);
    // After about 0.32 s the first icon has its full size and the second has not begun to grow. By
    // about 0.72 s the third is full as well. The extra frame leaves room for rounding to whole
    // frames.
    advance(0.2f + 0.1f + kFrame);
    EXPECT_FLOAT_EQ(scene->targetIcon(0)->getScale(), avg);
    EXPECT_EQ(scene->targetIcon(1)->getScale(), 0);
    advance(0.4f);
    EXPECT_FLOAT_EQ(scene->targetIcon(2)->getScale(), avg);
}

TEST_F(Perfume, InputStaysOffForTheFirstSixSeconds) {
    parfum_popup* scene = start();
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(scene->praiseLocked());
    advance(1.0f);
    EXPECT_EQ(effectPlays("I NEED TO VISIT THE SALON FOR MY LONG HAIR .mp3").size(), 1u);

    advance(4.9f);  // 5.9 s: just inside
    // The touch comes at 5.9 s and must be lost: the bottle is neither opened now nor when the
    // lock lifts.
    tap(seen(scene->bottle(1)));
    EXPECT_EQ(scene->selected(), 0);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(scene->praiseLocked());

    // By now 354 frames have gone by and the tap has used one more. Four steps make 359, and the
    // single step after them is frame 360, or 6 s.
    step(4);  // one frame short of 6 s
    EXPECT_FALSE(inputOn());
    step();  // 6 s
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(scene->praiseLocked());
    touchDown(seen(scene->bottle(1)));
    EXPECT_EQ(scene->selected(), 1);
}

// As the player comes in: from the bride hub's button through its round fade,
// whose end must not cut the scene's own lock short.
TEST_F(Perfume, ThroughTheHubsFadeInputStaysOffUntilTheScenesOwnLockEnds) {
    runScene(bride::hubScene());
    auto* hub = runningLayer<LevelScreen>();
    ASSERT_NE(hub, nullptr);
    // The hub holds touches back for a time of its own, so the button would not react before this.
    advance(hub::kTouchWait + kFrame);
    tapOn(hub->button(6));
    // The limit of 120 frames turns a fade that does not come into a failed assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 120 && !dynamic_cast<TransitionRoundFade*>(running()); ++frame) step();
    ASSERT_NE(dynamic_cast<TransitionRoundFade*>(running()), nullptr);
    // The scene was made and entered with the fade, in this frame.
    int frames = 0;
    // The fade's length is counted, not assumed, because the scene's lock has been running since
    // the fade began and the frames left depend on it.
    while (frames < 120 && dynamic_cast<vx::TransitionScene*>(running())) {
        step();
        ++frames;
    }
    parfum_popup* scene = runningLayer<parfum_popup>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(inputOn()) << "the fade's end gives no input back";
    tap(seen(scene->bottle(1)));
    // The tap has used a frame too, and it has to be in the count for the exact frames below to be
    // right.
    ++frames;
    EXPECT_EQ(scene->selected(), 0);

    // The lock lifts in frame 360 after the scene entered, after that frame's
    // touches.
    const int lifts = framesFor(6.0f);
    // If the fade and the tap took 61 frames, this makes 360 - 1 - 61 - 1 = 297 steps. That is
    // frame 358, and the touch on the next line falls in 359.
    step(lifts - 1 - frames - 1);
    touchDown(seen(scene->bottle(1)));  // frame 359
    EXPECT_EQ(scene->selected(), 0);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(scene->praiseLocked());
    step();  // 360
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(scene->praiseLocked());
    // Frame 361 is the first whose touches count, because touches are handled before the lock
    // lifts within frame 360.
    touchDown(seen(scene->bottle(1)));  // 361
    EXPECT_EQ(scene->selected(), 1);
}

TEST_F(Perfume, ABottleOpensAndClosesAgainWhenLetGoAwayFromTheBowl) {
    // The two cases differ in how far the lid has got at the release: after 0.1 s it is still
    // flying off, after 1 s it lies beside the bottle.
    struct Case {
        const char* what;
        float held;           // seconds between down and up
        bool finishesFlight;  // the lid was still flying off at the release
    };
    for (const Case c :
         {Case{"let go at once", 0.1f, true}, Case{"let go once the lid is off", 1.0f, false}}) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, since the sounds below are counted as exactly one.
        audio().log().clear();
        parfum_popup* scene = startPlayable();
        const Vec2 capHome = scene->capHome(2);
        // The open lid rests 50 to the right of its closed place and 110 below it.
        const Vec2 open = capHome + Vec2(50, -110);

        touchDown(seen(scene->bottle(2)));
        EXPECT_EQ(scene->selected(), 2);
        EXPECT_FALSE(scene->shadow(2)->isVisible());
        EXPECT_EQ(effectPlays("Lid open.mp3").size(), 1u);
        advance(c.held);
        const Vec2 away = onScreen(scene, Vec2(700, 700));
        touchMove(away);
        // A carried bottle is drawn at order 50, over those at rest, and has to return to 1 when
        // it is let go.
        EXPECT_EQ(scene->bottle(2)->getLocalZOrder(), 50);
        touchUp(away);

        EXPECT_EQ(scene->selected(), 0);
        // The bottle jumps home without an animation, so this can be checked at once, while the
        // lid needs time to close.
        EXPECT_EQ(scene->bottle(2)->getPosition(), scene->home(2)) << "home at once";
        EXPECT_EQ(scene->bottle(2)->getLocalZOrder(), 1);
        EXPECT_TRUE(scene->shadow(2)->isVisible());
        EXPECT_EQ(effectPlays("Put sound.mp3").size(), 1u);
        // A lid released in flight is not turned round: it first reaches its open place, where the
        // closing sound plays, and then needs another 0.3 s to get home. A lid already lying open
        // needs the closing time alone.
        if (c.finishesFlight) {
            advance(0.3f);
            EXPECT_TRUE(near(scene->cap(2)->getPosition(), open)) << "the flight ends first";
            EXPECT_EQ(effectPlays("lid close.mp3").size(), 1u);
            advance(0.3f);
        } else {
            advance(0.3f);
        }
        EXPECT_TRUE(near(scene->cap(2)->getPosition(), capHome));
        EXPECT_EQ(effectPlays("lid close.mp3").size(), 1u);
        EXPECT_TRUE(inputOn()) << "a release locks nothing";
    }
}

TEST_F(Perfume, AWrongBottleMakesOnlyTheUnusedIconsHopAndLocksInputForASecond) {
    parfum_popup* scene = startPlayable();
    // One good pour first makes icon 0 a used one, which the wrong bottle must then leave alone.
    pourTarget(scene, 0);
    const int wrong = firstWrongBottle(scene);
    // The places are kept so that the hop can be measured and the return checked at the end.
    Vec2 iconAt[3];
    for (int k = 0; k < 3; ++k) iconAt[k] = scene->targetIcon(k)->getPosition();
    audio().log().clear();

    carryToBowl(scene, wrong);
    EXPECT_EQ(scene->selected(), 0);
    // The count stays at the one pour made above, so a wrong bottle is neither counted nor taken
    // back from the total.
    EXPECT_EQ(scene->step(), 1) << "no pour";
    EXPECT_EQ(scene->bottle(wrong)->getPosition(), scene->home(wrong));
    EXPECT_EQ(scene->bottle(wrong)->getLocalZOrder(), 1);
    EXPECT_EQ(effectPlays("Put sound.mp3").size(), 1u);
    EXPECT_EQ(effectPlays("lid close.mp3").size(), 1u);
    EXPECT_EQ(scene->targetIcon(0)->getNumberOfRunningActions(), 0u) << "the poured colour stays still";
    EXPECT_EQ(scene->targetIcon(1)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(scene->targetIcon(2)->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(inputOn());

    // The frame taken off is the one carryToBowl() spends on lifting the finger after the drop.
    // The icon is then at the top of its hop, 40 above its place, give or take 1.
    advance(0.4f + 0.5f - kFrame);  // icon 1 waits 0.4 s, then hops up in 0.5 s
    EXPECT_TRUE(near(scene->targetIcon(1)->getPosition(), iconAt[1] + Vec2(0, 40), 1.0f));
    advance(0.05f);  // 0.95 s after the drop: just inside
    EXPECT_FALSE(inputOn());
    // The two waits bracket the lock of 1 s: input is still off at 0.95 s and on again at about
    // 1.05 s.
    advance(0.1f);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(near(scene->cap(wrong)->getPosition(), scene->capHome(wrong))) << "lid shut in 0.8 s";
    advance(1.5f);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(near(scene->targetIcon(k)->getPosition(), iconAt[k]));

    touchDown(seen(scene->bottle(wrong)));
    EXPECT_EQ(scene->selected(), wrong) << "a wrong bottle can be opened again";
}

TEST_F(Perfume, APourLightsItsIconTheFireAndThePraiseAndEmptiesTheBottleForGood) {
    parfum_popup* scene = startPlayable();
    // Target 1 is poured first on purpose. Pours are recorded from 1 in the order they are made,
    // so poured(1) holds this colour whatever its place among the targets.
    const int n = scene->targetColour(1);
    EXPECT_EQ(scene->boilingLiquid()->getScale(), 0);
    EXPECT_FALSE(scene->fire()->isActive());

    carryToBowl(scene, n);
    EXPECT_EQ(scene->step(), 1);
    EXPECT_EQ(scene->poured(1), n);
    EXPECT_EQ(scene->selected(), 0);
    EXPECT_TRUE(scene->bottle(n)->isFlippedX());
    EXPECT_EQ(scene->fire()->getPosition(), Vec2(351, 319));
    EXPECT_TRUE(scene->fire()->isActive());
    // Any of the three praises will do, so their plays are added up and the sum has to be one.
    std::size_t praises = 0;
    for (const char* praise : {"PERFECT .mp3", "GOING GREAT .mp3", "GOOD 1.mp3"})
        praises += effectPlays(praise).size();
    EXPECT_EQ(praises, 1u);
    EXPECT_FALSE(inputOn());
    // All three drops take the poured colour: for bottle 4 they show view3_drops-04.png.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(pictureOf(scene->drop(j)), "view3_drops-0" + std::to_string(n) + ".png");

    advance(1.0f + 0.1f + 2 * kFrame);
    EXPECT_EQ(scene->drop(0)->getOpacity(), 255) << "the first drop falls after 1 s";
    EXPECT_EQ(effectPlays("view3_color drop.mp3").size(), 1u);
    // The first drop is gone again about 2.1 s after the pour.
    advance(1.0f);
    EXPECT_EQ(scene->drop(0)->getOpacity(), 0);

    advance(1.5f);  // 3.6 s
    // The empty bottle is home, turned back and with its picture changed, but its shadow stays
    // hidden, unlike that of a bottle let go unpoured. The used icon is dimmed to 150 of 255.
    EXPECT_EQ(scene->bottle(n)->getPosition(), scene->home(n));
    EXPECT_FALSE(scene->bottle(n)->isFlippedX());
    EXPECT_EQ(pictureOf(scene->bottle(n)), std::to_string(n) + "_bottle_04.png");
    EXPECT_FALSE(scene->shadow(n)->isVisible());
    EXPECT_EQ(scene->targetIcon(1)->getOpacity(), 150);
    EXPECT_EQ(effectPlays("PARTICLE 1.mp3").size(), 1u) << "the icon's burst at 3.5 s";

    // This stops at about 5.43 s with input still off, and the 0.2 s below go past the lock.
    advance(5.5f - 3.6f - 0.1f);  // just inside the 5.5 s lock
    EXPECT_FALSE(inputOn());
    advance(0.2f);
    EXPECT_TRUE(inputOn());
    touchDown(seen(scene->bottle(n)));
    EXPECT_EQ(scene->selected(), 0) << "a poured bottle never opens again";
    // The one play is from the first opening, so the touch on the empty bottle made no sound
    // either.
    EXPECT_EQ(effectPlays("Lid open.mp3").size(), 1u);
}

TEST_F(Perfume, MagicSoundsOnceAndTheFireBoilsEveryFewSecondsFromTheFirstPour) {
    parfum_popup* scene = startPlayable();
    // Waiting longer than one boiling interval with no pour shows that the fire's timer starts
    // with the first pour, not with the scene.
    advance(5.0f);
    EXPECT_TRUE(effectPlays("fire sound.mp3").empty()) << "nothing boils before the first pour";

    carryToBowl(scene, scene->targetColour(0));
    // Both sounds are due 4.6 s after the pour, so 4.4 s must still be silent and 4.7 s must have
    // one of each.
    advance(4.4f);
    EXPECT_TRUE(effectPlays("magic.mp3").empty());
    EXPECT_TRUE(effectPlays("fire sound.mp3").empty());
    advance(0.3f);  // 4.7 s
    EXPECT_EQ(effectPlays("magic.mp3").size(), 1u);
    EXPECT_EQ(effectPlays("fire sound.mp3").size(), 1u);
    EXPECT_FLOAT_EQ(scene->boilingLiquid()->getScale(), 1);
    // The second boil is due at 9.2 s, between the checks at 9.1 and 9.3 s.
    advance(4.4f);  // 9.1 s
    EXPECT_EQ(effectPlays("fire sound.mp3").size(), 1u);
    advance(0.2f);
    EXPECT_EQ(effectPlays("fire sound.mp3").size(), 2u) << "every 4.6 s";

    // The later pours keep the scene going well past another 4.6 s, in which the magic sound must
    // not come again.
    pourTarget(scene, 1);
    pourTarget(scene, 2);
    advance(5.0f);
    EXPECT_EQ(effectPlays("magic.mp3").size(), 1u) << "once for the whole scene";
}

TEST_F(Perfume, ThreePoursAreRecordedInOrderAndBringTheWandAndTheBar) {
    parfum_popup* scene = startPlayable();
    // The order 2, 0, 1 differs from the target order at every place, so a record kept by target
    // number instead of by pour would fail.
    for (int k : {2, 0, 1}) pourTarget(scene, k);
    EXPECT_EQ(scene->step(), parfum_popup::kStirring);
    EXPECT_EQ(scene->pourCount(), 3);
    EXPECT_EQ(scene->poured(1), scene->targetColour(2));
    EXPECT_EQ(scene->poured(2), scene->targetColour(0));
    EXPECT_EQ(scene->poured(3), scene->targetColour(1));
    EXPECT_TRUE(near(scene->wand()->getPosition(), Vec2(648, 204)));
    EXPECT_TRUE(near(scene->barBack()->getPosition(), Vec2(84, 227)));
    EXPECT_TRUE(near(scene->bar()->getPosition(), Vec2(84, 227)));
    // The bar arrives empty, and stirring is what fills it.
    EXPECT_EQ(scene->bar()->getPercentage(), 0);

    // No bottle opens once all three are in.
    touchDown(seen(scene->bottle(firstWrongBottle(scene))));
    // This bottle was not used, so what keeps it shut is the stage of the scene and not an empty
    // bottle.
    EXPECT_EQ(scene->selected(), 0);
}

// Each counted move adds 2 percent, so 50 fill the bar. The moves are split over two holds of the
// wand to show that letting go loses nothing.
TEST_F(Perfume, FiftyStirsOverTheBowlFillTheBarAndOnlyThoseCount) {
    parfum_popup* scene = startStirring();
    touchDown(seen(scene->wand()));
    ASSERT_TRUE(scene->wandHeld());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    // The wand is held and moved here, but its tip is not over the bowl, so holding and moving
    // alone do not fill the bar.
    touchMove(onScreen(scene, Vec2(600, 600)));
    EXPECT_EQ(scene->bar()->getPercentage(), 0) << "the tip off the bowl counts nothing";
    for (int i = 0; i < 20; ++i) touchMove(stirPoint(scene, i));
    EXPECT_EQ(scene->bar()->getPercentage(), 40);
    // The sparkle climbs with the bar by 5.6 a stir from 90, which puts it at 202 after 20 stirs.
    // Its x stays at 94.
    EXPECT_NEAR(scene->barSparkle()->getPositionY(), 90 + 20 * 5.6f, 1e-3);
    EXPECT_EQ(scene->barSparkle()->getPositionX(), 94);
    EXPECT_FALSE(effectPlays("Magic Stick Move.mp3").empty());
    EXPECT_LT(effectPlays("Magic Stick Move.mp3").size(), 20u) << "the stirring sound is throttled";

    touchUp(stirPoint(scene, 0));
    EXPECT_FALSE(scene->wandHeld());
    EXPECT_EQ(scene->wand()->getPosition(), Vec2(648, 204));
    EXPECT_EQ(scene->bar()->getPercentage(), 40) << "the bar keeps what was stirred";

    touchDown(seen(scene->wand()));
    // With the 20 from before this makes 49 stirs, or 98 percent: the last moment at which the
    // stage must not have changed.
    for (int i = 0; i < 29; ++i) touchMove(stirPoint(scene, i));
    EXPECT_EQ(scene->bar()->getPercentage(), 98);
    EXPECT_EQ(scene->step(), parfum_popup::kStirring);
    EXPECT_TRUE(inputOn());
    // The loop ended on the even point, so the odd one makes the fiftieth stir a real movement.
    touchMove(stirPoint(scene, 1));
    EXPECT_EQ(scene->bar()->getPercentage(), 100);
    EXPECT_EQ(scene->step(), parfum_popup::kFinished);
    EXPECT_FALSE(scene->barSparkle()->isActive());
    EXPECT_FALSE(inputOn());
    // The finish locks input for 3 s, with the checks at 2.9 and 3.1 s on either side.
    advance(2.9f);
    EXPECT_FALSE(inputOn());
    advance(0.2f);
    EXPECT_TRUE(inputOn());
}

TEST_F(Perfume, TheFinaleFliesTheLiquidIntoANewBottleAndOpensTheSalonWithoutATransition) {
    parfum_popup* scene = startStirring();
    touchDown(seen(scene->wand()));
    for (int i = 0; i < 50; ++i) touchMove(stirPoint(scene, i));
    ASSERT_EQ(scene->step(), parfum_popup::kFinished);
    // The finale moves the wand from wherever the last stir left it, so its place has to be kept
    // now.
    const Vec2 wandAt = scene->wand()->getPosition();

    // The flight begins 2 s after the last stir. The fire is put out and moved far off the screen
    // at the same moment.
    advance(2.0f + kFrame);
    ASSERT_NE(scene->liquid(), nullptr);
    ASSERT_NE(scene->newBottle(), nullptr);
    EXPECT_EQ(scene->newBottle()->getParent(), scene->panel());
    EXPECT_EQ(scene->newBottle()->getLocalZOrder(), 95);
    EXPECT_EQ(scene->fire()->getPosition(), Vec2(100000, 100000));
    EXPECT_FALSE(scene->fire()->isActive());
    EXPECT_EQ(effectPlays("Magic Liquid Move To New Bottle.mp3").size(), 1u);
    advance(1.0f);
    EXPECT_TRUE(near(scene->liquid()->getPosition(), Vec2(642, 276)));
    EXPECT_TRUE(near(scene->wand()->getPosition(), wandAt + Vec2(800, 0))) << "+1000, then -200";
    // The bar is measured from the wand's old place and not from its own, since both end at the
    // same point.
    EXPECT_TRUE(near(scene->bar()->getPosition(), wandAt + Vec2(800, 0)));
    EXPECT_EQ(scene->newBottle()->getChildrenCount(), 1u) << "the bottle sparkles";
    EXPECT_EQ(runningLayer<parfum_popup>(), scene);

    // The log may hold earlier stops, so the number before the change is compared with the number
    // after it. Each comparison adds 1 or 0 to the sum.
    std::size_t stopsBefore = 0;
    for (const auto& e : audio().log().entries())
        stopsBefore += e.kind == vx::AudioLogEntry::Kind::StopAllEffects;
    // The scene changes about 3.3 s after the last stir, and the two extra frames let the change
    // take hold.
    advance(0.3f + 2 * kFrame);
    EXPECT_EQ(runningLayer<parfum_popup>(), nullptr);
    EXPECT_EQ(dynamic_cast<vx::TransitionScene*>(running()), nullptr) << "no transition";
    std::size_t stopsAfter = 0;
    for (const auto& e : audio().log().entries())
        stopsAfter += e.kind == vx::AudioLogEntry::Kind::StopAllEffects;
    EXPECT_EQ(stopsAfter, stopsBefore) << "the effects play on";
    // The salon's own entry is called for a second scene, and only the layer types are compared,
    // so the test needs no class name.
    EXPECT_EQ(layerType(running()), layerType(bride::hairSalonScene()));
}

TEST_F(Perfume, NextAndMenuLeaveThroughARoundFade) {
    struct Case {
        const char* what;
        bool next;
        // The entry is kept as a function, so the scene to compare with is not made until the fade
        // is over.
        vx::Scene* (*entry)();
    };
    for (const Case c : {Case{"next", true, &bride::dressupScene}, Case{"menu", false, &bride::hubScene}}) {
        SCOPED_TRACE(c.what);
        // Emptying the log ties the button sound and the stop of all effects to this case alone.
        audio().log().clear();
        parfum_popup* scene = startPlayable();
        tap(seen(c.next ? scene->nextButton() : scene->menuButton()));
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
        // The scene is still running 0.25 s after the tap and the fade is there by about 0.35 s.
        // It lasts 1 s, so 1.1 s more are enough to end it.
        advance(0.25f);
        EXPECT_EQ(runningLayer<parfum_popup>(), scene);
        advance(0.1f);
        auto* fade = dynamic_cast<TransitionRoundFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        EXPECT_TRUE(std::any_of(
            audio().log().entries().begin(), audio().log().entries().end(),
            [](const vx::AudioLogEntry& e) { return e.kind == vx::AudioLogEntry::Kind::StopAllEffects; }));
        advance(1.1f);
        EXPECT_EQ(layerType(running()), layerType(c.entry()));
    }
}

// The whole scene by drags, as a player would, in a scene squashed for the
// banner as the game's replace leaves it.
TEST_F(Perfume, PlayedByDragsItEndsInTheHairSalon) {
    // The scale is stored before any scene is made, and the empty scene that follows lets the
    // perfume scene arrive through replaceScene().
    vx::UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, kBannerSquash);
    runScene(vx::Scene::create());
    director()->replaceScene(bride::perfumeScene());
    step();
    parfum_popup* scene = runningLayer<parfum_popup>();
    ASSERT_NE(scene, nullptr);
    // Without this check the test could pass in an unscaled scene and say nothing about touches in
    // a squashed one.
    ASSERT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
    advance(6.1f);

    const int wrong = firstWrongBottle(scene);
    carryToBowl(scene, wrong);
    // The wrong bottle locks input for 1 s, which has to pass before the first target can be
    // opened.
    advance(1.1f);
    for (int k = 0; k < parfum_popup::kTargets; ++k) {
        carryToBowl(scene, scene->targetColour(k));
        EXPECT_EQ(scene->step(), k + 1);
        advance(5.6f);
    }

    // Stir in small circles over the bowl until the scene takes the wand away.
    touchDown(seen(scene->wand()));
    const Vec2 centre = onScreen(scene, Vec2(380, 150));
    // The bar needs 50 stirs, so 60 moves leave ten to spare for any that miss the bowl. The loop
    // ends as soon as the stage changes.
    for (int i = 0; i < 60 && scene->step() == parfum_popup::kStirring; ++i) {
        // At 0.8 radians a move, nearly eight moves make one turn, so each point differs clearly
        // from the one before.
        const float a = static_cast<float>(i) * 0.8f;
        touchMove(centre + Vec2(25 * std::cos(a), 20 * std::sin(a)));
    }
    EXPECT_EQ(scene->step(), parfum_popup::kFinished);
    touchUp(centre);
    // The lift after the finish must not disturb the finale, which needs about 3.3 s to reach the
    // salon.
    advance(3.4f);
    EXPECT_EQ(runningLayer<parfum_popup>(), nullptr);
    EXPECT_EQ(layerType(running()), layerType(bride::hairSalonScene()));
}

TEST_F(Perfume, ACancelledTouchPutsTheBottleAndTheWandBackAsALiftWould) {
    parfum_popup* scene = startPlayable();
    const Vec2 away = onScreen(scene, Vec2(700, 700));
    touchDown(seen(scene->bottle(2)));
    touchMove(away);
    ASSERT_EQ(scene->selected(), 2);
    touchCancel(away);
    EXPECT_EQ(scene->selected(), 0);
    EXPECT_EQ(scene->bottle(2)->getPosition(), scene->home(2));
    EXPECT_EQ(scene->bottle(2)->getLocalZOrder(), 1);
    EXPECT_TRUE(scene->shadow(2)->isVisible());
    // The lid needs this time because the cancel, like a lift, closes it by animation after the
    // bottle has jumped home.
    advance(1.0f);  // the lid's flight, its close and its sound
    EXPECT_TRUE(near(scene->cap(2)->getPosition(), scene->capHome(2))) << "the lid closed";
    touchDown(seen(scene->bottle(2)));
    EXPECT_EQ(scene->selected(), 2) << "the next touch opens it again";
    touchUp(seen(scene->bottle(2)));

    // This replaces the running scene with a new one, so the pointer has to be taken again before
    // the wand is tried.
    scene = startStirring();
    touchDown(seen(scene->wand()));
    for (int i = 0; i < 5; ++i) touchMove(stirPoint(scene, i));
    ASSERT_TRUE(scene->wandHeld());
    // Five stirs are on the bar by now, and the cancel must put the wand back without taking any
    // of them away.
    const float stirred = scene->bar()->getPercentage();
    touchCancel(stirPoint(scene, 0));
    EXPECT_FALSE(scene->wandHeld());
    EXPECT_EQ(scene->wand()->getPosition(), Vec2(648, 204));
    EXPECT_EQ(scene->bar()->getPercentage(), stirred);
}

}  // namespace
