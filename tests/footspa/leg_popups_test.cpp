// Leg decoration's pop-ups: the common build (shade, box, answers, labels by
// language), the welcome's answer and what it arms, apply to both from each
// leg and its close, All Lost from the nail strip and from the design strip,
// reset and level, and answered pop-ups that leave no layer behind.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "front/OtherLevelScreen.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

// Runs each pop-up of leg decoration on a live scene and checks what the answer changes on screen,
// in the globals and in the host's call log. A test enters the legs with the welcome still open or
// already answered, opens a pop-up by a tap or by calling its builder, lets it grow in, then
// answers it. Globals such as big_nil_work, isApplyRenderTexture and LeftNail outlive a visit, so
// tests that depend on them set them first. File deletions are judged by the growth of the log,
// since it also holds earlier calls.
class LegPopups : public footspa_test::LegHarness {
  protected:
    // Dresses the leg on screen through the strips' actions.
    void dress(PlayArea* s, int slipper, int tattoo, int anklet, int design, int nail) {
        // The actions are called directly, so no strip has to be open and no tap has to land. For
        // the slipper, tattoo, anklet and design, item k is number k and 0 means none.
        s->Ring_scroll_action(item(s, kSlipperStrip, slipper));
        s->Tattoo_scroll_action(item(s, kTattooStrip, tattoo));
        s->Nailsuit_scroll_action(item(s, kAnkletStrip, anklet));
        // Nail shapes count from 1 while strip items count from 0, so shape 7 is item 6. The nail
        // goes on before the design, because a nail picked after a design tap would open All Lost
        // instead of changing the shape.
        s->Nail_scroll_action(item(s, kNailStrip, nail - 1));
        s->Bracelet_scroll_action(item(s, kDesignStrip, design));
    }
    // Counts the whole log so far. Take a reading before the action under test and compare the
    // difference, never the bare total.
    std::size_t deletes() const { return host.callsTo("deleteFile").size(); }
};

TEST_F(LegPopups, TheWelcomeIsBuiltOnAShadeWithLabelsSizedByLanguage) {
    struct Case {
        int language;
        float text, title;
        Vec2 textAt;
    };
    // Language 4 is the one row whose text sits lower, at y 330 instead of 350, and 13 uses by far
    // the largest fonts. The position, scale and opacity checks below hold for all four rows.
    const Case cases[] = {
        {13, 70, 80, {370, 350}}, {1, 30, 42, {370, 350}}, {2, 30, 42, {370, 350}}, {4, 28, 40, {370, 330}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Must be set before entering, because the welcome is built during set-up and takes its
        // font sizes from the language then.
        LanguageID = c.language;
        PlayArea* s = enterLegs();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->popupLayer->getLocalZOrder(), 10);
        EXPECT_EQ(s->popupText->getString(), "welcome Play");
        EXPECT_FLOAT_EQ(s->popupText->getFontSize(), c.text);
        EXPECT_EQ(s->popupText->getPosition(), c.textAt);
        EXPECT_EQ(s->welcomeTitle->getString(), "welcome");
        EXPECT_FLOAT_EQ(s->welcomeTitle->getFontSize(), c.title);
        EXPECT_EQ(s->welcomeTitle->getFontName(), "Arial Rounded MT Bold");
        // Derived from the box's own size, so the check still holds if the box picture is replaced
        // by one of another size.
        EXPECT_EQ(s->welcomeTitle->getDimensions(),
                  vx::Size(s->popupBox->getContentSize().width - 100, s->popupBox->getContentSize().height));
        EXPECT_EQ(s->popupShadeMenu->getOpacity(), 150);
        EXPECT_FLOAT_EQ(s->popupShade->getScaleY(), 1.5f);
        EXPECT_EQ(s->popupShade->getTag(), 0);
        EXPECT_EQ(s->popupYesMenu->getPosition(), Vec2(380, 360));
        EXPECT_FLOAT_EQ(s->popupYesButton->getScaleX(), 1);
        EXPECT_FLOAT_EQ(s->popupYesButton->getScaleY(), 0.8f);
    }
}

