// The design board as it is built: the kind's display form, base and body,
// the draw order, the category bar sliding in with its dimmed buttons, the
// eleven parked item panels, the buttons and the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/jewellery/JewelleryHarness.h"

namespace {

using jewellery::Panel;
using vx::Vec2;

// Adds two readers to the jewellery harness, one for draw order and one for picture names, so that
// the tests compare plain values.
class Board : public jewellery_test::JewelleryHarness {
  protected:
    // Index of a child in its parent's draw order.
    static int drawIndex(vx::Node* node) {
        vx::Node* parent = node->getParent();
        // Sorted before reading, so that the index reflects the draw order and not merely the
        // order in which children were added.
        parent->sortAllChildren();
        const auto& c = parent->getChildren();
        return static_cast<int>(std::find(c.begin(), c.end(), node) - c.begin());
    }
    // Gives an empty name for a null sprite or one without a texture, so a missing picture fails
    // the comparison and does not crash the test.
    static std::string picture(vx::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->getPath() : "";
    }
};

TEST_F(Board, EachKindBuildsItsFormBaseAndBody) {
    struct Case {
        int kind;
        const char* statue;
        const char* base;
        const char* body;
        Vec2 at;
        bool baseShown, bodyShown;
        float scale;
    };
    // Positions hold for base and body alike. The crown board shows its base but not its body, the
    // necklace board shows both, and the bracelet board neither; only there are statue and base
    // enlarged, to 1.4.
    const Case cases[] = {
        {1, "Crown-statue.png", "Crown_Blank.png", "Crown_Blank.png", {367, 722}, true, false, 1},
        {2,
         "neckleas-statue.png",
         "Neckless_Blank.png",
         "Neckless_Blank.png",
         {360.064f, 476.988f},
         true,
         true,
         1},
        {3,
         "braceleat-statue.png",
         "braceleat_ (1).png",
         "braceleat_ B(1).png",
         {341.585f, 605.798f},
         false,
         false,
         1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        JewelleryDesignView* b = openBoard(c.kind);
        ASSERT_NE(b, nullptr);
        vx::Sprite* base = c.kind == 1   ? b->Crown_Base.get()
                           : c.kind == 2 ? b->Neckless_Base.get()
                                         : b->Breclet_Base.get();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(picture(b->Statue.get()), c.statue);
        EXPECT_EQ(b->Statue->getPosition(), Vec2(367.088f, 502.923f));
        EXPECT_FLOAT_EQ(b->Statue->getScaleY(), c.scale);
        EXPECT_EQ(picture(base), c.base);
        EXPECT_EQ(picture(b->Collision_Body.get()), c.body);
        EXPECT_EQ(base->getPosition(), c.at);
        EXPECT_EQ(b->Collision_Body->getPosition(), c.at);
        EXPECT_EQ(base->isVisible(), c.baseShown);
        EXPECT_EQ(b->Collision_Body->isVisible(), c.bodyShown);
        EXPECT_FLOAT_EQ(base->getScaleX(), c.scale);
        EXPECT_EQ(base->getParent(), b->Design_Layer.get());
        EXPECT_EQ(b->Collision_Body->getParent(), b->Design_Layer.get());
        // Only the necklace board has the pendent sprite, and it starts far outside the 768 by
        // 1024 design area.
        EXPECT_EQ(b->Pendent_Sprite != nullptr, c.kind == 2);
        if (b->Pendent_Sprite) {
            EXPECT_EQ(b->Pendent_Sprite->getPosition(), Vec2(100000, 100000));
        }

        // Starting values and the probe.
        EXPECT_EQ(b->Charm_Count, 9998);
        EXPECT_EQ(b->Touch_Mode, 0);
        EXPECT_FLOAT_EQ(b->Max_Scale, 2.1f);
        EXPECT_FLOAT_EQ(b->Min_Scale, 0.8f);
        // Parked off the board and nearly transparent, 5 of 255, so the probe does not show.
        EXPECT_EQ(b->Probe_Dot->getPosition(), Vec2(20000, 20000));
        EXPECT_EQ(b->Probe_Dot->getOpacity(), 5);
        EXPECT_EQ(b->Probe_Dot->getColor(), vx::Color3B(255, 255, 0));
        EXPECT_EQ(b->Probe_Dot->getLocalZOrder(), 200);
        EXPECT_EQ(b->Design_Layer->getContentSize(), vx::Size(768, 1024));
        EXPECT_EQ(b->Design_Layer->getOpacity(), 0);
        EXPECT_FALSE(b->Test_Texture->isVisible());
    }
}

TEST_F(Board, TheBarDrawsAboveTheCharmsExceptOnTheBraceletBoard) {
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        JewelleryDesignView* b = openBoard(kind);
        EXPECT_LT(drawIndex(b->Bg_Sprite.get()), drawIndex(b->Bottom_Panel.get()));
        EXPECT_LT(drawIndex(b->Vertical_Panel_Bg.get()), drawIndex(b->Statue.get()));
        const bool barAbove = drawIndex(b->categoryScroll()) > drawIndex(b->Design_Layer.get());
        // One comparison for both outcomes: on boards 1 and 2 the bar must be above the design
        // layer, on board 3 it must not.
        EXPECT_EQ(barAbove, kind != 3);
        EXPECT_LT(drawIndex(b->Design_Layer.get()), drawIndex(b->Test_Texture.get()));
        EXPECT_LT(drawIndex(b->Test_Texture.get()), drawIndex(b->Next_Menu.get()));
        EXPECT_GT(drawIndex(b->Crown_Panel.Scroll.get()), drawIndex(b->Retake_Menu.get()))
            << "panels at z 21";
        EXPECT_EQ(drawIndex(b->Menu_Sprite.get()), static_cast<int>(b->getChildrenCount()) - 1);
    }
}

TEST_F(Board, TheBarSlidesInAndWaitsForABaseOnTheCrownAndBraceletBoards) {
    struct Case {
        int kind;
        std::vector<float> xs;
        float park;
        bool dimmed;
        bool tagged;
    };
    // The slots are 150 apart: the necklace board's ninth sits at 80 + 8 * 150 = 1280, beyond the
    // design layer's width of 768, so that bar has to scroll.
    const Case cases[] = {
        {1, {80, 230, 380, 530, 680}, -1550, true, true},
        {2, {80, 230, 380, 530, 680, 830, 980, 1130, 1280}, -1750, false, false},
        {3, {100, 250, 400, 550, 700, 850}, -1750, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        JewelleryDesignView* b = openBoard(c.kind);
        ASSERT_EQ(b->categoryCount(), c.xs.size());
        vx::RefPtr<vx::MenuItemImage>* items = b->categoryItems();
        // Opening the board already steps a frame, so the slide may have begun. The tolerance is
        // 1500 / 60 = 25 units a frame, times 1.5, which makes 37.5.
        EXPECT_NEAR(items[0]->getParent()->getPositionX(), c.park, 1500 / 60.0f * 1.5f)
            << "parked at the start";
        advance(1.05f);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(items[i]->getParent()->getPosition(), Vec2(c.xs[i], 90)) << i;
            // On a dimmed bar only the first category works at the start; the others are disabled
            // as well as faded to 150.
            const bool waits = c.dimmed && i > 0;
            EXPECT_EQ(items[i]->getOpacity(), waits ? 150 : 255) << i;
            EXPECT_EQ(items[i]->isEnabled(), !waits) << i;
        }
        EXPECT_EQ(b->categoryScroll()->getPosition(), Vec2(0, 70));
        EXPECT_EQ(b->categoryScroll()->getDirection(), vx::ScrollView::Direction::HORIZONTAL);
        // The first pendent and music items also carry 8001 and 9001 (8000 + 1, 9000 + 1) on every
        // board, yet the necklace board must find nothing here: the lookup does not reach items
        // inside the panels.
        EXPECT_EQ(b->getChildByTag(8001) != nullptr, c.tagged);
        EXPECT_EQ(b->getChildByTag(9001) != nullptr, c.tagged);
        EXPECT_EQ(b->Category_Bar->getPosition(), Vec2(383.081f, 158.636f));
        // Only this kind's bar exists.
        EXPECT_EQ(b->Crown_Category_Scroll != nullptr, c.kind == 1);
        EXPECT_EQ(b->Neckless_Category_Scroll != nullptr, c.kind == 2);
        EXPECT_EQ(b->Breclet_Category_Scroll != nullptr, c.kind == 3);
    }
}

TEST_F(Board, ElevenPanelsOfTenItemsAreBuiltAndParkedOnEveryBoard) {
    struct Case {
        Panel panel;
        int tagBase;
        float scale, firstY, height;
        const char* first;
    };
    // The three base panels share tag base 1000, so a tag in that range does not tell which panel
    // it came from. The other eight each have their own base: flower item 3 is 3003.
    const Case cases[] = {
        {Panel::Crown, 1000, 0.87f, 100, 1000, "crown_T(1).png"},
        {Panel::Neckless, 1000, 0.87f, 100, 1050, "neckleas_T(1).png"},
        {Panel::Breclet, 1000, 0.87f, 80, 1000, "bracelet_T(1).png"},
        {Panel::Diamond, 2000, 0.95f, 100, 1000, "diamond_ (1).png"},
        {Panel::Flower, 3000, 0.95f, 100, 1000, "flower_ (1).png"},
        {Panel::Fruit, 4000, 0.95f, 100, 1000, "fruit_ (1).png"},
        {Panel::Shape, 5000, 0.95f, 100, 1000, "shape_ (1).png"},
        {Panel::AnimalFace, 6000, 0.95f, 100, 1000, "animal_face_ (1).png"},
        {Panel::Button, 7000, 0.95f, 100, 1000, "button_ (1).png"},
        {Panel::Music, 9000, 0.95f, 100, 1000, "music_ (1).png"},
        {Panel::Pendent, 8000, 0.95f, 100, 1000, "pendeant_T(1).png"},
    };
    // All eleven are built whatever the kind, so the crown board also holds the necklace and
    // bracelet panels.
    for (int kind : {1, 2, 3}) {
        JewelleryDesignView* b = openBoard(kind);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " panel " << c.tagBase << " " << c.first);
            JewelleryDesignView::Item_Panel& p = b->panelOf(c.panel);
            ASSERT_NE(p.Scroll, nullptr);
            EXPECT_EQ(p.Scroll->getPosition(), Vec2(100000, 100000));
            EXPECT_EQ(p.Scroll->getLocalZOrder(), 21);
            EXPECT_EQ(p.Scroll->getViewSize(), vx::Size(270, 650));
            EXPECT_EQ(p.Scroll->getContainerSize(), vx::Size(170, c.height));
            EXPECT_EQ(p.Scroll->getDirection(), vx::ScrollView::Direction::VERTICAL);
            for (int n = 1; n <= 10; ++n) {
                vx::MenuItemImage* item = p.Items[n - 1].get();
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->getTag(), c.tagBase + n);
                EXPECT_FLOAT_EQ(item->getScale(), c.scale);
                // Steps of 100 up from the first: item 10 is at 100 + 9 * 100 = 1000, above the
                // 650 view height, so the panel has to scroll to show it.
                EXPECT_EQ(p.Menus[n - 1]->getPosition(), Vec2(110, c.firstY + 100 * (n - 1)));
                EXPECT_EQ(p.Menus[n - 1]->getLocalZOrder(), 21);
            }
            // A normal image that is not a sprite gives null here, which picture turns into an
            // empty name and a failed check.
            auto* normal = dynamic_cast<vx::Sprite*>(p.Items[0]->getNormalImage());
            EXPECT_EQ(picture(normal), c.first);
        }
        EXPECT_EQ(b->Vertical_Panel_Bg->getPosition(), Vec2(100000, 100000));
        EXPECT_EQ(b->Vertical_Panel_Bg->getTag(), 8002);
    }
}

