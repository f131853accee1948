// The dress-up played through: from the hub's Dressup button, one item of
// every category by real taps, the celebration, next to the photo show's
// entry; the later scenes build the bride in what she chose.
#include <gtest/gtest.h>

#include "app/RoundFade.h"
#include "bride/BrideCharacter.h"
#include "bride/LevelScreen.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "engine/scene/Layer.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/DressupHarness.h"

namespace {

class DressupPlay : public bride_test::DressupHarness {
  protected:
    // Steps until the running scene's layer is a T (at most `seconds`).
    template <class T>
    T* waitFor(float seconds) {
        for (int i = 0; i < framesFor(seconds); ++i) {
            if (T* t = runningLayer<T>()) return t;
            step();
        }
        return runningLayer<T>();
    }
};

TEST_F(DressupPlay, DressedFromHeadToToeTheBrideGoesOnToTheShowAndStaysDressed) {
    choise_hair = 2;
    runScene(LevelScreen::createScene());
    advance(2.5f);
    tapOn(runningLayer<LevelScreen>()->button(4));  // "Dressup"
    Phase5_Dressup* d = waitFor<Phase5_Dressup>(3.0f);
    ASSERT_NE(d, nullptr);
    advance(1.2f);  // the round fade hands input over

    // Separates first, then a full dress over them.
    const int chosen[10] = {4, 13, 2, 1, 7, 5, 9, 12, 14, 15};
    for (int c : {1, 2, 3, 4, 6, 7, 5, 8, 9, 10}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(d->celebrated());
        tapItem(c, chosen[c - 1]);
        EXPECT_TRUE(d->categoryUsed(c));
    }
    EXPECT_TRUE(d->celebrated());
    EXPECT_EQ(effectPlays("PARTICLE.mp3").size(), 1u);
    EXPECT_NE(d->nextButton()->getNumberOfRunningActions(), 0u);

    const int expectedDress[10] = {4, 13, 2, 1, 7, 16, 16, 12, 14, 15};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SelectedItemDs[i], expectedDress[i]) << "entry " << i;
    EXPECT_EQ(isDress, 0);
    EXPECT_EQ(SelectedItem[10], 5);
    EXPECT_EQ(SelectedItem[9], 14);
    EXPECT_EQ(choise_five_hair, 3);
    EXPECT_EQ(choise_four_hair, 2);

    tapOn(d->nextButton());
    auto* show = waitFor<Phase6_Show>(2.0f);
    ASSERT_NE(show, nullptr);

    // The show's bride, built from the records the dress-up left.
    vx::Layer* stage = vx::Layer::create();
    show->addChild(stage);
    BrideCharacter shown;
    shown.build(stage, bride::BrideStage::Show);
    EXPECT_EQ(picture(shown.fullDress()), "Phase5_Dressup_FullDress8.png");
    EXPECT_TRUE(shown.fullDress()->isVisible());
    EXPECT_FALSE(shown.top()->isVisible());
    EXPECT_EQ(picture(shown.upperGlove()), "Phase5_Dressup_Gloves213.png");
    EXPECT_EQ(picture(shown.shoes()), "Phase5_Dressup_Shoes15.png");
    EXPECT_EQ(picture(shown.handBag()), "Phase5_Dressup_HandBag16.png");
    EXPECT_TRUE(shown.handBag()->isVisible());
    EXPECT_EQ(picture(shown.necklace()), "Phase5_Dressup_Neckless5.png");
    EXPECT_EQ(picture(shown.earRings()), "Phase5_Dressup_EarRing14.png");
    ASSERT_NE(shown.hair(), nullptr);
    EXPECT_FLOAT_EQ(shown.hair()->findSlot("2_3")->getColor().a, 1) << "the pin";
    EXPECT_FLOAT_EQ(shown.hair()->findSlot("2_De_2")->getColor().a, 1) << "the decoration";

    // The salon dresses her the same way.
    director()->replaceScene(hair_salon::createScene());
    step();
    auto* salon = runningLayer<hair_salon>();
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(picture(salon->bride().fullDress()), "Phase5_Dressup_FullDress8.png");
    EXPECT_EQ(picture(salon->bride().handBag()), "Phase5_Dressup_HandBag16.png");
    EXPECT_TRUE(salon->bride().lowerGlove()->isVisible());
}

}  // namespace