TEST_F(LegPopups, ClosingTheWelcomeArmsTheLegsAndOpensTheNailStripTwoSecondsLater) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    // The pop-up grows in over 0.3 s. Waiting 0.35 s lets the buttons reach their final place
    // before a tap is aimed at them.
    advance(0.35f);
    tapOn(s->popupShade.get());
    EXPECT_EQ(s->welcomeClosed, 0) << "the shade does nothing";
    vx::RefPtr<vx::MenuItemImage> yes = s->popupYesButton;  // the pop-up goes once answered
    tapOn(yes.get());
    EXPECT_EQ(s->welcomeClosed, 1);
    // The answer changes the button's tag from 5555. The repeated call below passes the same
    // button and must not play the tap sound again.
    EXPECT_EQ(yes->getTag(), 5555555);
    EXPECT_EQ(plays("window pop up close.mp3"), 1u);
    EXPECT_EQ(plays("tap button.mp3"), 1u);
    EXPECT_TRUE(s->toeHints[kLeft]->isVisible());
    EXPECT_TRUE(s->toeHints[kRight]->isVisible());
    // Calls the action itself, so the result doesn't depend on whether the answered menu still
    // takes taps.
    s->welcome_message_action(yes.get());
    EXPECT_EQ(plays("tap button.mp3"), 1u) << "a second tap does nothing";

    advance(0.2f);
    EXPECT_EQ(plays("TIME TO DECORATE THE NAILS .mp3"), 1u);
    // 0.2 s of the two seconds has already passed, so this stops one frame short of the mark. The
    // single step that follows crosses it, which pins the opening to that frame.
    advance(2.0f - 0.2f - kFrame);
    EXPECT_FALSE(s->strips[kNailStrip].view->isVisible());
    step();
    EXPECT_TRUE(s->strips[kNailStrip].view->isVisible());
    EXPECT_EQ(s->nailShapeOpen, 1);
    EXPECT_EQ(s->popupLayer.get(), nullptr) << "the welcome is gone";
}

// Runs the copy in both directions. The leg dressed first is the source, and Yes must swap the
// view to the other leg, so most picture checks look at the receiver.
TEST_F(LegPopups, ApplyBothYesFromEachLegLeavesTheReceivingLegOnScreenInTheSourcesLook) {
    for (Side source : {kLeft, kRight}) {
        SCOPED_TRACE(source);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        big_nil_work = 0;  // a global: the last visit's design tap would send the nail through All Lost
        // The legs start with the left one on screen, and tapping the left-leg button brings up
        // the right one.
        if (source == kRight) tapOn(s->leftLegButton.get());
        const Side receiver = source == kLeft ? kRight : kLeft;
        dress(s, 4, 6, 9, 3, 7);
        tapOn(s->applyBothButton.get());
        advance(0.35f);
        tapOn(s->popupYesButton.get());
        EXPECT_EQ(s->sideOnScreen(), receiver);
        EXPECT_EQ(s->applyBothButton->getTag(), 104);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        // The Count_ globals of the scene carry the source's choices across, so after Yes they
        // must equal the numbers given to dress: tattoo 6, anklet 9, design 3, nail 7.
        EXPECT_EQ(s->Count_Tattoo, 6);
        EXPECT_EQ(s->Count_Nail_Suit, 9);
        EXPECT_EQ(s->Count_Bracelet, 3);
        EXPECT_EQ(s->Count_Nail, 7);
        EXPECT_EQ(s->slipperNo(receiver), 4);
        EXPECT_EQ(count_slipper, 4);
        for (Side side : {kLeft, kRight}) {
            EXPECT_EQ(s->tattooNo(side), 6);
            EXPECT_EQ(s->ankletNo(side), 9);
            EXPECT_EQ(s->bigToeDesignNo(side), 3);
            EXPECT_EQ(s->nailShapeNo(side), 7);
        }
        // Both nail globals must follow the copy, as toe painting reads the shape from them and
        // not from the sprites.
        EXPECT_EQ(LeftNail, 7);
        EXPECT_EQ(RightNail, 7);
        EXPECT_EQ(picture(s->slipperBacks[receiver].get()), "slipper_back_main_4.png");
        EXPECT_EQ(picture(s->slipperFronts[receiver].get()), "slipper_frot_main_4.png");
        EXPECT_EQ(picture(s->tattoos[receiver].get()), "img_tattoo_main_6.png");
        EXPECT_EQ(picture(s->anklets[receiver].get()), "bracelet_main_9.png");
        EXPECT_EQ(picture(s->bigToeDesigns[receiver].get()), "S_lage_nail_main_3.png");
        // Toe index 2 is used because the design hides the big toe's own nail at index 0, as
        // checked further down.
        EXPECT_EQ(picture(s->toeNails[receiver][2].get()), "S_shpes_7.png");
        for (vx::Sprite* worn : {s->slipperFronts[receiver].get(), s->tattoos[receiver].get(),
                                 s->anklets[receiver].get(), s->bigToeDesigns[receiver].get()})
            EXPECT_TRUE(worn->isVisible());
        EXPECT_FALSE(s->toeNails[receiver][0]->isVisible()) << "under the design";
        EXPECT_FALSE(s->toeGlows[source][0]->isVisible());
    }
}

