// Injury care's tool tray: the tools on their pages, the soap's pulse, the
// arrows' page order, pictures and opacities, the slide that blocks taps, the
// foam the right arrow wipes, the mask texture cleared on a real page change
// and the drying step that ends off the first page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "footspa/InjuryView.h"
#include "tests/footspa/FootSpaHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

// Taps the two arrows of the tool tray and checks what a page change does to the rest of the
// injury view. A tap sets the page at once and then slides the tray layer for half a second,
// during which further taps are ignored. A test that needs another tap to count therefore waits
// for the slide to end, mostly through press. The tests set foam, mask and towel opacities
// directly on the view, to see which arrow and which kind of tap resets them.
class Tray : public footspa_test::FootSpaHarness {
  protected:
    void SetUp() override {
        FootSpaHarness::SetUp();
        view = enterInjuryCare();
    }
    // Gives an empty path when the item's normal image is not a sprite or has no texture, so the
    // comparison fails with a message and does not crash.
    static std::string pictureOf(vx::MenuItemImage* item) {
        auto* sprite = dynamic_cast<vx::Sprite*>(item->getNormalImage());
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    // Taps an arrow where it shows and lets the slide finish.
    void press(vx::MenuItemImage* arrow) {
        tapOn(arrow);
        // A little more than the 0.5 s slide, so the tray is at rest and the next tap will be
        // accepted.
        advance(0.55f);
    }
    // Any running action on the tray layer counts as sliding.
    bool sliding() const { return view->trayLayer->getNumberOfRunningActions() > 0; }
    // Reads the alpha of one point of the mask texture: 255 after the tests fill it with opaque
    // red, 0 once it has been cleared. A failed read also gives 0, but the check inside reports it
    // as a failure.
    uint8_t maskAlpha() const {
        std::vector<uint8_t> px;
        EXPECT_TRUE(view->maskTexture->readPixels(384, 600, 1, 1, px));
        return px.empty() ? 0 : px[3];
    }

    InjuryView* view = nullptr;
};

TEST_F(Tray, SeventeenToolsStandOnTheirPagesInTableOrder) {
    vx::Layer* tray = view->trayLayer.get();
    // Fatal on purpose: the loop below relies on the tray holding exactly the tools of the table.
    ASSERT_EQ(tray->getChildrenCount(), static_cast<std::size_t>(kTrayTools));
    uint64_t lastArrival = 0;  // of the tools left at the tray's z
    for (int k = 0; k < kTrayTools; ++k) {
        const TrayPlace& t = kTray[k];
        SCOPED_TRACE(t.picture);
        vx::Sprite* tool = view->trayTool(k);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->getParent(), tray);
        // Order of arrival is compared only among tools that share the common z-order. Tools with
        // a z-order of their own are left out of the comparison.
        if (t.z == kTrayZ) {
            EXPECT_GT(tool->getOrderOfArrival(), lastArrival) << "joined in table order";
            lastArrival = tool->getOrderOfArrival();
        }
        EXPECT_EQ(tool->getTexture()->getPath(), t.picture);
        // Pages lie side by side, 768 apart, and the table's x counts from the left edge of its
        // own page. A tool at x 100 on page 2 would stand at 1636 in the tray.
        EXPECT_EQ(tool->getPosition(),
                  Vec2(768.0f * static_cast<float>(t.page) + t.position.x, t.position.y));
        EXPECT_EQ(tool->getLocalZOrder(), t.z);
    }
    EXPECT_EQ(view->imgTowel->getOpacity(), 150) << "not usable yet";
    EXPECT_FALSE(view->imgShowerCopy->isVisible()) << "only a touch area";
    EXPECT_EQ(view->imgSoapBoxFront->getLocalZOrder(), 32);
    EXPECT_EQ(view->imgBandage2->getLocalZOrder(), 32);

    // The soap pulses between 0.85 and 1 every 1.4 s.
    for (vx::Sprite* soap : {view->imgSoapBoxBack.get(), view->imgSoapBoxFront.get(), view->imgSoap.get()}) {
        EXPECT_EQ(soap->getNumberOfRunningActions(), 1u);
    }
    // Half of the 1.4 s pulse, where the soap is smallest; the second half brings it back to full
    // size.
    advance(0.7f);
    EXPECT_NEAR(view->imgSoap->getScale(), 0.85f, 0.01f);
    advance(0.7f);
    EXPECT_NEAR(view->imgSoap->getScale(), 1.0f, 0.01f);

    EXPECT_EQ(view->leftArrowItem->getTag(), 100);
    EXPECT_EQ(view->rightArrowItem->getTag(), 101);
    EXPECT_EQ(view->leftArrowItem->getParent()->getPosition(), Vec2(33, 76));
    EXPECT_EQ(view->rightArrowItem->getParent()->getPosition(), Vec2(738, 76));
}

