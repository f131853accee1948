// The gear and toe painting's pop-ups: one pop-up per double tap, close
// bringing the scene back and leaving nothing behind, leaving for the chooser
// with nothing under it, and the branches of the settings items the scene does
// not build (reset and its pop-up, previous, music, effects, share, the fan),
// each driven by an item carrying its tag.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "front/OtherLevelScreen.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;
using namespace toe;

// Says when it is destroyed.
class Tracked : public vx::Node {
  public:
    // The autorelease leaves the parent's reference as the one that counts after addChild, so the
    // node dies with the scene it was added to. The bool must outlive the node, because the
    // destructor writes through the pointer.
    static Tracked* create(bool* gone) {
        auto* node = new Tracked();
        node->_gone = gone;
        node->autorelease();
        return node;
    }
    ~Tracked() override { *_gone = true; }

  private:
    bool* _gone = nullptr;
};

// Toe 3 is painted over a leg scene, with ten toes on record, so a test can tell wiping one toe
// from wiping them all and a popped scene from a destroyed one.
class ToePopups : public footspa_test::ToeHarness {
  protected:
    void SetUp() override {
        ToeHarness::SetUp();
        // The legs come first: making them wipes the toes, so records written earlier would be
        // lost.
        enterLegs();
        // As a child of the leg scene, this node turns legsGone true when that scene is really
        // destroyed, which the size of the scene stack alone would not show.
        running()->addChild(Tracked::create(&legsGone));
        // Each toe gets one sticker, id 5000, and finger print 30001. A wiped toe then reads as an
        // empty record and a stored 0.
        for (int t = 1; t <= 10; ++t) {
            writeRecord(t,
                        vx::ValueMap{{"image5000", entry("clip_art_1.png", 5000, 300, 600, 0, 1, 4, false)}});
            vx::UserDefault::getInstance()->setIntegerForKey(("nailPaint" + std::to_string(t)).c_str(),
                                                             30001);
        }
        s = paint(3);
        ASSERT_NE(s, nullptr);
        advance(1.05f);
    }
    // Plain layers among the scene's children: the pop-ups.
    int popupLayers() const {
        int n = 0;
        // typeid matches the exact class, so children of classes derived from Layer are not
        // counted; a dynamic_cast would count them too.
        for (vx::Node* child : s->getChildren()) n += typeid(*child) == typeid(vx::Layer) ? 1 : 0;
        return n;
    }
    void openLeaving() {
        tapOn(s->settingsButton.get());
        advance(0.35f);  // grown in
    }
    // An item of the settings panel the scene does not build.
    static vx::MenuItemImage* panelItem(int tag) {
        // ActionOnSettingPanel picks its branch by the sender's tag, so an item with the right tag
        // is enough to run it. The picture is Setting_3.png whatever the tag, which the music and
        // effects test relies on.
        vx::MenuItemImage* item = vx::MenuItemImage::create("Setting_3.png", "Setting_3.png");
        item->setTag(tag);
        return item;
    }
    PlayArea1* s = nullptr;
    bool legsGone = false;
};

// Two different things stop the extra taps: the disabled menu while the pop-up grows, then the
// backdrop over the gear. The single opening sound shows that neither tap got through.
TEST_F(ToePopups, TheGearTappedTwiceOpensOnePopUp) {
    tapOn(s->settingsButton.get());
    // The menu goes off within the first tap; if it waited for the growing to end, a quick second
    // tap would open another layer.
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled());
    tapOn(s->settingsButton.get());
    advance(0.35f);
    tapOn(s->settingsButton.get());  // under the grown pop-up's backdrop now
    EXPECT_EQ(plays("window pop up open.mp3"), 1u);
    EXPECT_EQ(popupLayers(), 1);
    EXPECT_EQ(s->popupOpen, 1);
    EXPECT_EQ(s->popupYes->getTag(), 108);
    // The close tag tells the two pop-ups apart: 109 here and 102 for the reset, while yes is 108
    // in both.
    EXPECT_EQ(s->popupClose->getTag(), 109);
    EXPECT_FALSE(isMultiLanguagePopupOpen) << "the pop-ups leave the modal flag alone";
}

