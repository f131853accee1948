// Choosing on the design board: opening panels (their slide, the board
// cleared by a base panel, charms waiting for a base, the camera buttons),
// choosing bases, charms and the pendant.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using jewellery::Panel;
using vx::Vec2;

// Drives the design board by calling its panel openers and activating items directly, without
// touches, then reads the board's fields, sprites and played voices. A base has to be chosen
// before the charm items of a board are enabled, and opening a base panel throws the charms away
// and restarts their tags. Choosing a base or an ordinary charm also starts a praise one second
// later, so several tests stop the clock just before and just at that second.
class Choices : public jewellery_test::JewelleryHarness {
  protected:
    // Takes n from 1, as the picture names do, while Items counts from 0: item 3 is Items[2].
    // There is no range check, so n must be at least 1 and within the panel.
    static void choose(JewelleryDesignView* b, Panel panel, int n) {
        b->panelOf(panel).Items[n - 1]->activate();
    }
    // Counts only direct children of the board; a particle system deeper in the tree is not seen.
    static int bursts(JewelleryDesignView* b) {
        int count = 0;
        for (vx::Node* child : b->getChildren()) count += dynamic_cast<vx::ParticleSystem*>(child) != nullptr;
        return count;
    }
    static int childrenOfDesign(JewelleryDesignView* b) {
        return static_cast<int>(b->Design_Layer->getChildrenCount());
    }
};

TEST_F(Choices, ABasePanelClearsTheCharmsAndTagsStartAgain) {
    JewelleryDesignView* b = openBoard(1);
    b->CrownVerticalPanel_Open(nullptr);
    choose(b, Panel::Crown, 1);
    b->DiamondVerticalPanel_Open(nullptr);
    choose(b, Panel::Diamond, 2);
    choose(b, Panel::Diamond, 3);
    // The count starts at 9998 and is also the newest tag: the two diamonds get 9999 and 10000.
    EXPECT_EQ(b->Charm_Count, 10000);
    ASSERT_NE(b->charmWithTag(9999), nullptr);
    // Bursts from earlier choices may still be on the board, so only the growth from here is
    // compared.
    const int before = bursts(b);

    b->FlowerVerticalPanel_Open(nullptr);
    EXPECT_NE(b->charmWithTag(10000), nullptr) << "a charm panel clears nothing";

    b->CrownVerticalPanel_Open(nullptr);
    EXPECT_EQ(b->charmWithTag(9999), nullptr);
    EXPECT_EQ(b->charmWithTag(10000), nullptr);
    EXPECT_EQ(bursts(b), before + 2) << "one burst per charm";
    // Back at the start value, which is why the next diamond below is tagged 9999 again.
    EXPECT_EQ(b->Charm_Count, 9998);
    EXPECT_EQ(b->Held_Tag, 0);
    EXPECT_EQ(b->Last_Drop_Tag, 0);

    b->DiamondVerticalPanel_Open(nullptr);
    choose(b, Panel::Diamond, 1);
    EXPECT_EQ(b->New_Charm->getTag(), 9999);
}

TEST_F(Choices, CharmsWaitForTheBaseOfTheBoardsKind) {
    struct Case {
        int kind;
        Panel base, charm;
    };
    // One row for the base of each board kind, paired with a charm panel that must wait for it:
    // crown 1, necklace 2, bracelet 3.
    for (const Case& c : {Case{1, Panel::Crown, Panel::Diamond}, Case{2, Panel::Neckless, Panel::Button},
                          Case{3, Panel::Breclet, Panel::Music}}) {
        SCOPED_TRACE(c.kind);
        JewelleryDesignView* b = openBoard(c.kind);
        b->panelOf(c.charm).Items[0]->activate();  // a charm item cannot be reached before its panel opens
        b->CrownVerticalPanel_Open(nullptr);       // clears what that made
        (c.charm == Panel::Diamond  ? b->DiamondVerticalPanel_Open(nullptr)
         : c.charm == Panel::Button ? b->ButtonVerticalPanel_Open(nullptr)
                                    : b->MusicVerticalPanel_Open(nullptr));
        // With no base chosen, opening the panel leaves its items dimmed to 100 and disabled. The
        // same panel is opened again after the base is chosen and must then be at full opacity.
        for (auto& item : b->panelOf(c.charm).Items) {
            EXPECT_EQ(item->getOpacity(), 100);
            EXPECT_FALSE(item->isEnabled());
        }
        choose(b, c.base, 4);
        (c.charm == Panel::Diamond  ? b->DiamondVerticalPanel_Open(nullptr)
         : c.charm == Panel::Button ? b->ButtonVerticalPanel_Open(nullptr)
                                    : b->MusicVerticalPanel_Open(nullptr));
        for (auto& item : b->panelOf(c.charm).Items) {
            EXPECT_EQ(item->getOpacity(), 255);
            EXPECT_TRUE(item->isEnabled());
        }
        // The bar's waiting buttons light up with the base.
        for (std::size_t i = 1; i < b->categoryCount(); ++i) {
            EXPECT_EQ(b->categoryItems()[i]->getOpacity(), 255);
            EXPECT_TRUE(b->categoryItems()[i]->isEnabled());
        }
    }
}