TEST_F(Board, ButtonsListenersAndTheBackKey) {
    JewelleryDesignView* b = openBoard(1);
    EXPECT_EQ(b->Menu_Sprite->getPosition(), Vec2(90, 1024 - 90));
    EXPECT_FLOAT_EQ(b->Menu_Sprite->getScaleY(), 0.8f);
    EXPECT_EQ(b->Menu_Sprite->getLocalZOrder(), 100);
    EXPECT_EQ(b->Next_Menu->getPosition(), Vec2(225, 1024 - 90));
    EXPECT_EQ(b->Next_Menu->getTag(), 131313);
    EXPECT_FLOAT_EQ(b->Next_Item->getScaleY(), 0.8f);
    EXPECT_TRUE(b->Next_Item->isEnabled());
    for (vx::Menu* m : {b->Camera_Menu.get(), b->Retake_Menu.get()}) EXPECT_FALSE(m->isVisible());
    for (vx::MenuItem* i : {b->Camera_Item.get(), b->Retake_Item.get()}) EXPECT_FALSE(i->isEnabled());
    EXPECT_EQ(b->Camera_Menu->getPosition(), Vec2(75.644f, 411.070f));
    EXPECT_EQ(b->Retake_Menu->getPosition(), Vec2(76.616f, 512.301f));
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_TRUE(b->Touch_Listener->isEnabled());
    // The key listener switches on between these two checks, close to one second after opening.
    // Testing only the later one would miss a listener that was on too early.
    advance(0.95f);
    EXPECT_FALSE(b->Key_Listener->isEnabled());
    advance(0.05f);
    EXPECT_TRUE(b->Key_Listener->isEnabled());
    // Pressed after the listener is on, so a scene that stays put is its answer and not the effect
    // of a disabled listener.
    pressKey();
    EXPECT_EQ(runningLayer<JewelleryDesignView>(), b) << "the back key does nothing";
}

TEST_F(Board, EveryItemOfAnOpenedPanelCanBeTapped) {
    // The pictures' sizes must let each item that shows take its own tap.
    JewelleryDesignView* b = openBoard(1);
    // The bar has to finish sliding in before its first button can be tapped where it belongs, and
    // the panel it opens gets a second of its own.
    advance(1.0f);
    tapOn(b->Crown_Category_Items[0].get());
    advance(1.0f);
    JewelleryDesignView::Item_Panel& p = b->Crown_Panel;
    // The lowest six show in the 650-high window; each tap chooses its own crown.
    for (int n = 1; n <= 6; ++n) {
        // Items 1 to 6 sit at 100 to 600, and item 7 at 700 is out of the window. A picture
        // reaching over its neighbour could take the neighbour's tap and leave the wrong Crown_No.
        tapOn(p.Items[n - 1].get());
        EXPECT_EQ(b->Crown_No, n);
    }
}

}  // namespace
