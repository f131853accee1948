// The hair salon's set-up: its 3 s of loading with input off, the skeletons
// built then with every listed slot hidden, the way out through next and
// menu, and the hair and bar helpers.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/FxActions.h"
#include "common/ParticleSetup.h"
#include "common/SkeletonDataCache.h"
#include "tests/bride/BrideHarness.h"

namespace {

using vx::Vec2;
namespace data = hair_salon_data;

class HairSalon : public bride_test::BrideHarness {
  protected:
    void SetUp() override {
        BrideHarness::SetUp();
        // Installed after the base set-up and removed before the base tear-down, so the cache is
        // in place only while the harness is.
        SkeletonDataCache::install();
    }
    void TearDown() override {
        SkeletonDataCache::uninstall();
        SkeletonDataCache::forgetProcessData();
        BrideHarness::TearDown();
    }

    hair_salon* open() {
        runScene(hair_salon::createScene());
        return runningLayer<hair_salon>();
    }
    // Open and wait out the loading picture.
    hair_salon* openLoaded() {
        hair_salon* salon = open();
        advance(data::kLoadingTime);
        return salon;
    }
    // Slot alpha runs from 0 to 1, unlike node opacity in these tests, which runs from 0 to 255.
    static float alpha(vx::skel::SkeletonNode* skeleton, const std::string& slot) {
        return skeleton->findSlot(slot)->getColor().a;
    }
    // Parked nodes wait left of the screen, so a negative x is enough. A bar, for example, parks
    // at 99 - 800 = -701.
    static bool parked(vx::Node* node) { return node->getPositionX() < 0; }
};

TEST_F(HairSalon, CreationSetsTheHairChoicesAndSlidesThePotionIn) {
    // Values other than the default are set first, so finding 1 afterwards proves that creation
    // resets them.
    choise_hair = 3;
    choise_color_hair = 5;
    hair_salon* salon = open();
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(choise_hair, 1);
    EXPECT_EQ(choise_color_hair, 1);
    EXPECT_EQ(phase_4_particl, salon->particleLayer());
    EXPECT_FLOAT_EQ(salon->getScaleY(), 0.8f);
    EXPECT_TRUE(salon->potionGlow()->isActive());
    advance(0.25f);
    EXPECT_EQ(salon->potion()->getPosition(), Vec2(551, 463));
    EXPECT_TRUE(parked(salon->combBarBack()) && parked(salon->colourBar()) && parked(salon->combInHand()));
    EXPECT_FALSE(salon->combInHand()->isVisible());
    // Unlike the bars, the side panel waits beyond the right edge, so the parked check does not
    // fit it here.
    EXPECT_GT(salon->sidePanel()->getPositionX(), 768);
    EXPECT_FALSE(salon->hairSparkle()->isActive());
    EXPECT_FALSE(salon->barSparkle()->isActive());
    EXPECT_EQ(salon->barSparkle()->getPosition(), Vec2(97, 268));
}

TEST_F(HairSalon, NoTouchReachesTheSalonForThreeSeconds) {
    hair_salon* salon = open();
    // The two frames left over are both used: one by the tap below, which must go unheard, and one
    // by the step that ends the loading.
    advance(data::kLoadingTime - 2 * kFrameTime);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_NE(salon->loadingLayer(), nullptr);
    EXPECT_EQ(salon->growSkeleton(), nullptr);
    tapOn(salon->menuButton());  // the last frame before 3 s
    EXPECT_TRUE(effectPlays("Other button.mp3").empty());

    step();  // the frame that reaches 3 s
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_EQ(salon->loadingLayer(), nullptr);
    // The skeletons must exist by the time input comes on, as the salon's touches work on them.
    // Both happen in the same frame.
    ASSERT_NE(salon->growSkeleton(), nullptr) << "built by the callback scheduled first for 3 s";
    tapOn(salon->menuButton());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    EXPECT_FALSE(dispatcher()->isEnabled()) << "input stays off until the next scene";
}

TEST_F(HairSalon, NextAndMenuLeaveOneSecondLaterUnderARoundFade) {
    for (bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "menu");
        // The first pass has no scene running and starts one, while the second replaces the scene
        // that the first pass ended on.
        if (running()) {
            director()->replaceScene(hair_salon::createScene());
            step();
        } else {
            runScene(hair_salon::createScene());
        }
        hair_salon* salon = runningLayer<hair_salon>();
        advance(data::kLoadingTime);
        // A looping effect would go on by itself, so finding it stopped after the tap shows that
        // the button silenced it.
        const unsigned loop = audio().playEffect("loop.mp3", true);
        vx::Sprite* button = next ? salon->nextButton() : salon->menuButton();
        tapOn(button);
        EXPECT_FALSE(audio().isEffectPlaying(loop)) << "every effect stops";
        EXPECT_NE(button->getActionByTag(555), nullptr) << "the tap squash";
        // Two frames before the delay ends the salon is still the running layer, and two frames
        // later the fade has taken its place.
        advance(data::kLeaveDelay - 2 * kFrameTime);
        EXPECT_EQ(runningLayer<hair_salon>(), salon);
        advance(2 * kFrameTime);
        auto* fade = dynamic_cast<TransitionRoundFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        // Slightly longer than the 1 s fade, so the transition is over and a scene other than the
        // salon is running.
        advance(1.1f);
        EXPECT_EQ(runningLayer<hair_salon>(), nullptr);
        EXPECT_NE(running(), nullptr);
    }
}