TEST_F(LegPopups, ApplyBothCloseOrShadeCopiesNothingAndReArmsTheButton) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // The anklet 5 and nail shape 3 are there to be copied by mistake: the right leg must still
    // show no anklet and shape 1 after the close.
    dress(s, 2, 0, 5, 0, 3);
    // Both flags are raised by hand so that the close can be seen to put them back to 0.
    manage_phser3 = 1;
    IsPlayArea1 = 1;
    tapOn(s->applyBothButton.get());
    advance(0.35f);
    tapOn(s->popupShade.get());
    EXPECT_EQ(s->applyBothButton->getTag(), 104) << "the shade re-arms the button";
    EXPECT_NE(s->popupLayer.get(), nullptr) << "and closes nothing";
    vx::RefPtr<vx::MenuItemImage> close = s->popupCloseButton;  // the pop-up goes once answered
    tapOn(close.get());
    EXPECT_EQ(close->getTag(), 222222);
    EXPECT_EQ(manage_phser3, 0);
    EXPECT_EQ(IsPlayArea1, 0);
    EXPECT_EQ(s->sideOnScreen(), kLeft);
    EXPECT_EQ(s->Count_Nail, 0);
    EXPECT_FALSE(s->anklets[kRight]->isVisible());
    EXPECT_EQ(s->rightNailShapeNo, 1);
    EXPECT_EQ(s->applyBothButton->getTag(), 104);
    // An answered layer is gone after the next frame. Without this step the check below could find
    // the old pop-up and pass without a new one.
    step();
    tapOn(s->applyBothButton.get());
    EXPECT_NE(s->popupLayer.get(), nullptr) << "the button opens the pop-up again";
}

TEST_F(LegPopups, AllLostYesForNailShape1007WipesTheLegOnScreenAndCloseChangesNothing) {
    struct Case {
        Side side;
        // Toes are numbered 1 to 5 on the left leg and 6 to 10 on the right, so this is the first
        // toe that the wipe should reach.
        int firstToe;
        bool yes;
    };
    for (const Case c : {Case{kLeft, 1, true}, Case{kRight, 6, true}, Case{kLeft, 1, false}}) {
        // Adds 100 to the trace when the answer is close, so the three runs show as 1, 6 and 101.
        SCOPED_TRACE(c.firstToe + (c.yes ? 0 : 100));
        big_nil_work = 0;
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        if (c.side == kRight) tapOn(s->leftLegButton.get());
        // Wearing a design is what makes the next nail tap ask first instead of changing the shape
        // at once.
        s->Bracelet_scroll_action(item(s, kDesignStrip, 2));
        ASSERT_TRUE(s->bigToeDesigns[c.side]->isVisible());
        // Stands in for a nail brought back from toe painting. The local reference keeps the
        // sprite alive after the wipe, so its missing parent can still be checked.
        vx::RefPtr<vx::Sprite> painted = vx::Sprite::create("S_shpes_1.png");
        s->legLayer(c.side)->addChild(painted.get(), 1);
        s->paintedToeNails[c.firstToe] = painted;  // toe firstToe + 1
        isApplyRenderTexture = true;
        const std::size_t before = deletes();
        tapItem(s, kNailStrip, 6);
        ASSERT_NE(s->popupYesButton.get(), nullptr);
        EXPECT_EQ(s->popupYesButton->getTag(), 121);
        // The pop-up remembers which item was tapped, so that Yes can apply it later: item 6 has
        // tag 1007 and gives shape 7.
        EXPECT_EQ(s->allLostTag, 1007);
        advance(0.35f);
        if (!c.yes) {
            tapOn(s->popupCloseButton.get());
            EXPECT_TRUE(s->bigToeDesigns[c.side]->isVisible());
            EXPECT_EQ(picture(s->toeNails[c.side][0].get()), "S_shpes_1.png");
            EXPECT_EQ(deletes(), before);
            EXPECT_EQ(painted->getParent(), s->legLayer(c.side));
            EXPECT_TRUE(isApplyRenderTexture);
            continue;
        }
        tapOn(s->popupYesButton.get());
        EXPECT_FALSE(isApplyRenderTexture);
        EXPECT_EQ(big_nil_work, 0);
        EXPECT_FALSE(s->bigToeDesigns[c.side]->isVisible());
        // Five toes with three pictures each make 15. A wipe that spread to the other leg would
        // give 30.
        EXPECT_EQ(deletes(), before + 15) << "three pictures of each of the leg's toes";
        // The log counts from 0, so the old total is the index of the first new call. Its file
        // name shows that the wipe starts at toe 1 for the left leg and at toe 6 for the right.
        const std::string firstDeleted = host.callsTo("deleteFile")[before].describe();
        EXPECT_TRUE(firstDeleted.ends_with("Image_Save_Hand_" + std::to_string(c.firstToe) + ".png\""))
            << firstDeleted;
        EXPECT_EQ(painted->getParent(), nullptr);
        EXPECT_EQ(s->paintedToeNails[c.firstToe].get(), nullptr);
        for (int k = 0; k < kToesPerLeg; ++k) {
            EXPECT_TRUE(s->toeNails[c.side][k]->isVisible());
            EXPECT_EQ(picture(s->toeNails[c.side][k].get()), "S_shpes_7.png");
            EXPECT_EQ(picture(s->toeGlows[c.side][k].get()), "S_glow_7.png");
        }
        for (int k = 0; k < 10; ++k) EXPECT_EQ(s->strips[kNailStrip].glows[k]->isVisible(), k == 6) << k;
        EXPECT_EQ(s->nailShapeNo(c.side), 7);
        EXPECT_EQ(c.side == kLeft ? LeftNail : RightNail, 7);
        // The leg out of view keeps shape 1, because All Lost concerns just the leg on screen.
        EXPECT_EQ(c.side == kLeft ? RightNail : LeftNail, 1);
        EXPECT_EQ(fingureNailShapeValue, 7);
    }
}

