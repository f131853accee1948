// Injury care's settings panel: where its layouts put the buttons, home at
// once, next once under a round fade, previous on the first page, and the
// branches of the option row that no built panel reaches.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "footspa/InjuryView.h"
#include "footspa/PlayArea.h"
#include "footspa/SettingPanel.h"
#include "tests/footspa/FootSpaHarness.h"

namespace {

using vx::Vec2;

// Two ways to get a panel: panel() builds one in the panel's own scene, so a test can ask for
// whatever layout it needs, while the behaviour tests enter injury care and use the panel its view
// holds.
class Panel : public footspa_test::FootSpaHarness {
  protected:
    // The packaged placeholder table with the settings button `width` wide.
    static void gearWidth(int width) {
        std::ifstream in(std::string(VX_SOURCE_ASSETS) + "/placeholder-sizes.tsv");
        std::stringstream text;
        text << in.rdbuf() << "Setting_2.png\t" << width << "\t100\tdisc\n";
        // Cached textures go before the new table comes in. Otherwise a gear picture loaded for an
        // earlier case could keep its old width, and the loop over widths would measure the wrong
        // one.
        vx::TextureCache::getInstance()->removeAllTextures();
        vx::TextureCache::getInstance()->setPlaceholderTable(text.str());
    }
    // A panel of its own scene, built as asked.
    SettingPanel* panel(bool hasBack, bool hasNext, int layout) {
        // Each call enters a fresh scene, so a case in a loop never sees buttons left by the
        // layout before it. The caller sets PageNO and the gear's width first, because the panel
        // is built here.
        enter(SettingPanel::scene());
        auto* p = runningLayer<SettingPanel>();
        p->setSettingPanel(hasBack, hasNext, layout);
        return p;
    }
    // An item of no panel's making, carrying a tag.
    static vx::RefPtr<vx::MenuItemImage> tagged(int tag) {
        // The returned RefPtr owns the item, so it stays alive for the whole call it is passed to,
        // even as a temporary.
        vx::RefPtr<vx::MenuItemImage> item(vx::MenuItemImage::create("Setting_3.png", "Setting_3.png"));
        item->setTag(tag);
        return item;
    }
    std::size_t roundFades() const { return dynamic_cast<TransitionRoundFade*>(running()) ? 1 : 0; }
};

// The gear stays at x 170 while a wider one pulls both buttons left, always 560 apart. For width
// 100, back is 170 - 100 + 190 = 260 and next is 170 - 100 + 750 = 820.
TEST_F(Panel, LayoutOnePlacesBackAndNextFromTheGearsOwnWidth) {
    struct Case {
        int gearWidth;
        float back, next;  // x; y is the gear's
    };
    // gx = 50 + I5_Height = 170: back at gx - gw + 190, next at gx - gw + 750.
    for (const Case& c : {Case{190, 170, 730}, Case{100, 260, 820}, Case{240, 120, 680}}) {
        SCOPED_TRACE(c.gearWidth);
        gearWidth(c.gearWidth);
        SettingPanel* p = panel(true, true, 1);
        EXPECT_EQ(p->settingsButton()->getPosition(), Vec2(170, 974));
        EXPECT_EQ(p->previousButton()->getPosition(), Vec2(c.back, 974));
        EXPECT_EQ(p->nextButton()->getPosition(), Vec2(c.next, 974));
    }
}

// Layout 0 runs rightwards with gaps of 10: back at 170 + 100 + 10 = 280, next at 280 + 70 + 10 =
// 360, or at 280 when there is no back. Layout 2 mirrors this from 718. Layout 3 with both buttons
// uses layout 1's sums from 718, and a lone button in layout 1 or 3 goes 110 below the gear, at y
// 864.
TEST_F(Panel, EveryLayoutPlacesItsButtonsFromTheSettingsButton) {
    gearWidth(100);
    PageNO = 3;  // both buttons shown, so the back button's width counts
    struct Case {
        int layout;
        bool hasBack, hasNext;
        Vec2 settings, back, next;  // (-1, -1): not built
    };
    // A button that was not built must differ from one built but never placed. Layouts 4 and -1
    // leave both buttons at (0, 0), so zero cannot serve as the marker.
    const Vec2 none(-1, -1);
    // The back and next pictures are 70 wide; the gear 100.
    const Case cases[] = {
        {0, true, true, {170, 974}, {280, 974}, {360, 974}},  {0, true, false, {170, 974}, {280, 974}, none},
        {0, false, true, {170, 974}, none, {280, 974}},       {1, false, true, {170, 974}, none, {170, 864}},
        {2, true, true, {718, 974}, {608, 974}, {528, 974}},  {2, false, true, {718, 974}, none, {608, 974}},
        {3, true, true, {718, 974}, {808, 974}, {1368, 974}}, {3, true, false, {718, 974}, {718, 864}, none},
        {4, true, true, {718, 974}, {0, 0}, {0, 0}},          {-1, true, true, {718, 974}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "layout " << c.layout << " back " << c.hasBack << " next " << c.hasNext);
        SettingPanel* p = panel(c.hasBack, c.hasNext, c.layout);
        EXPECT_EQ(p->settingsButton()->getPosition(), c.settings);
        auto where = [&none](vx::Node* button) { return button ? button->getPosition() : none; };
        EXPECT_EQ(where(p->previousButton()), c.back);
        EXPECT_EQ(where(p->nextButton()), c.next);
        // The gear plus one for each button asked for, the flags counting as 0 or 1. A button not
        // asked for has to be absent from the menu, not just hidden.
        EXPECT_EQ(p->menu()->getChildrenCount(), 1u + c.hasBack + c.hasNext);
    }
}

TEST_F(Panel, ThePageHidesPreviousOnPageOneAndNextOnPageTwo) {
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        // The page is set before the panel is built. Hiding is done by scale alone, so both
        // buttons still exist on pages 1 and 2, and page 3 shows both.
        PageNO = page;
        SettingPanel* p = panel(true, true, 1);
        EXPECT_EQ(p->previousButton()->getScale(), page == 1 ? 0.0f : 1.0f);
        EXPECT_EQ(p->nextButton()->getScale(), page == 2 ? 0.0f : 1.0f);
    }
}