TEST_F(HairSalon, AtThreeSecondsEverySkeletonSlotTheSalonListsIsHidden) {
    hair_salon* salon = openLoaded();
    for (vx::skel::SkeletonNode* grow : {salon->growSkeleton(), salon->secondGrowSkeleton()}) {
        ASSERT_NE(grow, nullptr);
        for (const std::string& slot : data::growSlots()) EXPECT_EQ(alpha(grow, slot), 0) << slot;
        EXPECT_EQ(grow->getCurrent(1)->getAnimationName(), "Idle");
    }
    vx::skel::SkeletonNode* style = salon->styleSkeleton();
    ASSERT_NE(style, nullptr);
    for (const std::string& slot : data::styleSlots()) EXPECT_EQ(alpha(style, slot), 0) << slot;
    // Checks the skeleton's own slots rather than the salon's list, so a slot that the list leaves
    // out cannot show unnoticed.
    for (vx::skel::Slot* slot : style->getSkeleton()->getSlots())
        EXPECT_EQ(slot->getColor().a, 0) << slot->getName() << " shows on the unstyled bride";
    EXPECT_EQ(style->getPosition(), Vec2(393, 137));
    EXPECT_FLOAT_EQ(style->getScaleX(), 0.72f);
    // The style hangs on the bride's character layer, not on the salon, so its position is
    // relative to her.
    EXPECT_EQ(style->getParent(), salon->bride().characterLayer());
    EXPECT_FALSE(salon->crown()->isVisible());
    EXPECT_EQ(salon->extraBackHair()->getOpacity(), 0);
    EXPECT_EQ(salon->secondBackHair()->getOpacity(), 0);
}

TEST_F(HairSalon, ResetToGrownHairFadesAShownStyleButLeavesAHalfFadedOneAlone) {
    hair_salon* salon = openLoaded();
    vx::skel::SkeletonNode* style = salon->styleSkeleton();
    vx::skel::SkeletonNode* grow = salon->growSkeleton();

    // The fading slot must belong to the chosen style, since the reset treats that one differently
    // from the other style slots.
    choise_hair = 2;
    style->runAction(FxFadeInSlot::create(1.0f, "2_D"));
    style->findSlot("2_C3")->setAlpha(1);
    grow->findSlot("Hair")->setAlpha(1);
    advance(0.5f);
    const float halfway = alpha(style, "2_D");
    // Makes sure that the fade is really under way, as at 0 or 1 the test would not reach the
    // half-faded case.
    ASSERT_GT(halfway, 0.2f);
    ASSERT_LT(halfway, 0.8f);
    salon->all_img_json_hide();
    EXPECT_EQ(alpha(style, "2_C3"), 0) << "other style slots go at once";
    // 0.5 s plus 0.6 s passes the end of the 1 s fade-in, so alpha 1 means that the reset did not
    // interrupt it.
    advance(0.6f);
    EXPECT_EQ(alpha(style, "2_D"), 1) << "the half-faded style kept fading in";
    EXPECT_EQ(alpha(grow, "Hair"), 0);
    EXPECT_EQ(alpha(grow, "Hair_1"), 1);
    EXPECT_EQ(alpha(grow, "2_Hair_3"), 1);

    // The same call now finds the style at alpha 1 and does the opposite, fading it out within
    // 0.35 s.
    salon->all_img_json_hide();
    advance(0.35f);
    EXPECT_EQ(alpha(style, "2_D"), 0) << "a fully shown style fades out";
}

TEST_F(HairSalon, ABarComesOnScreenUnlessItIsFull) {
    hair_salon* salon = openLoaded();
    const struct {
        float percent;
        bool onScreen;
    } cases[] = {{0, true}, {98, true}, {100, false}};
    // 98 is the fullest the comb bar gets before it is done, as it fills in steps of 2, so it is
    // the closest case to 100 that must still show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Parks both bars before each case. Without it the full bar would still be standing where
        // the 98 case had put it.
        salon->progress_bar_move();
        salon->progress_bar_move1();
        salon->combBar()->setPercentage(c.percent);
        salon->colourBar()->setPercentage(c.percent);
        salon->progress_bar_work();
        salon->progress_bar_work1();
        // The casts give the braced list a single element type. A full bar and its backing are
        // expected at x -701, the others at 99.
        for (vx::Node* n :
             {static_cast<vx::Node*>(salon->combBar()), static_cast<vx::Node*>(salon->combBarBack()),
              static_cast<vx::Node*>(salon->colourBar()), static_cast<vx::Node*>(salon->colourBarBack())})
            EXPECT_EQ(n->getPosition(), c.onScreen ? Vec2(99, 422) : Vec2(99 - 800, 422));
    }
}