TEST_F(LegPopups, AllLostYesFromTheDesignStripPutsThatDesignOn) {
    // Design 3 puts a design on and item 0 takes one off. Both must go through the same question
    // and the same wipe.
    for (int design : {3, 0}) {
        SCOPED_TRACE(design);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        openTool(s, 2);
        // With nothing on the toe, taking the design off would change nothing visible, so design 5
        // goes on first.
        if (design == 0) s->Bracelet_scroll_action(item(s, kDesignStrip, 5));
        const int nailGlowsLit = s->strips[kNailStrip].glows[0]->isVisible();
        isApplyRenderTexture = true;
        // The direct call above may already have marked a design as used. Clearing both markers
        // after it makes the tap ask first and lets the later checks see Yes set them to 1.
        big_nil_work = 0;
        s->bigToeDesignUsed = 0;
        const std::size_t before = deletes();
        advance(1.6f);
        tapItem(s, kDesignStrip, design);
        EXPECT_EQ(s->bigToeDesignUsed, 0) << "asked first";
        advance(0.35f);
        tapOn(s->popupYesButton.get());
        EXPECT_EQ(deletes(), before + 15) << "the leg's toes are wiped, as the pop-up warns";
        EXPECT_EQ(s->bigToeDesignUsed, 1);
        EXPECT_EQ(big_nil_work, 1);
        EXPECT_EQ(s->leftBigToeDesignNo, design);
        EXPECT_EQ(s->bigToeDesigns[kLeft]->isVisible(), design != 0);
        if (design) {
            EXPECT_EQ(picture(s->bigToeDesigns[kLeft].get()), "S_lage_nail_main_3.png");
        }
        // The design covers the big toe, so its plain nail shows again just when item 0 is chosen.
        EXPECT_EQ(s->toeNails[kLeft][0]->isVisible(), design == 0);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(s->strips[kDesignStrip].glows[k]->isVisible(), k == design) << k;
        // The nails keep their shape and their glows.
        EXPECT_EQ(s->leftNailShapeNo, 1);
        EXPECT_EQ(picture(s->toeNails[kLeft][0].get()), "S_shpes_1.png");
        EXPECT_EQ(s->strips[kNailStrip].glows[0]->isVisible(), nailGlowsLit != 0);
        EXPECT_EQ(s->strips[kNailStrip].glows[2]->isVisible(), false);
    }
}

