// The photo show's set-up: the squashed set, the bride fading in as a whole,
// the hidden companions, the parked effect row and stopped effects; the
// timeline of the first seconds; the companions' idle moves; the repeating
// and praise voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/ParticleSetup.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "skeleton/AnimationState.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/ShowHarness.h"

namespace {

using vx::Vec2;
using namespace show;

// Opens the photo show in a test harness, moves its clock on and reads back nodes, animation
// tracks, scheduled calls and the log of played sounds. The tests open the show themselves, since
// the expected times count from there. Where a result hangs on a random draw, the draw is scripted
// just before the call that uses it, so the outcome is fixed. Timed checks look shortly before and
// shortly after the moment they test, which catches an event that comes early as well as one that
// comes late.
class ShowScene : public bride_test::ShowHarness {
  protected:
    // An empty track has no current entry and reads as "", so comparing with "" checks that
    // nothing plays there.
    static std::string track(vx::skel::SkeletonNode* s, int t) {
        vx::skel::TrackEntry* e = s->getCurrent(t);
        return e ? e->getAnimationName() : "";
    }
    // n counts links from the current entry: 0 is the one playing, 1 the next. A chain that ends
    // too soon gives "". Because of the " loop" suffix, a match with a plain name also proves that
    // the entry plays once.
    static std::string queued(vx::skel::SkeletonNode* s, int t, int n) {
        vx::skel::TrackEntry* e = s->getCurrent(t);
        for (int i = 0; e && i < n; ++i) e = e->getNext();
        return e ? e->getAnimationName() + (e->getLoop() ? " loop" : "") : "";
    }
    std::size_t plays(const char* file) const { return effectPlays(file).size(); }
};

TEST_F(ShowScene, TheSetAtCreation) {
    Phase6_Show* s = open();
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.82f);
    EXPECT_FLOAT_EQ(s->background()->getScaleY(), 1.23f);
    EXPECT_FLOAT_EQ(s->captureFrame()->getScaleY(), 1.18f * 1.23f);
    EXPECT_FALSE(s->captureFrame()->isVisible());
    EXPECT_EQ(phase_6_parti, s->particleLayer());
    EXPECT_EQ(s->particleLayer()->getLocalZOrder(), 101);
    EXPECT_FLOAT_EQ(s->menuButton()->getPositionY(), 1083.2f);

    const BrideCharacter& b = s->character();
    EXPECT_EQ(b.characterLayer()->getPosition(), Vec2(175, 2));
    EXPECT_FALSE(s->brideTouchArea()->isVisible());

    // A negative scaleX mirrors the figure, as for the horse and the prince; scaleY holds the size
    // without the mirroring.
    struct Companion {
        const char* what;
        vx::skel::SkeletonNode* node;
        Vec2 at;
        float scaleX, scaleY;
    };
    const Companion companions[] = {{"horse", s->horse(), {189, 87}, -1, 1},
                                    {"prince", s->prince(), {199, 93}, -0.8f, 0.8f},
                                    {"witch", s->witch(), {212, 175}, 0.95f, 0.95f}};
    for (const Companion& c : companions) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        EXPECT_FALSE(c.node->isVisible());
        EXPECT_EQ(c.node->getPosition(), c.at);
        EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(c.node->getScaleY(), c.scaleY);
        EXPECT_EQ(track(c.node, 0), "Idle");
        EXPECT_GT(c.node->getBoundingBox().size.width, 0) << "a drag needs something to pick";
        EXPECT_EQ(c.node->getLocalZOrder(), 3);
    }

    // The button exists, but so far beyond the 768 wide set that no tap reaches it.
    EXPECT_EQ(s->sideButton(kCameraButton)->getPositionX(), 712000) << "no camera is offered";
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(s->effectButton(i)->getPosition(), Vec2(1000, 177));
        EXPECT_GT(s->effectButton(i)->getBoundingBox().getMinX(), 768) << "off the right edge";
        EXPECT_EQ(s->effectButton(i)->getOpacity(), 255);
    }
    for (int e = 0; e < kSystemCount; ++e) {
        SCOPED_TRACE(e);
        ASSERT_NE(s->effectSystem(EffectSystem(e)), nullptr);
        EXPECT_FALSE(s->effectSystem(EffectSystem(e))->isActive());
        EXPECT_EQ(s->effectSystem(EffectSystem(e))->getLocalZOrder(), 10);
    }
    EXPECT_EQ(s->effectSystem(kStarFall)->getPosition(), Vec2(361, 1098));
    EXPECT_EQ(s->effectSystem(kFirefly)->getPosition(), Vec2(364, -37));
    EXPECT_EQ(s->effectSystem(kFireworks3)->getPosition(), Vec2(520, 116));
    EXPECT_FLOAT_EQ(s->photoPopup()->getScale(), 0);
}

TEST_F(ShowScene, TheBrideFadesInAsAWholeHairAndCrownIncluded) {
    // Set before open(), as the parts are fetched and checked right after it.
    SelectedBand = 3;
    Phase6_Show* s = open();
    const BrideCharacter& b = s->character();
    vx::Node* parts[] = {b.body(), b.fullDress(), b.lips(), b.eyeBalls(), b.necklace(), b.hair(), b.crown()};
    for (vx::Node* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getDisplayedOpacity(), 0);
    }
    advance(0.25f);
    // A wide window around half of 255 shows that the fade is under way without pinning its exact
    // curve.
    EXPECT_GT(b.lips()->getDisplayedOpacity(), 60);
    EXPECT_LT(b.lips()->getDisplayedOpacity(), 200);
    advance(0.3f);
    for (vx::Node* part : parts) EXPECT_EQ(part->getDisplayedOpacity(), 255);
}