TEST_F(Tray, TheArrowsStepThroughPagesZeroTwoThreeAndBack) {
    // One tap and the state expected after its slide. The rows run in sequence on one view, each
    // starting from what the row before it left.
    struct Step {
        bool right;  // which arrow is tapped
        int page;
        const char* left;
        int leftOpacity;
        const char* rightPicture;
        int rightOpacity;
    };
    const char* L = "InjuryView_Left_Arrow.png";
    const char* LS = "InjuryView_Left_Arrow_Selected.png";
    const char* R = "InjuryView_Right_Arrow.png";
    const char* RS = "InjuryView_Right_Arrow_Selected.png";
    // A pressed arrow keeps its selected picture until the tray reaches the
    // last page that way; a dimmed arrow changes nothing.
    const Step steps[] = {
        {false, 0, L, 150, R, 255},                              // dimmed on page 0
        {true, 2, L, 255, RS, 255},                              // page 1 is skipped
        {true, 3, L, 255, R, 150},   {true, 3, L, 255, R, 150},  // dimmed on page 3
        {false, 2, LS, 255, R, 255}, {false, 0, L, 150, R, 255}, {true, 2, L, 255, RS, 255},
        {false, 0, L, 150, RS, 255},  // right keeps its look: it never reached page 3
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        press(s.right ? view->rightArrowItem : view->leftArrowItem);
        // Both page fields must agree once the slide is over.
        EXPECT_EQ(view->trayPage, s.page);
        EXPECT_EQ(view->lastTrayPage, s.page);
        // The layer moves left by a page width for each page number, so page 2 rests at -1536 and
        // page 3 at -2304. Going from 0 to 2 passes page 1 without stopping there.
        EXPECT_EQ(view->trayLayer->getPosition(), Vec2(-768.0f * static_cast<float>(s.page), 0));
        EXPECT_EQ(pictureOf(view->leftArrowItem), s.left);
        EXPECT_EQ(view->leftArrowItem->getOpacity(), s.leftOpacity);
        EXPECT_EQ(pictureOf(view->rightArrowItem), s.rightPicture);
        EXPECT_EQ(view->rightArrowItem->getOpacity(), s.rightOpacity);
    }
}

TEST_F(Tray, AnAcceptedTapClicksAndSquashesADimmedOneOnlySlides) {
    tapOn(view->leftArrowItem);
    EXPECT_EQ(clicks(), 0u) << "dimmed";
    EXPECT_TRUE(sliding()) << "a slide to the same page all the same";
    // Even the slide to the same page blocks taps, so it has to finish before the right arrow is
    // tried.
    advance(0.55f);
    tapOn(view->rightArrowItem);
    EXPECT_EQ(clicks(), 1u);
    // The squash is an action and shows only after a frame has passed.
    step();
    EXPECT_LT(view->rightArrowItem->getScale(), 1.0f) << "the squash";
    EXPECT_EQ(view->imgIndicationHand->getScale(), 0.0f) << "the hint goes for good";
}