// Closing has two stages. The answer parks the layer, changes the tag and gives the gear back at
// once; the layer itself leaves the scene a frame later, since the item being handled belongs to
// it.
TEST_F(ToePopups, CloseBringsTheSceneBackAndRemovesThePopUp) {
    openLeaving();
    // This reference keeps the layer alive after the scene drops it, so its parent can still be
    // read below.
    vx::RefPtr<vx::Layer> popup = s->popupLayer;
    ASSERT_NE(popup, nullptr);
    const std::size_t closes = plays("window pop up close.mp3");
    s->popup_menuaction_Level(s->popupClose.get());  // as the tap's handler runs it
    EXPECT_EQ(popup->getPosition(), Vec2(564654592, 56456456)) << "parked at once";
    EXPECT_EQ(popup->getParent(), s) << "its answer is still running";
    // The tag is no longer the 109 that the close item was opened with.
    EXPECT_EQ(s->popupClose->getTag(), 55555555);
    EXPECT_EQ(plays("window pop up close.mp3"), closes + 1);
    EXPECT_EQ(s->popupOpen, 0);
    EXPECT_TRUE(s->settingsMenu->isTouchEnabled());
    step();
    EXPECT_EQ(popup->getParent(), nullptr) << "removed once its answer has run";
    EXPECT_EQ(popupLayers(), 0);
    EXPECT_EQ(s->popupLayer.get(), nullptr);
    EXPECT_EQ(runningLayer<PlayArea1>(), s);
    EXPECT_EQ(s->currentTool, kPure);

    openLeaving();
    EXPECT_EQ(popupLayers(), 1) << "the gear works again";
}

TEST_F(ToePopups, TenOpeningsLeaveNoLayerBehind) {
    for (int i = 0; i < 10; ++i) {
        openLeaving();
        ASSERT_NE(s->popupClose, nullptr);
        tapOn(s->popupClose.get());
        // The removal happens in this frame; without it the last layer would still be among the
        // children when they are counted.
        step();
    }
    EXPECT_EQ(popupLayers(), 0);
    EXPECT_EQ(plays("window pop up open.mp3"), 10u);
}

TEST_F(ToePopups, LeavingResetsTheLookAndLeavesTheChooserAlone) {
    // None of these six values is 1, so every 1 found after leaving must have been written by the
    // leaving.
    CurrentView = 3;
    fingureColorValue = 4;
    fingureNailShapeValue = 2;
    fingureNailGlowValue = 5;
    LeftNail = 6;
    RightNail = 7;
    openLeaving();
    tapOn(s->popupYes.get());
    EXPECT_EQ(CurrentView, 1);
    EXPECT_EQ(fingureColorValue, 1);
    EXPECT_EQ(fingureNailShapeValue, 1);
    EXPECT_EQ(fingureNailGlowValue, 1);
    EXPECT_EQ(LeftNail, 1);
    EXPECT_EQ(RightNail, 1);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled()) << "the gear stays off";
    EXPECT_TRUE(legsGone) << "the leg scene is gone with the leaving";
    // The painting sits on top of the legs, so a plain replacement of the top scene would leave
    // two on the stack. The size is checked before the chooser is awaited and again once it has
    // arrived.
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_NE(waitFor<OtherLevelScreen>(0.5f), nullptr);
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
}

TEST_F(ToePopups, PreviousRunsOnceAndLeavesOneLegScene) {
    vx::MenuItemImage* previous = panelItem(kPrevious);
    s->ActionOnSettingPanel(previous);
    // The same item is pressed again before a frame has run, so only state set by the first press
    // can stop it.
    s->ActionOnSettingPanel(previous);
    EXPECT_EQ(plays("Other button.mp3"), 1u) << "once";
    EXPECT_TRUE(record(3).empty()) << "the toe is wiped (and the new leg scene wipes them all)";
    EXPECT_EQ(storedInt("nailPaint3"), 0);
    EXPECT_FALSE(s->isKeypadEnabled());
    // The wait covers the change of scene; the running layer is looked up afterwards because the
    // old painting is no longer the one on show.
    advance(1.2f);
    EXPECT_NE(runningLayer<PlayArea>(), nullptr) << "a new leg scene";
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_TRUE(legsGone) << "the old leg scene is not kept under the new one";
}