TEST_F(HairSalon, FinishingTheStylingGivesWayToTheChosenStyle) {
    hair_salon* salon = openLoaded();
    choise_hair = 4;
    salon->combBar()->setPercentage(100);
    salon->progress_bar_work();
    // Made fully opaque beforehand, so that the 0 found later can only come from the finish fading
    // it out.
    salon->grownOverlay(0)->setOpacity(255);
    salon->hair_set_prper();
    advance(1.05f);
    EXPECT_EQ(alpha(salon->styleSkeleton(), "4_D"), 1);
    EXPECT_EQ(salon->frontHair()->getOpacity(), 0);
    EXPECT_EQ(salon->backHair()->getOpacity(), 0);
    EXPECT_EQ(salon->grownOverlay(0)->getOpacity(), 0);
    EXPECT_TRUE(parked(salon->combBar()));
    EXPECT_FALSE(salon->combInHand()->isVisible());

    // No time passes between the call and the check, so the style must be hidden at once and not
    // faded.
    salon->secodn_json_haid();
    EXPECT_EQ(alpha(salon->styleSkeleton(), "4_D"), 0);
}

TEST_F(HairSalon, TheSparklesRunForASecondWithTheirSounds) {
    hair_salon* salon = openLoaded();
    salon->hair_work_particl();
    EXPECT_TRUE(salon->hairSparkle()->isActive());
    EXPECT_EQ(salon->hairSparkle()->getPosition(), Vec2(419, 467));
    EXPECT_EQ(effectPlays("hair particle.mp3").size(), 1u);
    salon->hair_patical();
    EXPECT_TRUE(salon->voiceLocked());
    EXPECT_EQ(effectPlays("OH MY GOD THE MAGIC IS SO POWERFUL .mp3").size(), 1u);
    EXPECT_EQ(effectPlays("Magic Liquid Pour On Princess Hair.mp3").size(), 1u);
    advance(1.1f);
    EXPECT_FALSE(salon->hairSparkle()->isActive());
    EXPECT_FALSE(salon->pourSparkle()->isActive());
    EXPECT_EQ(salon->pourSparkle()->getPosition(), Vec2(364, 215));
    // Brings the time to 3.1 s after the pour voice. The lock outlasts the sparkle, which was
    // already off at 1.1 s.
    advance(2.0f);
    EXPECT_FALSE(salon->voiceLocked());
}

TEST_F(HairSalon, AFirstTimeVoicePlaysOnce) {
    // The first call plays the voice and sets the flag for index 4, so the repeat is silent. The
    // call with index 30 must add no play either, which leaves a total of 1.
    fist_time_sound("hello.mp3", 4);
    fist_time_sound("hello.mp3", 4);
    fist_time_sound("hello.mp3", 30);
    EXPECT_EQ(effectPlays("hello.mp3").size(), 1u);
    EXPECT_TRUE(vocal_fist[4]);
}

// The skeletons' atlas pages are missing pictures: the placeholder page is
// plain white, so a shown slot draws in its attachment's own colour.
TEST_F(HairSalon, AShownHairSlotDrawsInItsOwnColour) {
    hair_salon* salon = openLoaded();
    vx::skel::SkeletonNode* style = salon->styleSkeleton();
    const auto* region =
        static_cast<const vx::skel::RegionAttachment*>(style->findSlot("1_D")->getAttachment());
    ASSERT_NE(region, nullptr);
    // The attachment's offset is in the skeleton's own space, so it is converted to find the point
    // on screen where the middle of the piece is drawn.
    const Vec2 centre = style->convertToWorldSpace(Vec2(region->x, region->y));
    const vx::Color4B before = pixelAtDesign(drawFrame(), centre);
    style->findSlot("1_D")->setAlpha(1);
    const vx::Image frame = drawFrame();
    // Colour parts run from 0 to 1, and the added 0.5 rounds to the nearest byte instead of
    // cutting off: 0.5 gives 127.5 + 0.5 = 128.
    const vx::Color4B expected(static_cast<uint8_t>(region->color.r * 255 + 0.5f),
                               static_cast<uint8_t>(region->color.g * 255 + 0.5f),
                               static_cast<uint8_t>(region->color.b * 255 + 0.5f), 255);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, centre), expected, 3));
    // The same point must have looked different with the slot hidden, or the match above could
    // come from whatever lies behind it.
    EXPECT_FALSE(colorNear(before, expected, 3));
}

}  // namespace