TEST_F(Tray, TapsDuringASlideAreIgnored) {
    tapOn(view->rightArrowItem);
    // The page number changes with the tap itself, before the tray has moved there.
    ASSERT_EQ(view->trayPage, 2);
    // Stops two frames short of the 0.5 s slide, so the next tap falls just before its end.
    advance(0.5f - 2 * kFrame);
    ASSERT_TRUE(sliding());
    tapOn(view->rightArrowItem);
    EXPECT_EQ(view->trayPage, 2) << "still sliding";
    // An ignored tap makes no click either.
    EXPECT_EQ(clicks(), 1u);
    step();
    ASSERT_FALSE(sliding());
    tapOn(view->rightArrowItem);
    EXPECT_EQ(view->trayPage, 3);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(Tray, OnlyTheRightArrowWipesTheFoamAndStopsTheSoapWhereItIs) {
    // Foam sprites are counted from 1, so the loop includes kFoam itself. They are made visible by
    // hand to show which arrow hides them.
    for (int k = 1; k <= kFoam; ++k) view->imgFoam[k]->setOpacity(255);
    press(view->leftArrowItem);  // dimmed on page 0
    EXPECT_EQ(view->imgFoam[1]->getOpacity(), 255);
    tapOn(view->rightArrowItem);
    for (int k = 1; k <= kFoam; ++k) EXPECT_EQ(view->imgFoam[k]->getOpacity(), 0) << k;

    // Mid-pulse at the tap; it stays that size.
    const float kept = view->imgSoap->getScale();
    EXPECT_LT(kept, 1.0f);
    EXPECT_GT(kept, 0.85f);
    for (vx::Sprite* soap : {view->imgSoapBoxBack.get(), view->imgSoapBoxFront.get(), view->imgSoap.get()})
        EXPECT_EQ(soap->getNumberOfRunningActions(), 0u);
    advance(1.0f);
    // Compared exactly, because with its action stopped nothing may change the scale any more.
    EXPECT_EQ(view->imgSoap->getScale(), kept);
}

TEST_F(Tray, TheLeftArrowLeavesTheFoamAlone) {
    // The left arrow is dimmed on page 0, so the tray has to go to page 2 first. The right arrow
    // wipes the foam on the way, which is why the foam is filled only afterwards.
    press(view->rightArrowItem);
    for (int k = 1; k <= kFoam; ++k) view->imgFoam[k]->setOpacity(255);
    press(view->leftArrowItem);
    for (int k = 1; k <= kFoam; ++k) EXPECT_EQ(view->imgFoam[k]->getOpacity(), 255) << k;
}

TEST_F(Tray, TheMaskTextureIsClearedOnlyWhenThePageReallyChanges) {
    // Fills the texture with opaque red, so that an alpha of 255 means it was left alone.
    view->maskTexture->clear(1, 0, 0, 1);
    press(view->leftArrowItem);  // dimmed: the same page
    EXPECT_EQ(maskAlpha(), 255);
    press(view->rightArrowItem);
    EXPECT_EQ(maskAlpha(), 0);
    // Goes on from page 2 to page 3, which clears the texture once more; it is filled again
    // afterwards to test the dimmed tap.
    press(view->rightArrowItem);
    view->maskTexture->clear(1, 0, 0, 1);
    press(view->rightArrowItem);  // dimmed on page 3
    EXPECT_EQ(maskAlpha(), 255);
    press(view->leftArrowItem);
    EXPECT_EQ(maskAlpha(), 0);
}

TEST_F(Tray, AMaskOnTheLegsRefusesBothArrowsButStillEndsTheDrying) {
    view->setDropAnimation();
    // Gives the drops time to appear, so that their vanishing below can be seen.
    advance(0.6f);
    ASSERT_TRUE(view->imgDrop[1]->isVisible());
    for (vx::Sprite* mask : {view->imgPinkMask.get(), view->imgGreenMask.get()}) {
        SCOPED_TRACE(mask == view->imgPinkMask.get() ? "pink" : "green");
        // An opacity of 1 is already enough to count as a mask on the legs and refuse the arrow.
        mask->setOpacity(1);
        // Puts the towel in its usable look, so that the 150 expected below proves the tap reset
        // it.
        view->imgTowel->setOpacity(255);
        tapOn(view->rightArrowItem);
        EXPECT_EQ(view->trayPage, 0);
        EXPECT_EQ(clicks(), 0u);
        // As with a dimmed arrow, a refused tap still starts a slide to the same page.
        EXPECT_TRUE(sliding());
        EXPECT_EQ(view->imgTowel->getOpacity(), 150);
        for (int k = 1; k <= kDrops; ++k) {
            EXPECT_FALSE(view->imgDrop[k]->isVisible());
            EXPECT_EQ(view->imgDrop[k]->getOpacity(), 0);
            EXPECT_EQ(view->imgDrop[k]->getNumberOfRunningActions(), 0u);
        }
        // Waits out that slide and then takes the mask off, so the second round starts with a tray
        // that accepts taps and with only the green mask on.
        advance(0.55f);
        mask->setOpacity(0);
    }
}

TEST_F(Tray, OffThePageOfTheTowelTheDropsAreGoneUntilTheyStartAgain) {
    view->setDropAnimation();
    advance(0.6f);
    press(view->rightArrowItem);
    for (int k = 1; k <= kDrops; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(view->imgDrop[k]->isVisible());
        EXPECT_EQ(view->imgDrop[k]->getOpacity(), 0);
        EXPECT_EQ(view->imgDrop[k]->getScale(), 0.0f) << "every frame off page 0";
    }
    // Raised by hand while page 2 shows. One frame later it must be dimmed again, so the towel is
    // reset on each frame off page 0 and not only at the tap.
    view->imgTowel->setOpacity(255);
    step();
    EXPECT_EQ(view->imgTowel->getOpacity(), 150);

    press(view->leftArrowItem);
    // A full second on page 0, longer than the 0.6 s given to the drops above, and still none may
    // show: returning does not start them again.
    advance(1.0f);
    EXPECT_FALSE(view->imgDrop[1]->isVisible()) << "back on page 0 they stay gone";
    EXPECT_EQ(view->imgTowel->getOpacity(), 150);

    // A drop start still pending when the tray pages is dropped.
    view->scheduleOnce([this](float) { view->setDropAnimation(); }, 0, InjuryView::kDropAnimationKey);
    // The pending start was set with no delay under the view's own key. The tap has to cancel it
    // by that key, or the drops would start while the tray is leaving the towel's page.
    tapOn(view->rightArrowItem);
    EXPECT_FALSE(view->isScheduled(InjuryView::kDropAnimationKey));
}

}  // namespace
