/*
 * Drives a menu through simulated touches and reads one shared log that both item callbacks and
 * the layer's own listener write to. An entry from an item means the menu took the touch. "layer
 * began" and "layer ended" mean it fell through, and an empty log means neither side reported
 * anything. The fixture builds the menu before the test body runs, and the parameterised suite
 * then applies one obstacle to it before tapping. The last part derives a menu that reacts to
 * touches without claiming them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ClaimingLayerTest.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

// Two 96 x 96 placeholder buttons side by side, 10 apart, centred on (300, 400),
// over a layer whose own listener claims every touch.
class MenuTest : public ClaimingLayerTest {
  public:
    void SetUp() override {
        ClaimingLayerTest::SetUp();

        a = item("a");
        b = item("b");
        // The argument list is variadic, so the closing nullptr marks its end.
        menu = Menu::create(a, b, nullptr);
        menu->alignItemsHorizontallyWithPadding(10);
        menu->setPosition(300, 400);
        layer->addChild(menu);
    }

    MenuItemImage* item(const std::string& name) {
        // The callback reads the name when the item fires, not when it is created, so setting the
        // name afterwards still gives "a activated".
        MenuItemImage* i = MenuItemImage::create(
            "menu-" + name + ".png", "menu-" + name + "-pressed.png",
            [this](Ref* sender) { log.push_back(static_cast<Node*>(sender)->getName() + " activated"); });
        i->setName(name);
        return i;
    }

    // Item centres: a at 300 - 53, b at 300 + 53.
    static constexpr Vec2 kOnA{247, 400}, kOnB{353, 400}, kOff{600, 800};

    // These are plain pointers that own nothing: the scene tree keeps the menu and its items
    // alive, so they dangle once the menu is removed and the pool drains. They are public because
    // the Blocker lambdas reach them from outside the class.
    Menu* menu = nullptr;
    MenuItemImage* a = nullptr;
    MenuItemImage* b = nullptr;
};

TEST_F(MenuTest, ItemsAreLaidOutCentredOnTheMenu) {
    // The row is 96 + 10 + 96 = 202 wide, so it starts at -101 and the first centre is at -101 +
    // 48 = -53.
    EXPECT_EQ(a->getPosition(), Vec2(-53, 0));
    EXPECT_EQ(b->getPosition(), Vec2(53, 0));
    // Halving the scale shows that the layout measures scaled height: this item counts as 48, not
    // 96.
    a->setScale(0.5f);
    menu->alignItemsVerticallyWithPadding(0);
    EXPECT_EQ(a->getPosition(), Vec2(0, 48));  // total height 48 + 96, top at +72
    EXPECT_EQ(b->getPosition(), Vec2(0, -24));
    EXPECT_EQ(menu->getChildren().size(), 2u);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
}

TEST_F(MenuTest, ATapActivatesTheItemAndIsSwallowed) {
    tap(kOnA);
    EXPECT_EQ(log, (Log{"a activated"}));
    log.clear();
    tap(kOff);  // not on an item: the menu lets it through
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

TEST_F(MenuTest, TheSelectedPictureShowsWhilePressedAndReleaseMustBeOverTheItem) {
    touchDown(kOnA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);

    touchMove(kOff);  // off the item: back to normal, nothing selected
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touchUp(kOff);
    // The layer stays silent too: the menu claimed this touch when it began on an item and keeps
    // it after it slides off.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // Sliding onto the other item moves the selection; it fires on release there.
    touchDown(kOnA);
    touchMove(kOnB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touchUp(kOnB);
    EXPECT_EQ(log, (Log{"b activated"}));
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, ATouchLostWhileInputWasOffDoesNotBlockTheMenu) {
    touchDown(kOnA);
    dispatcher()->setEnabled(false);  // its end never arrives
    touchUp(kOnA);
    dispatcher()->setEnabled(true);
    EXPECT_TRUE(log.empty());
    // The menu still believes it is tracking the first touch here, so a new touch has to replace
    // that stale state instead of being refused.
    tap(kOnB);
    EXPECT_EQ(log, (Log{"b activated"}));
    EXPECT_FALSE(a->isSelected());
}

// One way to make a menu unresponsive, applied after SetUp and before the tap.
struct Blocker {
    const char* name;
    std::function<void(MenuTest&)> apply;
    bool reachesBelow;  // the layer's listener still gets the touch
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const Blocker& c, std::ostream* os) {
    *os << c.name;
}

class MenuIgnores : public MenuTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(MenuIgnores, TapsItCannotTake) {
    GetParam().apply(*this);
    tap(kOnA);
    // When the menu declines, the touch falls through to the layer. With the dispatcher off nobody
    // hears it, so the log stays empty.
    EXPECT_EQ(log, (GetParam().reachesBelow ? Log{"layer began", "layer ended"} : Log{}));
}

// The lambda at the end turns the case name into the test name, so names must be unique and use
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuIgnores,
    ::testing::Values(
        Blocker{"DisabledItem", [](MenuTest& t) { t.a->setEnabled(false); }, true},
        Blocker{"DisabledMenu", [](MenuTest& t) { t.menu->setEnabled(false); }, true},
        Blocker{"InvisibleItem", [](MenuTest& t) { t.a->setVisible(false); }, true},
        Blocker{"InvisibleMenu", [](MenuTest& t) { t.menu->setVisible(false); }, true},
        Blocker{"InvisibleAncestor", [](MenuTest& t) { t.layer->setVisible(false); }, true},
        Blocker{"ItemAtScaleZero", [](MenuTest& t) { t.a->setScale(0); }, true},
        Blocker{"MenuAtScaleZero", [](MenuTest& t) { t.menu->setScale(0); }, true},
        Blocker{"MenuTouchOff", [](MenuTest& t) { t.menu->setTouchEnabled(false); }, true},
        Blocker{"DispatcherOff",
                [](MenuTest&) { Director::getInstance()->getEventDispatcher()->setEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TouchIsOnByDefaultAndSwitchingItOffDropsTheTrackedTouch) {
    EXPECT_TRUE(menu->isTouchEnabled());
    touchDown(kOnA);
    menu->setTouchEnabled(false);
    // Switching touch off must itself clear the selection, since the release that follows no
    // longer reaches the menu.
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    touchUp(kOnA);
    EXPECT_TRUE(log.empty()) << "the dropped touch fires nothing";

    menu->setTouchEnabled(true);
    tap(kOnB);
    EXPECT_EQ(log, (Log{"b activated"}));
}

TEST_F(MenuTest, AnItemWithoutCallbackStillAbsorbsTaps) {
    a->setCallback(nullptr);
    tap(kOnA);
    // An empty log also rules out "layer began": the item claims the touch though it has nothing
    // to call.
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledPicture) {
    MenuItemImage* c = MenuItemImage::create("menu-c.png", "menu-c.png", "menu-c-off.png");
    c->setEnabled(false);
    EXPECT_TRUE(c->getDisabledImage()->isVisible());
    EXPECT_FALSE(c->getNormalImage()->isVisible());
    c->setEnabled(true);
    EXPECT_TRUE(c->getNormalImage()->isVisible());
}

// The menu leaves its parent while it is still delivering the touch's end, so it has to survive
// until that call returns.
TEST_F(MenuTest, ACallbackCanRemoveItsOwnMenu) {
    a->setCallback([this](Ref*) {
        menu->removeFromParent();
        log.push_back("removed");
    });
    tap(kOnA);
    step();  // the pool drains; nothing may touch the freed menu
    EXPECT_EQ(log, (Log{"removed"}));
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(MenuTest, ChangingTheNormalPictureChangesTheHitBox) {
    Image small;
    small.width = 20;
    small.height = 10;
    small.pixels.assign(20 * 10 * 4, 255);
    a->setNormalImage(Sprite::createWithTexture(Texture2D::createWithImage(small)));
    EXPECT_EQ(a->getContentSize(), Size(20, 10));
    // This is x = 277. The old box reached 247 + 48 = 295, the new one only 247 + 10 = 257.
    tap(kOnA + Vec2(30, 0));  // inside the old 96-wide box, outside the new one
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
    log.clear();
    a->setNormalImage(std::string("menu-a-big.png"));
    EXPECT_EQ(a->getContentSize(), Size(96, 96));
    tap(kOnA + Vec2(30, 0));
    EXPECT_EQ(log, (Log{"a activated"}));
}

TEST_F(MenuTest, OpacityCascadesToTheItemsAndReadsBackAsSet) {
    menu->setOpacity(150);
    EXPECT_EQ(menu->getOpacity(), 150);
    EXPECT_EQ(a->getDisplayedOpacity(), 150);
    EXPECT_EQ(a->getNormalImage()->getDisplayedOpacity(), 150);
    // An item added after the opacity was set must pick it up on joining, down to its picture.
    MenuItemImage* late = item("late");
    menu->addChild(late);
    EXPECT_EQ(late->getNormalImage()->getDisplayedOpacity(), 150);
}

// The game's own menu: same item logic, but touches pass on to the nodes below.
class PassThroughMenu : public Menu {
  public:
    static PassThroughMenu* create(const std::vector<MenuItem*>& items) {
        return createAutoreleased<PassThroughMenu>(items);
    }
    bool init(const std::vector<MenuItem*>& items) { return initWithArray(items); }
    // The base set-up runs first, then the listener is registered again without swallowing. The
    // test below expects one listener, so registering must replace the earlier one, or touches
    // would be handled twice.
    bool initWithArray(const std::vector<MenuItem*>& items) override {
        if (!Menu::initWithArray(items)) return false;
        registerTouchListener(false);
        return true;
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        ++ends;
        Menu::onTouchEnded(touch, event);
    }
    int ends = 0;
};

TEST_F(MenuTest, ASubclassCanLetTouchesThrough) {
    MenuItemImage* c = item("c");
    PassThroughMenu* own = PassThroughMenu::create({c});
    own->setPosition(100, 100);
    layer->addChild(own, 5);
    tap({100, 100});
    EXPECT_EQ(own->ends, 1);
    // The menu hears the release before the layer does, which puts the activation between the
    // layer's two entries.
    EXPECT_EQ(log, (Log{"layer began", "c activated", "layer ended"}));
    EXPECT_EQ(dispatcher()->getListenersForTarget(own).size(), 1u);
}

}  // namespace