TEST_F(Panel, InInjuryCareTheButtonsShowInsideTheWindow) {
    InjuryView* view = enterInjuryCare();
    SettingPanel* p = view->settingPanel.get();
    for (vx::Node* button :
         {static_cast<vx::Node*>(p->settingsButton()), static_cast<vx::Node*>(p->nextButton())}) {
        const Vec2 shown = seen(button);
        EXPECT_GT(shown.x, 0);
        EXPECT_LT(shown.x, 768);
        EXPECT_GT(shown.y, 800) << "along the top";
        EXPECT_LT(shown.y, 1024);
    }
    // The next button lies wholly inside the right edge.
    const vx::Rect box = p->nextButton()->getBoundingBox();
    // The checks above look at one point of each button, which could pass with part of the picture
    // cut off, so the right edge itself is converted to the window and compared.
    EXPECT_LE(p->convertToWorldSpace(Vec2(box.getMaxX(), box.getMidY())).x, 768);
}

TEST_F(Panel, HomeStopsTheEffectsAndShowsTheHubAtOnce) {
    InjuryView* view = enterInjuryCare();
    // Going home replaces the scene that holds the panel. This reference keeps the panel alive for
    // the keypad check at the end.
    vx::RefPtr<SettingPanel> panel(view->settingPanel.get());
    // A looping effect does not run out by itself, so its silence after the tap shows that home
    // stopped it.
    const unsigned loop = audio().playEffect("shower.mp3", true);
    tapOn(panel->settingsButton());
    EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr) << "in the frame of the tap: no transition";
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FALSE(panel->isKeypadEnabled());
}

