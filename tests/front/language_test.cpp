// The language pop-up as the jewellery selection opens it (a child of a
// squashed layer in a squashed scene), its layouts, and the text lookup.
#include <gtest/gtest.h>

#include <string>

#include "app/SalonApp.h"
#include "engine/input/EventListener.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "front/LanguageSelection.h"
#include "tests/front/FrontHarness.h"

namespace {

using vx::Rect;
using vx::UserDefault;
using vx::Vec2;

// Opens the language pop-up over an owner layer and follows a tap through to its results: the
// global LanguageID, the two stored keys, the host calls and the removal of the pop-up. open()
// builds a new scene and owner each time, and isOpen() asks the latest owner. Layout tests compare
// button boxes and positions for the two window shapes, and the last test calls the text lookup
// directly with its own table. LanguageID, the stored values and the table pointer are shared
// state, so tests that loop or swap them set them back themselves.
class Language : public front_test::FrontHarness {
  protected:
    // A running scene laid out like the jewellery selection, with the pop-up.
    LanguageSelection* open() {
        vx::Scene* scene = vx::Scene::create();
        _owner = vx::Layer::create();
        _owner->setScaleY(0.8f);
        scene->addChild(_owner.get());
        runScene(scene);
        scene->setScaleY(kBannerSquash);
        LanguageSelection* popUp = LanguageSelection::create();
        // Order 1000 puts the pop-up in front of its owner's other content. Tag 30 is what
        // isOpen() searches for, so the two must stay equal.
        _owner->addChild(popUp, 1000, 30);
        step();
        return popUp;
    }
    bool isOpen() const { return _owner->getChildByTag(30) != nullptr; }

    // Holds a reference of its own, so isOpen() can still ask the layer after the pop-up has
    // closed.
    vx::RefPtr<vx::Layer> _owner;
};

TEST_F(Language, AChoiceIsStoredTakesEffectAndClosesThePopUp) {
    struct Case {
        int button;
        int id;
    };
    // A button's index is not its language ID: button 8 stores 2 and button 0 stores 54. Button 10
    // stores 13, which is also the starting value, so in that row the stored key and the sound
    // show that the tap worked.
    for (const Case c : {Case{8, 2}, Case{10, 13}, Case{0, 54}}) {
        SCOPED_TRACE(c.button);
        // Without these deletions the values of the previous case could satisfy the checks below.
        UserDefault::getInstance()->deleteValueForKey("IsLocalAppLanguage");
        UserDefault::getInstance()->deleteValueForKey("MyMultiLanguageID");
        LanguageID = 13;
        LanguageSelection* popUp = open();
        tapOn(popUp->languageButton(c.button));
        EXPECT_EQ(LanguageID, c.id);
        EXPECT_EQ(effectPlays("otherbutton.mp3").size(), 1u);
        EXPECT_FALSE(popUp->buttonMenu()->isEnabled());

        UserDefault::reopen();  // what was flushed
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("IsLocalAppLanguage"));
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("MyMultiLanguageID"), c.id);

        // Aims at another button than the first tap did, so an accepted second choice would change
        // LanguageID.
        tapOn(popUp->languageButton(c.button == 8 ? 9 : 8));
        EXPECT_EQ(LanguageID, c.id) << "later taps do nothing";
        advance(0.25f);
        EXPECT_TRUE(isOpen());
        advance(0.1f);
        EXPECT_FALSE(isOpen()) << "closed 0.3 s after the choice";
        // The sound count above expects exactly 1 per case, so earlier plays must not remain in
        // the log.
        audio().log().clear();
    }
}

TEST_F(Language, TheNextStartUpReadsTheChoice) {
    LanguageSelection* popUp = open();
    tapOn(popUp->languageButton(8));
    advance(0.4f);
    director()->reset();
    UserDefault::reopen();
    // Put back to 13 after the choice, so the 2 found after start-up can only come from the stored
    // value.
    LanguageID = 13;
    ASSERT_TRUE(startGame());
    EXPECT_EQ(LanguageID, 2);
}

