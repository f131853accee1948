// The fourth series' dressed character: which pictures, hues and visibility
// the look record gives its 26 layers, and their drawing order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Globals.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "salon/SalonCharacter.h"
#include "tests/salon/DressupHarness.h"

namespace {

using namespace salon;
using salon_test::picture;

// Builds the dressed character into a bare layer and compares its pictures, hues, visibility and
// drawing order with what the two global look arrays hold. The set-up puts the record into its
// start-up state and runs a scene around the layer. A test then writes the slots it cares about,
// calls build(), and reads the sprites back through the character's accessors. The record has to
// be written before build(), because the dressing step reads it at that moment. The parameterised
// looks share this path, while the plain tests check the layer table, the sparkles and that the
// record is only read.
class CharacterBuilder : public salon_test::SalonHarness {
  protected:
    void SetUp() override {
        SalonHarness::SetUp();
        // Item 0 is a real item, so a record of zeros would dress the character. This runs before
        // a test writes its own slots, otherwise it would overwrite them.
        salon_test::startUpLook();
        layer = vx::Layer::create();
        vx::Scene* scene = vx::Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }
    // Creates the sprites first and dresses them second, since the dressing changes sprites that
    // must already exist. It is kept out of SetUp so that each test can fill the record
    // beforehand.
    void build() {
        character.buildDressedCharacter(layer);
        character.dressFromLookRecord();
    }