TEST_F(ToePopups, ResetWipesOnlyThisToeAndStartsItAgainOverTheLegs) {
    // Raised beforehand so that the reset can be seen to clear it, which happens on opening the
    // pop-up and not on its yes.
    isApplyRenderTexture = true;
    s->ActionOnSettingPanel(panelItem(kReset));
    EXPECT_FALSE(isApplyRenderTexture);
    EXPECT_EQ(s->saveGuard, 1);
    ASSERT_NE(s->popupYes, nullptr);
    EXPECT_EQ(s->popupYes->getTag(), 108);
    EXPECT_EQ(s->popupClose->getTag(), 102);
    advance(0.35f);
    // Deletions made before this point belong to the set-up, so the loop below starts at this
    // index and judges just those caused by the yes.
    const std::size_t before = host.callsTo("deleteFile").size();
    tapOn(s->popupYes.get());
    EXPECT_TRUE(record(3).empty());
    for (int t : {1, 2, 4, 5, 6, 10}) EXPECT_FALSE(record(t).empty()) << t;
    EXPECT_EQ(storedInt("nailPaint3"), 0);
    EXPECT_EQ(storedInt("nailPaint2"), 30001);
    std::size_t mine = 0, others = 0;
    const auto calls = host.callsTo("deleteFile");
    for (std::size_t i = before; i < calls.size(); ++i) {
        const std::string d = calls[i].describe();
        // The three endings are toe 3's painting, photo and sticker pictures. The described call
        // ends in a quoted argument, hence the closing quote in each; a name such as Hand1.png
        // would land in others.
        const bool three =
            d.ends_with("_3.png\"") || d.ends_with("Hand3.png\"") || d.ends_with("Sticker3.png\"");
        (three ? mine : others) += 1;
    }
    EXPECT_EQ(mine, 3u);
    EXPECT_EQ(others, 0u);
    step();
    PlayArea1* fresh = runningLayer<PlayArea1>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, s);
    EXPECT_EQ(fresh->getChildByTag(5000), nullptr) << "nothing to restore";
    // Only the top scene is replaced. A size of 1 would mean the legs were lost, and 3 that the
    // new painting was pushed over the old one.
    ASSERT_EQ(director()->getSceneStack().size(), 2u) << "the legs stay underneath";
    EXPECT_FALSE(legsGone);
}

// The guard runs from the first press of reset and closing the pop-up does not end it, so the
// second press is tried at once, just before the end and just after it.
TEST_F(ToePopups, ASecondResetWithinTwoSecondsIsIgnoredAndItsCloseKeepsTheToe) {
    vx::MenuItemImage* reset = panelItem(kReset);
    s->ActionOnSettingPanel(reset);
    advance(0.35f);
    tapOn(s->popupClose.get());
    step();
    EXPECT_EQ(popupLayers(), 0);
    EXPECT_FALSE(record(3).empty());
    EXPECT_EQ(plays("tap button.mp3"), 1u);
    s->ActionOnSettingPanel(reset);
    EXPECT_EQ(popupLayers(), 0) << "inside the guard";
    // The wait is two seconds less the frames already spent on growing and closing, so it stops
    // just short of the end and the single step further down crosses it.
    step(framesFor(2.0f) - framesFor(0.35f) - 3);
    s->ActionOnSettingPanel(reset);
    EXPECT_EQ(popupLayers(), 0) << "a frame before the guard ends";
    step();
    s->ActionOnSettingPanel(reset);
    EXPECT_EQ(popupLayers(), 1) << "a frame after";
}

TEST_F(ToePopups, ShareWritesThePictureAndTheModalFlagEndsHalfASecondLater) {
    vx::MenuItemImage* share = panelItem(kShare);
    s->ActionOnSettingPanel(share);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(vx::FileUtils::getInstance()->isFileExist(writablePath() + "Image_Save.png"));
    EXPECT_TRUE(s->strips[kPureStrip].view->isVisible()) << "shown again as it was";
    // The spray strip was hidden before the picture was taken. Showing everything again, instead
    // of restoring each part's earlier state, would fail here.
    EXPECT_FALSE(s->strips[kSprayStrip].view->isVisible());
    EXPECT_TRUE(s->settingsButton->isVisible());
    EXPECT_TRUE(s->leftArrow->isVisible());
    // Calling the handler directly goes past the menu's touch state, so the modal flag is the one
    // thing left to refuse the gear.
    s->ActionOnSettingPanel(s->settingsButton.get());
    EXPECT_EQ(s->popupLayer.get(), nullptr) << "the gear waits for the flag";
    step(framesFor(0.5f) - 1);
    EXPECT_TRUE(isMultiLanguagePopupOpen) << "a frame before";
    // Two frames straddle the end of the half second, so the check does not depend on which of
    // them clears the flag.
    step(2);
    EXPECT_FALSE(isMultiLanguagePopupOpen) << "a frame after";
    tapOn(s->settingsButton.get());
    EXPECT_NE(s->popupLayer.get(), nullptr);
}

