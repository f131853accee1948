// The began-menu: an item fires only on a release at exactly the x of the
// press, and every touch still reaches the nodes below.
#include <gtest/gtest.h>

#include <vector>

#include "common/FxBeganMenu.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using test::Harness;

// Drives an FxBeganMenu with simulated touches and checks when its item fires and what the layer
// beneath still receives. SetUp puts the menu on a strip layer whose own listener claims each
// touch and counts begins and ends, so a test can set the item's callback count against what the
// strip saw. Tests that run several cases on the one fixture set the counters back to 0
// themselves. The last test leaves touches aside and compares menus built through the other
// creation forms.
class BeganMenuTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        Scene* scene = Scene::create();
        strip = Layer::create();
        scene->addChild(strip);
        // The strip below the menu claims every touch, as a scrolling strip would.
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch. A one-by-one listener gets the end only of a touch it
        // claimed, so with false stripEnded would stay 0.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++stripBegan;
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) { ++stripEnded; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, strip);

        item = MenuItem::create([this](Ref*) { ++fired; });
        item->setContentSize(Size(100, 100));
        item->setPosition(200, 500);  // box 150..250 x 450..550
        // The null ends the item list. With the menu at 0, 0 the item's position is also its place
        // on the strip, which is what makes the box above hold for touch points.
        menu = FxBeganMenu::btnAdd(strip, 0, 0, item, nullptr);
        runScene(scene);
    }

    Layer* strip = nullptr;
    MenuItem* item = nullptr;
    FxBeganMenu* menu = nullptr;
    int fired = 0, stripBegan = 0, stripEnded = 0;
};

TEST_F(BeganMenuTest, FiresOnlyOnAReleaseAtThePressX) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up
        bool fires;
    };
    // x 201 and y 540 both lie well inside the item's box, so in those cases the comparison with
    // the press x alone decides, not a hit test.
    const Case cases[] = {
        {"released where it went down", {{200, 500}, {200, 500}}, true},
        {"released one point to the right", {{200, 500}, {201, 500}}, false},
        {"released higher up at the same x", {{200, 500}, {200, 540}}, true},
        {"dragged off the item and released there", {{200, 500}, {400, 500}, {400, 500}}, false},
        {"dragged and brought back to the same x", {{200, 500}, {240, 500}, {200, 520}, {200, 520}}, true},
        {"went down beside the item", {{300, 500}, {300, 500}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired = stripBegan = stripEnded = 0;
        touchDown(c.path.front());
        // Sends only the points between the first and the last: a path of two points has no move,
        // one of four has two.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i]);
        touchUp(c.path.back());
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(stripBegan, 1) << "the touch goes on to the strip below";
        EXPECT_EQ(stripEnded, 1);
        EXPECT_FALSE(item->isSelected());
        // The highlight and the state must be back whether or not the item fired, since the next
        // case presses the same menu.
        EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    }
}

TEST_F(BeganMenuTest, ShowsThePressedItemWhileTheFingerIsOnIt) {
    touchDown({200, 500});
    EXPECT_TRUE(item->isSelected());
    // x 400 is outside the box 150..250 and x 210 inside it, so the highlight goes and comes back
    // within one touch.
    touchMove({400, 500});
    EXPECT_FALSE(item->isSelected());
    touchMove({210, 500});
    EXPECT_TRUE(item->isSelected());
    touchUp({210, 500});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getReleasePoint(), Vec2(210, 500));
}

TEST_F(BeganMenuTest, AHiddenOrDisabledMenuTakesNoTouch) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        // Each round sets all three switches, which also undoes the previous round: 0 disables the
        // menu, 1 hides it, 2 hides the strip.
        menu->setEnabled(variant != 0);
        menu->setVisible(variant != 1);
        strip->setVisible(variant != 2);  // an invisible ancestor
        fired = stripBegan = 0;
        tap({200, 500});
        EXPECT_EQ(fired, 0);
        // Holds for variant 2 as well: the strip's own listener gets the touch even while the
        // strip is invisible.
        EXPECT_EQ(stripBegan, 1);
    }
}

TEST_F(BeganMenuTest, CancelDropsThePress) {
    touchDown({200, 500});
    touchCancel({200, 500});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    EXPECT_EQ(fired, 0);
    tap({200, 500});
    EXPECT_EQ(fired, 1) << "the next touch is taken again";
}

TEST_F(BeganMenuTest, ATouchDroppedWhileInputWasOffDoesNotLockTheMenu) {
    touchDown({200, 500});
    // The menu has now seen a press without its release. The tap further down must start a new
    // press in spite of that.
    dispatcher()->setEnabled(false);
    touchUp({200, 500});  // never delivered
    dispatcher()->setEnabled(true);
    EXPECT_EQ(fired, 0);
    tap({200, 500});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(BeganMenuTest, CreationFormsLayTheMenuOverTheWindow) {
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    MenuItem* c = MenuItem::create();
    // c stands behind the null and is left out, so this form too ends up with two items and one
    // expectation serves all three.
    std::vector<FxBeganMenu*> menus = {
        FxBeganMenu::create(a, b, nullptr, c),
        FxBeganMenu::createWithItems(MenuItem::create(), {MenuItem::create()}),
        FxBeganMenu::createWithArray({MenuItem::create(), MenuItem::create()})};
    for (FxBeganMenu* m : menus) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getItems().size(), 2u) << "the list ends at the first null";
        EXPECT_EQ(m->getContentSize(), director()->getWinSize());
        // Half of the 768 x 1024 window.
        EXPECT_EQ(m->getPosition(), Vec2(384, 512));
        EXPECT_TRUE(m->isIgnoreAnchorPointForPosition());
        EXPECT_TRUE(m->isCascadeOpacityEnabled());
    }
    // Items get their place in the list as z order, so later ones lie on top.
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(FxBeganMenu::create()->getItems().size(), 0u);

    EXPECT_EQ(menu->getParent(), strip);
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
}

}  // namespace