TEST_F(Choices, AnOpenedPanelSlidesItsItemsUpFromBelow) {
    struct Case {
        Panel panel;
        float first;
    };
    JewelleryDesignView* b = openBoard(1);
    for (const Case& c : {Case{Panel::Crown, 60}, Case{Panel::Neckless, 100}, Case{Panel::Breclet, 50},
                          Case{Panel::Fruit, 60}}) {
        // Moves the scroll away from its open place, so the check for (600, 300) can pass only if
        // opening the panel sets it.
        b->panelOf(c.panel).Scroll->setPosition(0, 0);
        (c.panel == Panel::Crown      ? b->CrownVerticalPanel_Open(nullptr)
         : c.panel == Panel::Neckless ? b->NecklessVerticalPanel_Open(nullptr)
         : c.panel == Panel::Breclet  ? b->BrecletVerticalPanel_Open(nullptr)
                                      : b->FruitVerticalPanel_Open(nullptr));
        JewelleryDesignView::Item_Panel& p = b->panelOf(c.panel);
        EXPECT_EQ(p.Scroll->getPosition(), Vec2(600, 300));
        EXPECT_TRUE(p.Scroll->isVisible());
        // The menus start far below and are in place 1.05 seconds later, 100 apart from the
        // panel's first height: the crown's tenth ends at 60 + 900 = 960.
        EXPECT_EQ(p.Menus[0]->getPosition(), Vec2(110, -1500));
        EXPECT_EQ(b->Vertical_Panel_Bg->getPosition(), Vec2(692.464355f, 618.940491f));
        advance(1.05f);
        for (int k = 0; k < 10; ++k) EXPECT_EQ(p.Menus[k]->getPosition(), Vec2(110, c.first + 100 * k)) << k;
    }
    // Only the last one stays open.
    EXPECT_EQ(b->Crown_Panel.Scroll->getPosition(), Vec2(100000, 100000));
    EXPECT_FALSE(b->Crown_Panel.Scroll->isVisible());
}

TEST_F(Choices, ChoosingACrownTwiceLeavesOneBaseAndOneBody) {
    JewelleryDesignView* b = openBoard(1);
    // Counted before a choice is made. The same number after two choices means that the second
    // crown adds no further base or body to the layer.
    const int children = childrenOfDesign(b);
    choose(b, Panel::Crown, 3);
    choose(b, Panel::Crown, 5);
    EXPECT_EQ(childrenOfDesign(b), children);
    EXPECT_EQ(b->Crown_No, 5);
    EXPECT_EQ(b->Crown_Base->getTexture()->getPath(), "CROWN_ (5).png");
    EXPECT_EQ(b->Collision_Body->getTexture()->getPath(), "CROWN_B(5).png");
    EXPECT_EQ(b->Collision_Body->getLocalZOrder(), -2);
    // Nearly invisible but not 0 and not hidden, because the drop test works on drawn pixels and a
    // hidden body would never be hit.
    EXPECT_EQ(b->Collision_Body->getOpacity(), 1);
    EXPECT_EQ(b->Collision_Body->getColor(), vx::Color3B(255, 255, 0));
    EXPECT_TRUE(b->Collision_Body->isVisible());
    EXPECT_EQ(b->Crown_Base->getPosition(), Vec2(367, 722));
    EXPECT_EQ(voices("sparcle for crown.mp3"), 2u);

    // The necklace's body is full and above the base; the bracelet's at 1.4.
    JewelleryDesignView* n = openBoard(2);
    choose(n, Panel::Neckless, 2);
    EXPECT_EQ(n->Collision_Body->getOpacity(), 255);
    EXPECT_EQ(n->Collision_Body->getPosition(), Vec2(360.064148f, 481.987762f));
    EXPECT_EQ(n->Neckless_Base->getPosition(), Vec2(357.064148f, 481.987762f));
    JewelleryDesignView* r = openBoard(3);
    choose(r, Panel::Breclet, 2);
    EXPECT_FLOAT_EQ(r->Breclet_Base->getScale(), 1.4f);
    EXPECT_TRUE(r->Breclet_Base->isVisible());
}