TEST_F(Language, CloseShowsTheHostButtonAndTheHomePopUpOnlyFromTheMainScreen) {
    for (const bool mainScreen : {false, true}) {
        SCOPED_TRACE(mainScreen);
        isMainScreen = mainScreen;
        LanguageSelection* popUp = open();
        // Cleared after opening, so only calls made while closing are counted.
        host.clearCalls();
        tapOn(popUp->closeButton());
        // Button 8 would set the ID to 2 if the menu still took taps during the 0.3 s before
        // removal.
        tapOn(popUp->languageButton(8));
        EXPECT_EQ(LanguageID, 13) << "the menu is off once closing";
        advance(0.35f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(hostCalls("showMore"), 1u);
        EXPECT_EQ(hostCalls("mainScreenTrue"), mainScreen ? 1u : 0u);
    }
}

TEST_F(Language, TheBackdropAbsorbsEveryTapThatMissesAButton) {
    LanguageSelection* popUp = open();
    // The opener's own handler, as the jewellery selection has, sees every
    // tap that nothing in front swallows.
    int reached = 0;
    auto* opener = vx::EventListenerTouchOneByOne::create();
    // Counts the tap and returns true, since the count is above 0 from the first call on.
    opener->onTouchBegan = [&reached](vx::Touch*, vx::Event*) { return ++reached > 0; };
    // Bound to the owner, which lies behind its child the pop-up in the scene graph, so the pop-up
    // gets each touch first and can swallow it.
    dispatcher()->addEventListenerWithSceneGraphPriority(opener, _owner.get());
    const Vec2 between(275, 670);  // on the card, between buttons 0, 1, 4 and 5
    // Makes sure the chosen point really misses the language buttons; otherwise the tap would test
    // a button instead of the backdrop.
    for (int i = 0; i < LanguageSelection::kLanguageCount; ++i)
        ASSERT_FALSE(popUp->languageButton(i)->getBoundingBox().containsPoint(between));
    tap(popUp->convertToWorldSpace(between));
    tap(Vec2(5, 5));     // the bands the squashes leave: the scene beneath
    tap(Vec2(5, 1019));  // shows there, but the backdrop covers them too
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(LanguageID, 13);
}

// In the game's portrait window the grid is turned: each row of four becomes
// a column, the buttons stay apart, inside the card and the window.
TEST_F(Language, ThePortraitLayoutKeepsEveryButtonApartAndOnTheCard) {
    LanguageSelection* popUp = open();
    EXPECT_EQ(popUp->box()->getRotation(), 0);
    const Rect card = popUp->box()->getBoundingBox();
    const Rect window(0, 0, 768, 1024);
    // The close button goes first, so in a failure message index 0 is the close button and
    // language button i has index i + 1.
    std::vector<vx::MenuItem*> buttons{popUp->closeButton()};
    for (int i = 0; i < LanguageSelection::kLanguageCount; ++i) buttons.push_back(popUp->languageButton(i));
    for (std::size_t a = 0; a < buttons.size(); ++a) {
        const Rect box = buttons[a]->getBoundingBox();
        // The boxes have sides parallel to the window's, so two opposite corners inside it put the
        // whole box inside.
        EXPECT_TRUE(window.containsPoint(box.origin) &&
                    window.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            << a;
        EXPECT_TRUE(card.intersectsRect(box)) << a;
        for (std::size_t b = a + 1; b < buttons.size(); ++b)
            EXPECT_FALSE(box.intersectsRect(buttons[b]->getBoundingBox())) << a << " and " << b;
    }
    // Rows become columns, read top to bottom.
    EXPECT_EQ(popUp->languageButton(0)->getPosition(), Vec2(174, 755));
    // Buttons 0 to 3 share x = 174 and run down from 755 to 259. Button 8 begins the third group
    // of four, so it is back at y = 755 with a larger x.
    EXPECT_EQ(popUp->languageButton(3)->getPosition(), Vec2(174, 259));
    EXPECT_EQ(popUp->languageButton(8)->getPosition(), Vec2(567, 755));
    EXPECT_EQ(popUp->closeButton()->getPosition(), Vec2(691, 880));
    EXPECT_GT(popUp->closeButton()->getPositionY(), popUp->languageButton(0)->getPositionY());
}

TEST_F(Language, TheLandscapeLayoutFollowsItsGrid) {
    // Must come before open(), because the pop-up picks its layout from the design size when it is
    // made.
    director()->setDesignSize(vx::Size(1024, 768));
    LanguageSelection* popUp = open();
    EXPECT_EQ(popUp->box()->getRotation(), 90);
    // Button 5 is 1 * 4 + 1, the second button of the second row in the unturned grid.
    EXPECT_EQ(popUp->languageButton(5)->getPosition(), Vec2(440, 393));
    EXPECT_FLOAT_EQ(popUp->languageButton(5)->getScale(), 0.6f);
    EXPECT_EQ(popUp->closeButton()->getPosition(), Vec2(880, 691));
    EXPECT_FLOAT_EQ(popUp->backgroundItem()->getScaleX(), 1.3f);
    tapOn(popUp->languageButton(5));
    EXPECT_EQ(LanguageID, 29);
}

TEST_F(Language, TheTextOfTheLanguageWithTheDefaultAsFallback) {
    vx::ValueMap table;
    vx::ValueVector full, shortList;
    for (int i = 0; i < 14; ++i) full.push_back(vx::Value("t" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) shortList.push_back(vx::Value("s" + std::to_string(i)));
    table["Play"] = vx::Value(full);
    table["Short"] = vx::Value(shortList);
    table["Text"] = vx::Value("not a list");
    vx::ValueMap* saved = towerPositions;
    // The global now points at a local table, so the saved pointer has to be restored before this
    // test returns.
    towerPositions = &table;
    struct Case {
        const char* key;
        int language;
        const char* expected;
    };
    // IDs 54 and -1 lie outside the 14 entries and fall back to entry 13. For the five-entry list,
    // ID 10 is outside and so is 13, which leaves no text. A missing key or a value that is no
    // list gives none either.
    const Case cases[] = {
        {"Play", 2, "t2"},  {"Play", 13, "t13"}, {"Play", 54, "t13"}, {"Play", -1, "t13"},
        {"Short", 3, "s3"}, {"Short", 10, ""},   {"Missing", 2, ""},  {"Text", 2, ""},
    };
    for (const Case& c : cases) {
        LanguageID = c.language;
        EXPECT_EQ(QelMultiLanguageString(c.key), c.expected) << c.key << " in " << c.language;
    }
    UserDefault::getInstance()->setBoolForKey("IsLocalAppLanguage", true);
    UserDefault::getInstance()->setIntegerForKey("MyMultiLanguageID", 5);
    LanguageID = 2;
    EXPECT_EQ(QelMultiLanguageString("Play"), "t5") << "the stored choice first";
    towerPositions = nullptr;
    EXPECT_EQ(QelMultiLanguageString("Play"), "");
    towerPositions = saved;
    LanguageID = 13;
}

}  // namespace