TEST_F(ToePopups, MusicAndEffectsToggleTheirSwitchVolumeAndPicture) {
    vx::AudioEngine& audio = vx::AudioEngine::getInstance();
    struct Toggle {
        int tag;
        int* flag;
        const char* off;
        const char* on;
    };
    // The first press must give 0 and the second 1, so both switches have to be on when the test
    // starts.
    for (Toggle t : {Toggle{kMusic, &music, "Setting_sound-off.png", "Setting_3.png"},
                     Toggle{kEffects, &effects, "Setting_vocal-off.png", "Setting_4.png"}}) {
        SCOPED_TRACE(t.tag);
        vx::MenuItemImage* item = panelItem(t.tag);
        s->ActionOnSettingPanel(item);
        EXPECT_EQ(*t.flag, 0);
        EXPECT_EQ(normalPicture(item), t.off);
        EXPECT_FLOAT_EQ(t.tag == kMusic ? audio.getBackgroundMusicVolume() : audio.getEffectsVolume(), 0);
        s->ActionOnSettingPanel(item);
        EXPECT_EQ(*t.flag, 1);
        // The effects item was made with Setting_3.png yet must end with Setting_4.png, so the
        // picture comes from the tag's branch and not from what the item showed before.
        EXPECT_EQ(normalPicture(item), t.on);
        EXPECT_FLOAT_EQ(t.tag == kMusic ? audio.getBackgroundMusicVolume() : audio.getEffectsVolume(), 1);
    }
}

TEST_F(ToePopups, TheFanMovesOnlyTheItemsThatExist) {
    // The empty slots in panelItems must be skipped, while the panel still counts as open and the
    // gear still rests for 0.8 seconds.
    s->ActionOnSettingPanel(panelItem(kFan));  // none built: nothing to move
    EXPECT_EQ(s->panelOpen, 1);
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled());
    step(framesFor(0.8f) - 1);
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled()) << "a frame before";
    step(2);
    EXPECT_TRUE(s->settingsMenu->isTouchEnabled()) << "a frame after";

    vx::MenuItemImage* second = panelItem(kMusic);
    // The item needs a parent to be placed in as well as a slot: index 1 is the second item, which
    // is why it fans out by two steps.
    s->settingsMenu->addChild(second);
    s->panelItems[1] = second;
    // panelOpen is still 1 from the press with no items, so this press closes the panel and the
    // next one opens it.
    s->ActionOnSettingPanel(panelItem(kFan));  // closes
    EXPECT_EQ(s->panelOpen, 0);
    advance(1.05f);
    EXPECT_EQ(second->getPosition(), Vec2(45, 700));
    // A folded item is switched off as well as moved, so it cannot be pressed where it rests.
    EXPECT_FALSE(second->isEnabled());
    s->ActionOnSettingPanel(panelItem(kFan));  // opens: item 2 two steps right of the gear
    advance(1.05f);
    const Vec2 gear = s->settingsButton->getPosition();
    // One step is the item's width plus a gap of 15. An item 60 wide would stand 2 * 75 = 150 to
    // the right of the gear.
    EXPECT_NEAR(second->getPositionX(), gear.x + 2 * (second->getContentSize().width + 15), 0.01f);
    EXPECT_FLOAT_EQ(second->getPositionY(), gear.y);
}

// The flag is tried against an open pop-up's answer first, then against the gear with no pop-up
// open.
TEST_F(ToePopups, TheModalFlagHoldsTheGearAndTheAnswers) {
    openLeaving();
    isMultiLanguagePopupOpen = true;
    tapOn(s->popupClose.get());
    EXPECT_EQ(s->popupOpen, 1) << "the close answer waits for the flag";
    isMultiLanguagePopupOpen = false;
    tapOn(s->popupClose.get());
    EXPECT_EQ(s->popupOpen, 0);
    isMultiLanguagePopupOpen = true;
    // The closed pop-up is dropped in this frame; without it popupLayer would still hold the old
    // layer and the last check would say nothing about the gear.
    step();
    tapOn(s->settingsButton.get());
    EXPECT_EQ(s->popupLayer.get(), nullptr);
}

}  // namespace