TEST_F(Panel, NextTwiceGivesOneRoundFadeIntoLegDecoration) {
    InjuryView* view = enterInjuryCare();
    SettingPanel* p = view->settingPanel.get();
    vx::LogCapture log;
    tapOn(p->nextButton());
    // A second press in the same frame, before the fade takes input away.
    p->ActionOnSettingPanel(p->nextButton());
    // One log line and one click for two presses: the first sets the pressed flag, and the second
    // does nothing.
    EXPECT_EQ(log.count("NEXT"), 1u);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(RunningLevel, 2);
    EXPECT_TRUE(p->isNextPressed());
    EXPECT_FALSE(p->settingsButton()->isEnabled());
    EXPECT_FALSE(view->isScheduled("touchOn")) << "the scene's timers stop";
    // The new scene becomes the running one only in the next frame, so the fade cannot be looked
    // for before this step.
    step();
    auto* fade = dynamic_cast<TransitionRoundFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    tapOn(p->nextButton());
    EXPECT_EQ(clicks(), 1u);
    auto* legs = waitFor<PlayArea>(1.1f);
    ASSERT_NE(legs, nullptr);
    // Called directly because leg decoration opens with its welcome pop-up, whose shade would take
    // a tap on the gear.
    legs->ActionOnSettingPanel(legs->settingsButton.get());
    step();
    EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr) << "leg decoration's home";
}

TEST_F(Panel, PreviousOnPageOneStaysAndIgnoresLaterPresses) {
    InjuryView* view = enterInjuryCare();
    SettingPanel* p = view->settingPanel.get();
    // Called directly, since on page 1 the button has scale 0 and a tap at its place reaches the
    // gear instead. Page 1 is the lowest, so the press sets the flag but changes neither page nor
    // scene.
    p->ActionOnSettingPanel(p->previousButton());
    EXPECT_EQ(PageNO, 1);
    EXPECT_TRUE(p->isPreviousPressed());
    EXPECT_TRUE(view->isScheduled("touchOn")) << "the scene goes on";
    // From page 3 a press that was acted on would give 2, so an unchanged 3 shows that the flag
    // set by the first press blocks the second.
    PageNO = 3;
    p->ActionOnSettingPanel(p->previousButton());
    EXPECT_EQ(PageNO, 3) << "later presses are ignored";
    step();
    EXPECT_EQ(runningLayer<InjuryView>(), view);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(Panel, WhereTheHiddenPreviousStandsTheGearAnswers) {
    // With the gear 190 wide, layout 1 puts previous on the gear itself.
    InjuryView* view = enterInjuryCare();
    vx::RefPtr<SettingPanel> p(view->settingPanel.get());
    // 170 - 190 + 190 = 170, the gear's own x.
    EXPECT_EQ(p->previousButton()->getPosition(), p->settingsButton()->getPosition());
    tapOn(p->previousButton());
    EXPECT_FALSE(p->isPreviousPressed());
    EXPECT_EQ(PageNO, 1);
    EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr) << "home";
}