TEST_F(LegPopups, EveryAnsweredPopUpIsRemovedAndNoneIsLeftBehind) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // The count with no pop-up open. Each builder may add one child to it, and each answer must
    // bring it back.
    const std::size_t children = s->getChildrenCount();
    using Open = void (PlayArea::*)();
    // The welcome is not listed, because it has no close button to answer with.
    const Open builders[] = {&PlayArea::popup_message, &PlayArea::popup_messageRenderLost,
                             &PlayArea::popup_messageLost, &PlayArea::popup_message_Reset,
                             &PlayArea::popup_message_Level};
    // The second round would reveal anything the first left behind, such as a stale pointer or a
    // layer that blocks the next one.
    for (int round = 0; round < 2; ++round)
        for (Open open : builders) {
            (s->*open)();
            ASSERT_EQ(s->getChildrenCount(), children + 1);
            advance(0.35f);
            tapOn(s->popupCloseButton.get());
            step();
            EXPECT_EQ(s->getChildrenCount(), children);
            EXPECT_EQ(s->popupLayer.get(), nullptr);
            EXPECT_EQ(s->popupYesButton.get(), nullptr);
            EXPECT_EQ(s->popupText.get(), nullptr);
            // The level pop-up's close leaves this flag as it finds it, so it is cleared here to
            // start each builder from the same state.
            isMultiLanguagePopupOpen = false;
        }
    EXPECT_EQ(runningLayer<PlayArea>(), s);
}

TEST_F(LegPopups, ResetYesPutsBothLegsBackToTheirStartLook) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    dress(s, 4, 6, 9, 3, 7);
    s->popup_message_Reset();
    advance(0.35f);
    EXPECT_EQ(s->popupTitle->getString(), "Reset Title");
    const std::size_t before = deletes();
    tapOn(s->popupYesButton.get());
    // Ten toes with three pictures each make 30 deletions, and the two passes make 60. Merging the
    // passes would change this number.
    EXPECT_EQ(deletes(), before + 60) << "every toe's pictures, then each toe wiped";
    EXPECT_EQ(s->leftNailShapeNo, 1);
    EXPECT_EQ(s->leftBigToeDesignNo + s->leftSlipperNo + count_slipper, 0);
    for (Side side : {kLeft, kRight}) {
        for (vx::Sprite* piece :
             {s->anklets[side].get(), s->tattoos[side].get(), s->bigToeDesigns[side].get(),
              s->slipperBacks[side].get(), s->slipperFronts[side].get()})
            EXPECT_FALSE(piece->isVisible());
        for (int k = 0; k < kToesPerLeg; ++k) {
            EXPECT_TRUE(s->toeNails[side][k]->isVisible());
            EXPECT_EQ(picture(s->toeNails[side][k].get()), "S_shpes_1.png");
        }
    }
    // Item 0 is lit on all five strips: on the nail strip it is shape 1, on the others it means
    // nothing worn.
    for (Strip strip : {kDesignStrip, kAnkletStrip, kTattooStrip, kSlipperStrip, kNailStrip})
        for (std::size_t k = 0; k < s->strips[strip].glows.size(); ++k)
            EXPECT_EQ(s->strips[strip].glows[k]->isVisible(), k == 0) << strip << " " << k;
    // Shape 1 in each of the three globals adds up to 3.
    EXPECT_EQ(LeftNail + RightNail + fingureNailShapeValue, 3);
}

TEST_F(LegPopups, TheLevelPopUpLeavesForTheChooserOrClosesKeepingTheModalFlag) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    s->popup_message_Level();
    advance(0.35f);
    // Raised after the pop-up is built, so a true value afterwards shows that the close didn't
    // touch it.
    isMultiLanguagePopupOpen = true;
    tapOn(s->popupCloseButton.get());
    EXPECT_TRUE(isMultiLanguagePopupOpen) << "the level close leaves the flag";
    EXPECT_EQ(plays("0. other button.mp3"), 1u);
    isMultiLanguagePopupOpen = false;

    // A shape other than 1, so that leaving through Yes can be seen to reset the global.
    LeftNail = 5;
    s->popup_message_Level();
    advance(0.35f);
    tapOn(s->popupYesButton.get());
    EXPECT_EQ(LeftNail, 1);
    EXPECT_FALSE(s->isKeypadEnabled());
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    // The chooser may take some frames to become the running scene, so this polls for up to half a
    // second instead of checking at once.
    EXPECT_NE(waitFor<OtherLevelScreen>(0.5f), nullptr);
}

}  // namespace