TEST_F(ShowScene, NoTouchCountsForSevenSecondsAndTheWelcomeComesAtOne) {
    Phase6_Show* s = open();
    advance(0.98f);
    EXPECT_EQ(plays(kWelcome), 0u);
    advance(0.04f);
    EXPECT_EQ(plays(kWelcome), 1u);

    until(6.97f);
    EXPECT_FALSE(dispatcher()->isEnabled());
    // The same tap is made on both sides of the seven seconds, so only the input lock explains the
    // different results.
    tapOn(s->sideButton(kCompanionButton));
    step();
    EXPECT_FALSE(s->companionPopupOpen());
    until(7.02f);
    tapOn(s->sideButton(kCompanionButton));
    step();
    EXPECT_TRUE(s->companionPopupOpen());
}

TEST_F(ShowScene, IdleMovesOnlyWithAVisibleCompanion) {
    Phase6_Show* s = open();
    until(5.05f);  // the first idle call, nobody shown
    for (vx::skel::SkeletonNode* c : {s->horse(), s->prince(), s->witch()}) {
        EXPECT_EQ(track(c, 1), "");
        EXPECT_EQ(track(c, 0), "Idle");
    }

    // A witch on show: the move the draw picks once, "Idle" once, then "Idle_EB" for ever.
    s->witch()->setVisible(true);
    // For the witch a draw of 4 means "Angry".
    vx::rng().script({4});
    s->idel_animation();
    EXPECT_EQ(track(s->witch(), 0), "") << "tracks cleared";
    EXPECT_EQ(queued(s->witch(), 1, 0), "Angry");
    EXPECT_EQ(queued(s->witch(), 1, 1), "Idle");
    EXPECT_EQ(queued(s->witch(), 1, 2), "Idle_EB loop");
    EXPECT_EQ(track(s->prince(), 1), "") << "only the visible one moves";

    // The horse's happy move brings its sound; the horse comes first.
    s->horse()->setVisible(true);
    // The witch is still visible, yet the draw goes to the horse, for which 9 means "Happy".
    vx::rng().script({9});
    s->idel_animation();
    EXPECT_EQ(queued(s->horse(), 1, 0), "Happy");
    EXPECT_EQ(plays(kHorseSound), 1u);
    vx::rng().script({1});
    s->idel_animation();
    EXPECT_EQ(queued(s->horse(), 1, 0), "Left");
    // Still one play: the sound belongs to the happy move, not to every move of the horse.
    EXPECT_EQ(plays(kHorseSound), 1u);
    EXPECT_TRUE(s->isScheduled("idel_animation"));
}

TEST_F(ShowScene, TheRepeatingVoiceSpeaksHalfTheTimeAndAlwaysStopsTheLastOne) {
    Phase6_Show* s = open();
    vx::rng().script({1});
    until(9.95f);
    EXPECT_EQ(s->repeatingVoiceId(), 0u) << "first at 10 s";
    // Draws made on the way to 9.95 s may or may not have used up the first 1. Emptying and
    // refilling the script makes sure that the call at 10 s draws 1 and speaks voice 1.
    vx::rng().clearScript();
    vx::rng().script({1});
    until(10.05f);
    const unsigned first = s->repeatingVoiceId();
    ASSERT_EQ(plays(kRepeatingVoices[1]), 1u);
    EXPECT_EQ(effectPlays(kRepeatingVoices[1])[0].id, first);

    // Counts the stops logged for one play's id, so the stop of another sound is not taken for it.
    auto stops = [](unsigned id) {
        int n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            n += e.kind == vx::AudioLogEntry::Kind::StopEffect && e.id == id;
        return n;
    };
    // Draws 5 (bit 2 set: silent), 11 (& 7 = 3: speaks), 12 (& 7 = 4: silent).
    vx::rng().script({5});
    s->sound_main();
    EXPECT_EQ(stops(first), 1) << "a silent draw still stops the voice before";
    for (const char* v : kRepeatingVoices) EXPECT_EQ(plays(v), v == kRepeatingVoices[1] ? 1u : 0u);
    vx::rng().script({11});
    s->sound_main();
    EXPECT_EQ(plays(kRepeatingVoices[3]), 1u);
    const unsigned third = s->repeatingVoiceId();
    vx::rng().script({12});
    s->sound_main();
    EXPECT_EQ(stops(third), 1);
}

TEST_F(ShowScene, ASecondPraiseWithinOneAndAHalfSecondsIsIgnored) {
    Phase6_Show* s = open();
    // Sums over all seven files, so it does not matter which praise is picked.
    auto praises = [] {
        std::size_t n = 0;
        for (int i = 1; i <= 7; ++i)
            n += effectPlays("Phase5_Appretiation" + std::to_string(i) + ".mp3").size();
        return n;
    };
    s->PlayVocal();
    EXPECT_EQ(praises(), 1u);
    // The refused call at 1.45 s must not restart the wait: the third call comes 1.55 s after the
    // praise that played, but only 0.1 s after the refused one, and has to speak.
    advance(1.45f);
    s->PlayVocal();
    EXPECT_EQ(praises(), 1u);
    advance(0.1f);
    s->PlayVocal();
    EXPECT_EQ(praises(), 2u);
}

}  // namespace