    vx::Layer* layer = nullptr;
    SalonCharacter character;
};

// One case of the parameterised test: `record` writes the globals before the build and `expect`
// checks the finished character. The name becomes part of the test's name, so it must be unique
// and hold only characters googletest accepts there.
struct Look {
    const char* name;
    std::function<void()> record;
    std::function<void(const SalonCharacter&)> expect;
};

// The assertion stops a null sprite from being dereferenced, but it returns from this helper only,
// so the caller's remaining checks still run. `what` tells the failures apart, as many layers
// share this line.
void expectHue(SpriteWithHue* sprite, float hue, const char* what) {
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_FLOAT_EQ(sprite->getHue(), hue) << what;
}

class CharacterLooks : public CharacterBuilder, public ::testing::WithParamInterface<Look> {};

TEST_P(CharacterLooks, BuildFromTheRecord) {
    // The record must be filled before build(), which applies it once; a later change to the
    // arrays would not reach the sprites checked here.
    GetParam().record();
    build();
    GetParam().expect(character);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CharacterLooks,
    ::testing::Values(Look{"AllNone", [] { Color_Piker[14] = 0.7f; },
                           [](const SalonCharacter& c) {
                               EXPECT_EQ(picture(c.eyeBall()), "DV_eyeball.png");
                               EXPECT_EQ(picture(c.lipsOverlay()), "CH_lips.png");
                               EXPECT_EQ(picture(c.eyeLinerOverlay()), "Ch_Eye_Linerdefult.png");
                               // With no hair item recorded the character still wears hair: the
                               // default is the picture numbered 9, with hue 0.
                               EXPECT_EQ(picture(c.wornHair()), "Dressup_Used_eye_Hair_9.png");
                               expectHue(c.wornHair(), 0, "hair");
                               EXPECT_EQ(picture(c.sareeFront()), "Ch_SAree.png");
                               EXPECT_EQ(picture(c.sareeBack()), "Saree_def_Back.png");
                               // Hue slot 14 colours both halves of the sari even when no sari
                               // item is recorded, so the default pictures show 0.7 as well.
                               expectHue(c.sareeFront(), 0.7f, "sari front");
                               expectHue(c.sareeBack(), 0.7f, "sari back");
                               // The casts give the list a single element type; hue sprites and
                               // plain sprites mixed would not let the compiler deduce one.
                               for (vx::Sprite* hidden :
                                    {static_cast<vx::Sprite*>(c.bindiOverlay()),
                                     static_cast<vx::Sprite*>(c.blushOverlay()),
                                     static_cast<vx::Sprite*>(c.eyeShadowOverlay()), c.eyeLashOverlay()})
                                   EXPECT_FALSE(hidden->isVisible()) << picture(hidden);
                               // Tools 3 to 11 are the nine jewels. Each sparkle is a child of its
                               // jewel, so hiding the jewel is enough to hide the sparkle.
                               for (int tool = 3; tool <= 11; ++tool) {
                                   vx::Sprite* sparkle = c.wornSparkle(tool);
                                   ASSERT_NE(sparkle, nullptr) << tool;
                                   EXPECT_FALSE(sparkle->getParent()->isVisible()) << tool;
                                   EXPECT_FALSE(sparkle->isVisibleInTree()) << tool;
                               }
                           }},
                      // The main menu leaves 0.2 in every hue: the default sari shows it
                      // already, the default hair does not.
                      Look{"AfterTheMainMenu", [] { salon_test::mainMenuLook(); },
                           [](const SalonCharacter& c) {
                               expectHue(c.sareeFront(), 0.2f, "sari front");
                               expectHue(c.sareeBack(), 0.2f, "sari back");
                               expectHue(c.wornHair(), 0, "hair");
                               EXPECT_EQ(picture(c.sareeFront()), "Ch_SAree.png");
                           }},
                      Look{"ItemZeroIsReal",
                           [] {
                               // Slots 14, 3 and 7 are the sari, the hair and the earring. Zero
                               // has to count as an item here, so code that treats 0 as "nothing
                               // worn" would fail this case.
                               Menage_ALl_Item[14] = 0;
                               Menage_ALl_Item[3] = 0;
                               Menage_ALl_Item[7] = 0;
                               Color_Piker[14] = 1.5f;
                               Color_Piker[3] = 0.4f;
                           },
                           [](const SalonCharacter& c) {
                               EXPECT_EQ(picture(c.sareeFront()), "Dressup_Used_saree_0.png");
                               EXPECT_EQ(picture(c.sareeBack()), "Saree_Back_0.png");
                               EXPECT_TRUE(c.sareeBack()->isVisible());
                               expectHue(c.sareeFront(), 1.5f, "sari front");
                               expectHue(c.sareeBack(), 1.5f, "sari back");
                               EXPECT_EQ(picture(c.wornHair()), "Dressup_Used_eye_Hair_0.png");
                               // The hair takes its hue from slot 3 only once an item is recorded
                               // there; without one it stays at 0, as the two cases above expect.
                               expectHue(c.wornHair(), 0.4f, "hair with an item");
                               EXPECT_TRUE(c.wornEarring()->isVisible());
                               EXPECT_EQ(picture(c.wornEarring()), "Dressup_Used_earring_0.png");
                           }},
                      // Every slot worn, with a hue of its own: tikka and blush keep hue 0.
                      Look{"EverySlot",
                           [] {
                               // All slots hold the same item, so the pictures cannot reveal a
                               // mixed-up slot. The hues can: each is a tenth of its slot number,
                               // so a sprite reading slot 8 shows 0.8 and one reading slot 4 shows
                               // 0.4.
                               for (int slot = 0; slot < 30; ++slot) {
                                   Menage_ALl_Item[slot] = 4;
                                   Color_Piker[slot] = 0.1f * static_cast<float>(slot);
                               }
                           },
                           [](const SalonCharacter& c) {
                               EXPECT_EQ(picture(c.eyeBall()), "Dressup_Used_eyeball_4.png");
                               EXPECT_EQ(picture(c.eyeLinerOverlay()), "Dressup_Used_eyeliner_4.png");
                               EXPECT_EQ(picture(c.lipsOverlay()), "Dressup_Used_Lips_4.png");
                               EXPECT_EQ(picture(c.eyeLashOverlay()), "Dressup_Used_Eye_Lash_4.png");
                               EXPECT_TRUE(c.eyeLashOverlay()->isVisible());
                               EXPECT_EQ(picture(c.blushOverlay()), "Dressup_Used_Blush_4.png");
                               EXPECT_TRUE(c.blushOverlay()->isVisible());
                               expectHue(c.blushOverlay(), 0, "blush");
                               EXPECT_EQ(picture(c.bindiOverlay()), "Dressup_Used_Bindi_4.png");
                               expectHue(c.bindiOverlay(), 0.8f, "bindi");
                               EXPECT_EQ(picture(c.eyeShadowOverlay()), "Dressup_Used_eye_shadow_4.png");
                               expectHue(c.eyeShadowOverlay(), 0.4f, "eye shadow");
                               EXPECT_EQ(picture(c.wornTikka()), "Dress_Used_tikko_4.png");
                               // The tikka's own slot is 9, which holds 0.9 in this case, so a hue
                               // of 0 shows that the recorded value is left unused.
                               expectHue(c.wornTikka(), 0, "tikka");
                               // Pairs each jewel with its slot in the record. Slot numbers are
                               // not tool numbers: the earring is tool 3 but slot 7.
                               struct Jewel {
                                   SpriteWithHue* sprite;
                                   const char* picture;
                                   int slot;
                               };
                               for (const Jewel& j :
                                    {Jewel{c.wornEarring(), "Dressup_Used_earring_4.png", 7},
                                     Jewel{c.wornLongNecklace(), "Dressup_Used_Long_Nacklash_4.png", 11},
                                     Jewel{c.wornMiddleNecklace(), "Dressup_Used_Middal_Nacklash_4.png", 12},
                                     Jewel{c.wornUpNecklace(), "Dressup_Used_Up_Nacklash_4.png", 13},
                                     Jewel{c.wornBajubandh(), "Dressup_Used_Bajubandh_4.png", 15},
                                     Jewel{c.wornBangles(), "Dressup_Used_Bangels_4.png", 16},
                                     Jewel{c.wornKandoro(), "Dressup_Used_Kandoro_4.png", 18},
                                     Jewel{c.wornNosePin(), "Dressup_Used_nosepin_4.png", 10}}) {
                                   EXPECT_TRUE(j.sprite->isVisible()) << j.picture;
                                   EXPECT_EQ(picture(j.sprite), j.picture);
                                   // The same expression as in the record above, so the expected
                                   // value follows the slot: 0.7 for the earring in slot 7, 1.0
                                   // for the nose pin in slot 10.
                                   expectHue(j.sprite, 0.1f * static_cast<float>(j.slot), j.picture);
                               }
                               // The sparkles keep the pictures they were built with.
                               EXPECT_EQ(picture(c.wornSparkle(3)), "Dressup_Used_earring_P_0.png");
                               // The counterpart of the first case: once the earring is visible
                               // its sparkle shows too.
                               EXPECT_TRUE(c.wornSparkle(3)->isVisibleInTree());
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterBuilder, LayersDrawInTheTablesOrderWithTheNosePinOnTop) {
    // Stays -1 if the hook is never called, which then fails the comparison below.
    int afterEyeBall = -1;
    character.buildDressedCharacter(layer,
                                    [&] { afterEyeBall = static_cast<int>(layer->getChildrenCount()); });
    character.dressFromLookRecord();
    // Asserted rather than expected, because the loop below indexes the children up to this count.
    ASSERT_EQ(layer->getChildrenCount(), static_cast<std::size_t>(kCharacterLayerCount));
    EXPECT_EQ(afterEyeBall, kEyeBall + 1);  // the hook runs right after the eyeball
    for (int i = 0; i < kCharacterLayerCount; ++i) {
        vx::Sprite* sprite = character.layer(static_cast<CharacterLayer>(i));
        ASSERT_NE(sprite, nullptr) << i;
        // Siblings with equal z-order draw in the order they were added, so the child index must
        // match the table index. The nose pin alone has z-order 1, which lifts it above the
        // others.
        EXPECT_EQ(layer->getChildren()[i], sprite) << kCharacterRows[i].picture;
        EXPECT_EQ(sprite->getLocalZOrder(), i == kWornNosePin ? 1 : 0) << kCharacterRows[i].picture;
        // A layer is reachable as a hue sprite exactly when its table row asks for hue; for the
        // others hueLayer() gives null, so callers must check.
        EXPECT_EQ(character.hueLayer(static_cast<CharacterLayer>(i)) != nullptr, kCharacterRows[i].hue);
        // Holds only for the start-up look, where dressing leaves every layer with the picture
        // from its table row.
        EXPECT_EQ(picture(sprite), kCharacterRows[i].picture);
    }
    EXPECT_EQ(character.bodyShadow()->getOpacity(), 100);
    EXPECT_FLOAT_EQ(character.bodyShadow()->getScaleX(), 1.2f);
    EXPECT_EQ(character.dollBody()->getPosition(), vx::Vec2(408, 523));
}

// Checks each jewel tool's sparkle for its parent, picture, place and animation. Nothing is worn
// here, so the sparkles must exist and be animated even while their jewels are hidden.
TEST_F(CharacterBuilder, SparklesSitAtTheCentreOfTheirJewels) {
    build();
    struct Sparkle {
        int tool;
        vx::Sprite* jewel;
        const char* picture;
    };
    for (const Sparkle& s :
         {Sparkle{3, character.wornEarring(), "Dressup_Used_earring_P_0.png"},
          Sparkle{4, character.wornLongNecklace(), "Dressup_Used_Long_Nacklash_P_0.png"},
          Sparkle{5, character.wornMiddleNecklace(), "Dressup_Used_Middal_Nacklash_P_0.png"},
          Sparkle{6, character.wornUpNecklace(), "Dressup_Used_Up_Nacklash_P_0.png"},
          Sparkle{7, character.wornBajubandh(), "Dressup_Used_Bajubandh_P_0.png"},
          Sparkle{8, character.wornBangles(), "Dressup_Used_Bangels_P_0.png"},
          Sparkle{9, character.wornKandoro(), "Dressup_Used_Kandoro_P_0.png"},
          Sparkle{10, character.wornNosePin(), "Dressup_Used_nosepin_P_0.png"},
          // the tikka borrows the nose pin's sparkle
          Sparkle{11, character.wornTikka(), "Dressup_Used_nosepin_P_0.png"}}) {
        vx::Sprite* sparkle = character.wornSparkle(s.tool);
        ASSERT_NE(sparkle, nullptr) << s.tool;
        EXPECT_EQ(sparkle->getParent(), s.jewel) << s.tool;
        EXPECT_EQ(picture(sparkle), s.picture) << s.tool;
        const vx::Size size = s.jewel->getContentSize();
        // A child's position is in its parent's own space, so the centre is half the content size:
        // a jewel of 100 by 60 would have its sparkle at (50, 30), wherever the jewel itself
        // stands.
        EXPECT_EQ(sparkle->getPosition(), vx::Vec2(size.width / 2, size.height / 2)) << s.tool;
        EXPECT_EQ(sparkle->getNumberOfRunningActions(), 1u) << s.tool;
    }
    // Tools 2 and 12 lie just outside the jewel range of 3 to 11; asking for their sparkle gives
    // null.
    EXPECT_EQ(character.wornSparkle(2), nullptr);
    EXPECT_EQ(character.wornSparkle(12), nullptr);
}

TEST_F(CharacterBuilder, BuildingLeavesTheRecordAlone) {
    salon_test::mainMenuLook();
    // Gives the dressing a real item to apply besides the menu's hues, so that the comparison
    // covers more than the default path.
    Menage_ALl_Item[14] = 3;
    int items[30];
    float hues[30];
    // The copy's length comes from the globals, so the local arrays must be at least as long as
    // they are; a longer record needs longer copies here.
    std::copy(std::begin(Menage_ALl_Item), std::end(Menage_ALl_Item), items);
    std::copy(std::begin(Color_Piker), std::end(Color_Piker), hues);
    build();
    EXPECT_TRUE(std::equal(std::begin(items), std::end(items), Menage_ALl_Item));
    // Exact comparison is right for these floats, since they were copied and never recalculated.
    EXPECT_TRUE(std::equal(std::begin(hues), std::end(hues), Color_Piker));
}

}  // namespace