TEST_F(Choices, ACharmComesIntoTheHandAndResetsTheOtherChoices) {
    JewelleryDesignView* b = openBoard(1);
    choose(b, Panel::Crown, 1);
    // Set by hand to a value other than 0, so the reset by a charm choice can be seen.
    Pendent_selected = 4;
    choose(b, Panel::Diamond, 6);
    EXPECT_EQ(b->Diamond_No, 6);
    choose(b, Panel::Flower, 2);
    EXPECT_EQ(b->Diamond_No, 0);
    EXPECT_EQ(b->Flower_No, 2);
    EXPECT_EQ(Pendent_selected, 0);
    vx::Sprite* charm = b->New_Charm.get();
    EXPECT_EQ(charm->getTexture()->getPath(), "flower_ (2).png");
    EXPECT_EQ(charm->getTag(), 10000);
    EXPECT_EQ(b->Held_Tag, 10000);
    EXPECT_EQ(b->Is_Charm_Held, 1);
    EXPECT_EQ(charm->getPosition(), Vec2(370, 686));
    EXPECT_EQ(charm->getLocalZOrder(), 25);
    // Choosing a charm parks the probe far off the board, where it cannot overlap the body until a
    // touch brings it back.
    EXPECT_EQ(b->Probe_Dot->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(b->charmWithTag(9999)->getPosition(), Vec2(370, 686)) << "the earlier charm stays";
    EXPECT_EQ(b->Touch_Mode, 0) << "a fresh board";
}

TEST_F(Choices, ThePendantIsStoredAndShowsTheCamera) {
    JewelleryDesignView* b = openBoard(2);
    choose(b, Panel::Pendent, 7);
    EXPECT_EQ(Pendent_selected, 7);
    // The choice is kept twice, in the global and in the user defaults, and both must agree.
    EXPECT_EQ(vx::UserDefault::getInstance()->getIntegerForKey("b"), 7);
    EXPECT_EQ(b->Charm_Count, 9998) << "no charm";
    EXPECT_TRUE(b->Camera_Menu->isVisible());
    EXPECT_TRUE(b->Retake_Item->isEnabled());
    b->PendentVerticalPanel_Open(nullptr);
    EXPECT_TRUE(b->Camera_Menu->isVisible()) << "the pendant panel keeps them";
    b->FruitVerticalPanel_Open(nullptr);
    EXPECT_FALSE(b->Camera_Menu->isVisible());
    EXPECT_FALSE(b->Camera_Item->isEnabled());
}

TEST_F(Choices, PraiseFollowsAChoiceByOneSecondAndMusicLeavesItAlone) {
    JewelleryDesignView* b = openBoard(1);
    choose(b, Panel::Crown, 1);
    // Sums the plays of all the praise voices, so it does not matter which one the board picks.
    auto praises = [&] {
        std::size_t n = 0;
        for (const char* v : jewellery::kPraise) n += voices(v);
        return n;
    };
    advance(0.95f);
    EXPECT_EQ(praises(), 0u);
    advance(0.05f);
    EXPECT_EQ(praises(), 1u);

    // The diamond arms a praise for one second later and the music comes halfway. If music armed
    // its own, the praise would slip to 1.5 seconds and the count would still be 1 at the check.
    choose(b, Panel::Diamond, 1);
    advance(0.5f);
    choose(b, Panel::Music, 1);
    EXPECT_EQ(voices("8.sparcle for different shapecap.mp3"), 1u);
    advance(0.5f);
    EXPECT_EQ(praises(), 2u) << "the diamond's praise still plays on time";
    choose(b, Panel::Music, 2);
    advance(1.5f);
    EXPECT_EQ(praises(), 2u);
    // Arms a third praise and opens a panel straight away; 1.5 seconds is long enough for it to
    // have played if it were still waiting.
    choose(b, Panel::Diamond, 1);
    b->FruitVerticalPanel_Open(nullptr);
    advance(1.5f);
    EXPECT_EQ(praises(), 2u) << "opening a panel cancels it";
}

TEST_F(Choices, EachPanelOpensWithItsClickAndVoice) {
    JewelleryDesignView* b = openBoard(1);
    // Scripted before the first panel opens, so the voices expected below do not depend on chance.
    vx::rng().script({3, 2, 1});
    b->CrownVerticalPanel_Open(nullptr);
    EXPECT_EQ(voices("select a crown.mp3"), 1u);
    b->NecklessVerticalPanel_Open(nullptr);
    EXPECT_EQ(voices("select a chain of your choice.mp3"), 1u);
    b->BrecletVerticalPanel_Open(nullptr);
    EXPECT_EQ(voices("choose a smart brasclete.mp3"), 1u);
    b->FlowerVerticalPanel_Open(nullptr);
    EXPECT_EQ(voices("you can decorate with fresh flowers.mp3"), 1u);
    EXPECT_EQ(voices("Tapbutton.mp3"), 4u);
    b->AnimalFaceVerticalPanel_Open(nullptr);
    EXPECT_EQ(voices("6.sparcle for different shape.mp3"), 1u);
    EXPECT_EQ(voices("Tapbutton.mp3"), 4u) << "the animal faces have their own click";
}

}  // namespace
