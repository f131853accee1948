// Items on the legs: the "none" item with nothing worn and with something
// worn, picks that change only the leg on screen, where each burst shows and
// which picks praise, the anklet that leaves a design's nails covered, the
// design that hides the nails and sends later nail shapes through All Lost
// and its 2 s lock, the background pick no item carries, and the hand-back
// flags of the painting scene.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "common/ParticleSetup.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

class LegItems : public footspa_test::LegHarness {
  protected:
    void SetUp() override {
        LegHarness::SetUp();
        s = enterLegsReady();
        ASSERT_NE(s, nullptr);
    }
    PlayArea* s = nullptr;
};

TEST_F(LegItems, TheNoneItemTakesOffOnlyWhatIsWornAndAlwaysCounts) {
    struct Case {
        int tool;
        Strip strip;
        uint8_t PlayArea::*used;
        vx::Sprite* (*worn)(PlayArea*);
    };
    const Case cases[] = {
        {5, kSlipperStrip, &PlayArea::slipperUsed, [](PlayArea* p) { return p->slipperFronts[kLeft].get(); }},
        {4, kTattooStrip, &PlayArea::tattooUsed, [](PlayArea* p) { return p->tattoos[kLeft].get(); }},
        {3, kAnkletStrip, &PlayArea::ankletUsed, [](PlayArea* p) { return p->anklets[kLeft].get(); }},
        {2, kDesignStrip, &PlayArea::bigToeDesignUsed,
         [](PlayArea* p) { return p->bigToeDesigns[kLeft].get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        openTool(s, c.tool);
        PlayArea::ItemStrip& strip = s->strips[c.strip];
        strip.glows[0]->setVisible(false);
        strip.glows[4]->setVisible(true);
        const std::size_t taps = plays("tap button.mp3");
        tapItem(s, c.strip, 0);
        EXPECT_EQ(plays("tap button.mp3"), taps) << "nothing worn: no sound";
        EXPECT_EQ(s->*c.used, 1);
        EXPECT_TRUE(strip.glows[0]->isVisible());
        EXPECT_FALSE(strip.glows[4]->isVisible());

        tapItem(s, c.strip, 2);
        EXPECT_TRUE(c.worn(s)->isVisible());
        EXPECT_TRUE(strip.glows[2]->isVisible());
        EXPECT_FALSE(strip.glows[0]->isVisible());
        tapItem(s, c.strip, 0);
        EXPECT_EQ(plays("tap button.mp3"), taps + 1);
        EXPECT_FALSE(c.worn(s)->isVisible());
    }
    EXPECT_EQ(s->leftSlipperNo + s->leftTattooNo + s->leftAnkletNo + s->leftBigToeDesignNo, 0);
    EXPECT_TRUE(s->toeNails[kLeft][0]->isVisible()) << "the design's none shows the nails again";
}

TEST_F(LegItems, APickChangesOnlyTheLegOnScreen) {
    s->Ring_scroll_action(item(s, kSlipperStrip, 3));
    s->Tattoo_scroll_action(item(s, kTattooStrip, 5));
    s->Nailsuit_scroll_action(item(s, kAnkletStrip, 7));
    s->Nail_scroll_action(item(s, kNailStrip, 8));
    EXPECT_EQ(s->leftSlipperNo, 3);
    EXPECT_EQ(picture(s->toeNails[kLeft][4].get()), "S_shpes_9.png");
    EXPECT_EQ(picture(s->toeGlows[kLeft][4].get()), "S_glow_9.png");
    EXPECT_EQ(LeftNail, 9);
    EXPECT_EQ(RightNail, 1);
    for (vx::Sprite* bare : {s->slipperFronts[kRight].get(), s->slipperBacks[kRight].get(),
                             s->tattoos[kRight].get(), s->anklets[kRight].get()})
        EXPECT_FALSE(bare->isVisible());
    EXPECT_EQ(picture(s->toeNails[kRight][0].get()), "S_shpes_1.png");

    tapOn(s->leftLegButton.get());
    s->Tattoo_scroll_action(item(s, kTattooStrip, 2));
    s->Nail_scroll_action(item(s, kNailStrip, 1));
    EXPECT_EQ(s->rightTattooNo, 2);
    EXPECT_EQ(s->leftTattooNo, 5);
    EXPECT_EQ(picture(s->tattoos[kLeft].get()), "img_tattoo_main_5.png");
    EXPECT_EQ(picture(s->toeNails[kLeft][0].get()), "S_shpes_9.png");
    EXPECT_EQ(RightNail, 2);
    EXPECT_EQ(LeftNail, 9);
    EXPECT_EQ(fingureNailShapeValue, 2);
}

TEST_F(LegItems, BurstsShowAtTheirPointsAndOnlyTheRightAnkletGoesUnpraised) {
    const std::size_t voices = praises();
    s->Ring_scroll_action(item(s, kSlipperStrip, 2));
    EXPECT_EQ(s->particleLayer->getBurstPosition(), Vec2(373, 379))
        << "the right leg's tattoo, on the left leg";
    EXPECT_EQ(praises(), voices + 1);
    EXPECT_EQ(picture(s->slipperBacks[kLeft].get()), "slipper_back_main_2.png");
    EXPECT_EQ(picture(s->slipperFronts[kLeft].get()), "slipper_frot_main_2.png");
    s->Ring_scroll_action(item(s, kSlipperStrip, 6));
    EXPECT_EQ(picture(s->slipperFronts[kLeft].get()), "slipper_frot_main_6.png")
        << "the second replaces the first";

    s->Tattoo_scroll_action(item(s, kTattooStrip, 1));
    EXPECT_EQ(s->particleLayer->getBurstPosition(), Vec2(376, 411));
    s->Nailsuit_scroll_action(item(s, kAnkletStrip, 1));
    EXPECT_EQ(s->particleLayer->getBurstPosition(), Vec2(386, 307));

    tapOn(s->leftLegButton.get());
    advance(1.6f);
    const std::size_t before = praises(), particle = plays("PARTICLE.mp3");
    s->Nailsuit_scroll_action(item(s, kAnkletStrip, 4));
    EXPECT_EQ(plays("PARTICLE.mp3"), particle + 1);
    EXPECT_EQ(praises(), before) << "the right leg's anklet is not praised";
    EXPECT_EQ(s->praiseLock, 0);
    s->Nailsuit_scroll_action(item(s, kAnkletStrip, 0));
    EXPECT_EQ(s->rightAnkletNo, 0);
    s->Bracelet_scroll_action(item(s, kDesignStrip, 4));
    EXPECT_EQ(s->particleLayer->getBurstPosition(), Vec2(365, 862));
    EXPECT_EQ(s->selectedItemTag, 4);
    for (int k = 0; k < kToesPerLeg; ++k) EXPECT_TRUE(s->nailSparkles[kRight][k]->isActive()) << k;
    EXPECT_FALSE(s->nailSparkles[kLeft][0]->isActive());
}

TEST_F(LegItems, TakingTheAnkletOffShowsTheNailsOnlyWhileNoDesignCoversThem) {
    for (bool design : {true, false}) {
        SCOPED_TRACE(design);
        big_nil_work = 0;
        s->Bracelet_scroll_action(item(s, kDesignStrip, design ? 5 : 0));
        if (!design)
            for (int k = 0; k < kToesPerLeg; ++k) s->toeNails[kLeft][k]->setVisible(false);
        s->Nailsuit_scroll_action(item(s, kAnkletStrip, 3));
        s->Nailsuit_scroll_action(item(s, kAnkletStrip, 0));
        for (int k = 0; k < kToesPerLeg; ++k) EXPECT_EQ(s->toeNails[kLeft][k]->isVisible(), !design) << k;
    }
    // On the right leg the none item changes nothing else.
    tapOn(s->leftLegButton.get());
    for (int k = 0; k < kToesPerLeg; ++k) s->toeNails[kRight][k]->setVisible(false);
    s->Nailsuit_scroll_action(item(s, kAnkletStrip, 0));
    EXPECT_FALSE(s->toeNails[kRight][0]->isVisible());
}

TEST_F(LegItems, ADesignTapSendsLaterNailShapesThroughAllLostWithATwoSecondLock) {
    s->Nail_scroll_action(item(s, kNailStrip, 3));
    for (int k = 0; k < kToesPerLeg; ++k) s->nailSparkles[kLeft][k]->stopSystem();
    s->Nail_scroll_action(item(s, kNailStrip, 3));
    EXPECT_TRUE(s->nailSparkles[kLeft][2]->isActive()) << "the same shape again restarts the sparkles";

    s->Bracelet_scroll_action(item(s, kDesignStrip, 0));
    EXPECT_EQ(big_nil_work, 1) << "item 0 included";
    s->nailShapeUsed = 0;
    tapItem(s, kNailStrip, 5);
    EXPECT_EQ(s->nailShapeUsed, 0);
    ASSERT_NE(s->popupLayer.get(), nullptr);
    EXPECT_EQ(s->allLostLock, 1);
    const std::size_t opened = plays("window pop up open.mp3");
    advance(0.35f);
    tapOn(s->popupCloseButton.get());
    EXPECT_EQ(picture(s->toeNails[kLeft][0].get()), "S_shpes_4.png") << "closing applies nothing";

    // The lock ends 2 s after the tap that opened it.
    advance(2.0f - 0.35f - 2 * kFrame);
    s->Nail_scroll_action(item(s, kNailStrip, 6));
    EXPECT_EQ(s->allLostTag, 1007);
    EXPECT_EQ(plays("window pop up open.mp3"), opened) << "no second pop-up";
    step();
    s->Nail_scroll_action(item(s, kNailStrip, 6));
    ASSERT_NE(s->popupLayer.get(), nullptr);
    EXPECT_EQ(plays("window pop up open.mp3"), opened + 1);
}

TEST_F(LegItems, TheBackgroundPickNoItemCarriesFollowsItsGuards) {
    struct Case {
        int tag;
        int welcome;
        bool modal;
        bool changes;
    };
    const Case cases[] = {{1003, 1, false, true},  {1003, 1, false, false}, {1000, 1, false, false},
                          {1020, 1, false, false}, {1004, 0, false, false}, {1005, 1, true, false},
                          {1019, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        s->welcomeClosed = c.welcome;
        isMultiLanguagePopupOpen = c.modal;
        const std::string before = picture(s->legBackground.get());
        const std::size_t sparkles = plays("background change sparkle.mp3");
        vx::MenuItemImage* pick = vx::MenuItemImage::create("x.png", "x.png");
        pick->setTag(c.tag);
        s->Background_scroll_action(pick);
        EXPECT_EQ(plays("background change sparkle.mp3"), sparkles + (c.changes ? 1 : 0));
        if (c.changes) {
            EXPECT_EQ(picture(s->legBackground.get()),
                      "theme_ipad_bg_" + std::to_string(c.tag - 1000) + ".png");
            EXPECT_EQ(s->selectedItemTag, c.tag);
            EXPECT_TRUE(s->completionSparkles[0]->isActive());
        } else {
            EXPECT_EQ(picture(s->legBackground.get()), before);
        }
    }
    isMultiLanguagePopupOpen = false;
}

TEST_F(LegItems, TheHandBackFlagsAreTakenOneAFrame) {
    isPlayarea_finger_1 = 3;
    isPlayarea = true;
    isApplyToAll = true;
    step();
    EXPECT_FALSE(isPlayarea);
    EXPECT_TRUE(isApplyToAll) << "the single toe first";
    step();
    EXPECT_FALSE(isApplyToAll);
}

}  // namespace