TEST_F(Panel, PreviousFromPageThreeAndTwoLeadsToLegDecorationOrInjuryCare) {
    struct Case {
        int page;
        int level;
        bool injuryCare;
    };
    // Previous takes one off the page, and the new page picks the scene: 3 becomes 2 and opens leg
    // decoration, 2 becomes 1 and opens injury care anew. The waits of 1.6 s outlast the 1.5 s
    // fade.
    for (const Case& c : {Case{3, 2, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.page);
        PageNO = c.page;
        InjuryView* view = enterInjuryCare();
        SettingPanel* p = view->settingPanel.get();
        p->ActionOnSettingPanel(p->previousButton());
        EXPECT_EQ(PageNO, c.page - 1);
        EXPECT_EQ(RunningLevel, c.level);
        step();
        auto* fade = dynamic_cast<TransitionRoundFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
        if (c.injuryCare)
            EXPECT_NE(waitFor<InjuryView>(1.6f), nullptr);
        else
            EXPECT_NE(waitFor<PlayArea>(1.6f), nullptr);
    }
}

TEST_F(Panel, TheOptionBranchesSkipTheMissingItemsAndDoTheRest) {
    InjuryView* view = enterInjuryCare();
    SettingPanel* p = view->settingPanel.get();
    auto press = [p](int tag) { p->ActionOnSettingPanel(tagged(tag).get()); };

    // Open and close: the row that is not there stays unbuilt; the gear waits.
    press(SettingPanel::kOpenCloseTag);
    EXPECT_EQ(p->openState(), 1);
    EXPECT_FALSE(p->settingsButton()->isEnabled());
    EXPECT_TRUE(p->isScheduled("EnabledPanel"));
    // Checked one frame short of 2 s and again two frames later, which brackets the wait without
    // depending on the exact frame in which the timer fires.
    advance(2.0f - kFrame);
    EXPECT_FALSE(p->settingsButton()->isEnabled());
    step(2);
    EXPECT_TRUE(p->settingsButton()->isEnabled()) << "back after 2 s in layout 1";
    // The phase is a global, raised only for the closing press and put back at once so that the
    // later branches run on phase 1.
    RunningPhase = 2;
    press(SettingPanel::kOpenCloseTag);
    RunningPhase = 1;
    EXPECT_EQ(p->openState(), 0);
    // Closing also cancels the timer that opening started, so it cannot fire later into a closed
    // panel.
    EXPECT_FALSE(p->isScheduled("EnabledPanel"));
    EXPECT_EQ(p->nextButton()->getScale(), 0.0f) << "closing on phase 2 hides next";
    EXPECT_TRUE(p->previousButton()->isEnabled());
    advance(1.1f);
    EXPECT_EQ(p->previousButton()->getPosition(), Vec2(170, 974)) << "previous goes home";

    // Music and effects: the switches and volumes change, one click each way
    // but effects off.
    audio().log().clear();
    press(SettingPanel::kMusicTag);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    press(SettingPanel::kMusicTag);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    press(SettingPanel::kEffectsTag);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    press(SettingPanel::kEffectsTag);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    // Four presses give three clicks: music off, music on and effects on.
    EXPECT_EQ(clicks(), 3u);

    // Save and share: the picture is written and every button waits 2.5 s.
    press(SettingPanel::kShareTag);
    EXPECT_TRUE(vx::FileUtils::getInstance()->isFileExist(writablePath() + SettingPanel::kShareFile));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isShareBusy());
    tapOn(p->settingsButton());
    // A change of scene could take a frame to show, so the step comes before checking that injury
    // care is still running. The same tap works after the wait, so it was the busy flag that held
    // it back.
    step();
    EXPECT_EQ(runningLayer<InjuryView>(), view) << "home is ignored while sharing";
    advance(2.5f);
    EXPECT_FALSE(p->isShareBusy());
    tapOn(p->settingsButton());
    EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr);
}

TEST_F(Panel, AnOtherTagDoesNothing) {
    InjuryView* view = enterInjuryCare();
    vx::LogCapture log;
    view->settingPanel->ActionOnSettingPanel(tagged(999).get());
    view->settingPanel->ActionOnSettingPanel(view);  // not an item at all
    // The logged tag proves that the press reached the handler, so the lack of any click or scene
    // change is the handler's own choice. The second call passes a layer, which has to be turned
    // away without being read as a menu item.
    EXPECT_TRUE(log.contains("Which_Pagedsxfvasdf 999"));
    step();
    EXPECT_EQ(runningLayer<InjuryView>(), view);
    EXPECT_EQ(clicks(), 0u);
}

}  // namespace
