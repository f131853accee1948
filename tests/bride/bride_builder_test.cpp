// The dressed bride: which pictures the records select, where each scene
// puts her parts, the salon's lash rewrite, the crown, and the hair rebuilt
// from the hair choices on the placeholder style skeleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bride/BrideCharacter.h"
#include "bride/hair_salonData.h"
#include "common/SkeletonDataCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/BrideHarness.h"

namespace {

using bride::BridePictures;
using bride::BrideStage;

// Gives an empty string for a null sprite or one without a texture, so a wrong picture shows up as
// a failed comparison instead of a crash.
std::string picture(vx::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// Fixture that starts from empty choice records and builds `bride` into a scene of its own. The
// records are globals read when the bride is built, so a test sets them first, then calls
// buildOn(), then looks at the nodes through the accessors of `bride`.
class BrideBuilder : public bride_test::BrideHarness {
  protected:
    void SetUp() override {
        BrideHarness::SetUp();
        SkeletonDataCache::install();
        // The two records mark "nothing chosen" differently. A dress entry uses 16, because 0 is
        // already a real choice there (the first item), while a makeup entry uses 0.
        for (int& v : SelectedItemDs) v = 16;
        for (int& v : SelectedItem) v = 0;
        isDress = 0;
    }
    void TearDown() override {
        // The skeleton cache goes before the base fixture is torn down, the reverse of the order
        // in SetUp().
        SkeletonDataCache::uninstall();
        SkeletonDataCache::forgetProcessData();
        BrideHarness::TearDown();
    }

    // A scene whose layer holds the bride built for the stage.
    vx::Layer* buildOn(BrideStage stage) {
        vx::Scene* scene = vx::Scene::create();
        vx::Layer* layer = vx::Layer::create();
        scene->addChild(layer);
        // Works both as the first scene and as a later one, so a test can build several stages in
        // turn. After a replacement one frame is stepped, so that the new scene is in place before
        // the bride is built into its layer.
        if (running()) {
            director()->replaceScene(scene);
            step();
        } else {
            runScene(scene);
        }
        bride.build(layer, stage);
        return layer;
    }

    // Slots of the bride's hair that show, by name.
    std::set<std::string> shownSlots() const {
        // Needs a stage that builds hair: hair() is null in the salon and is not checked here. Any
        // alpha above 0 counts as shown, so a slot halfway through a fade is in the set too; wait
        // out the fade before comparing.
        std::set<std::string> shown;
        for (vx::skel::Slot* slot : bride.hair()->getSkeleton()->getSlots())
            if (slot->getColor().a > 0) shown.insert(slot->getName());
        return shown;
    }

    // Holds on to the nodes of the last build. Tests that build again first assign a fresh
    // BrideCharacter(), so nothing from the replaced scene is carried into the next one.
    BrideCharacter bride;
};

// The empty value goes into the file names as it is: 16 after the prefix "Gloves1" gives
// Gloves116, and after "Gloves2" gives Gloves216. Names are checked for hidden parts as well,
// since a picture is selected whether or not it shows.
TEST_F(BrideBuilder, AnEmptyDressRecordShowsTheEmptyChoicePicturesAndNoGlovesOrBag) {
    const BridePictures p = bride::bridePictures();
    EXPECT_EQ(p.shoes.file, "Phase5_Dressup_Shoes16.png");
    EXPECT_TRUE(p.shoes.visible);
    EXPECT_EQ(p.fullDress.file, "Phase5_Dressup_FullDress16.png");
    EXPECT_TRUE(p.fullDress.visible);
    EXPECT_EQ(p.bottom.file, "Phase5_Dressup_USe_Bottom16.png");
    EXPECT_FALSE(p.bottom.visible);
    EXPECT_EQ(p.top.file, "Phase5_Dressup_FullDress16.png") << "an unchosen top shows the empty full dress";
    EXPECT_FALSE(p.top.visible);
    EXPECT_EQ(p.lowerGlove.file, "Phase5_Dressup_Gloves116.png");
    EXPECT_EQ(p.upperGlove.file, "Phase5_Dressup_Gloves216.png");
    EXPECT_FALSE(p.lowerGlove.visible);
    EXPECT_FALSE(p.upperGlove.visible);
    EXPECT_EQ(p.handBag.file, "Phase5_Dressup_HandBag16.png");
    EXPECT_FALSE(p.handBag.visible);
}

// The picture number is the entry plus one: 0 gives Shoes1, 3 gives HandBag4, 4 gives Top5. Gloves
// at 15 therefore give Gloves116, the very file of the empty record, and only the visible flag
// tells the last item from no gloves.
TEST_F(BrideBuilder, ADressEntryShowsThePictureOneAboveItsValue) {
    SelectedItemDs[8] = 0;   // shoes: the first item
    SelectedItemDs[7] = 15;  // gloves: the last item is picture 16, shown
    SelectedItemDs[9] = 3;
    SelectedItemDs[5] = 4;
    SelectedItemDs[6] = 0;
    // Switches from the full dress to the separate top and bottom: those two become visible and
    // the full dress is hidden.
    isDress = 1;
    const BridePictures p = bride::bridePictures();
    EXPECT_EQ(p.shoes.file, "Phase5_Dressup_Shoes1.png");
    EXPECT_EQ(p.lowerGlove.file, "Phase5_Dressup_Gloves116.png");
    EXPECT_TRUE(p.lowerGlove.visible);
    EXPECT_TRUE(p.upperGlove.visible);
    EXPECT_EQ(p.handBag.file, "Phase5_Dressup_HandBag4.png");
    EXPECT_TRUE(p.handBag.visible);
    EXPECT_EQ(p.top.file, "Phase5_Dressup_Top5.png");
    EXPECT_EQ(p.bottom.file, "Phase5_Dressup_USe_Bottom1.png");
    EXPECT_TRUE(p.top.visible);
    EXPECT_TRUE(p.bottom.visible);
    EXPECT_FALSE(p.fullDress.visible);

    // With isDress still 1, an empty top falls back to the empty full dress picture but stays
    // visible. Its visibility follows isDress here, not the entry.
    SelectedItemDs[5] = 16;
    EXPECT_EQ(bride::bridePictures().top.file, "Phase5_Dressup_FullDress16.png");
    EXPECT_TRUE(bride::bridePictures().top.visible);
}

TEST_F(BrideBuilder, TheEyesShowTheRecordedLensAndZeroOrTenShowTheDefault) {
    const struct {
        int recorded;
        const char* eyes;
    } cases[] = {{0, "Phase5_Dressup_EyeBalldf.png"},
                 {10, "Phase5_Dressup_EyeBalldf.png"},
                 {1, "Phase5_Dressup_EyeBall1.png"},
                 {3, "Phase5_Dressup_EyeBall3.png"},
                 {9, "Phase5_Dressup_EyeBall9.png"}};
    // Lens numbers are used without the plus one of the dress entries: a recorded 3 shows
    // EyeBall3.
    for (const auto& c : cases) {
        SelectedItem[0] = c.recorded;
        EXPECT_EQ(bride::bridePictures().eyeBalls.file, c.eyes) << c.recorded;
    }
}

TEST_F(BrideBuilder, MakeupDefaultsAndChoices) {
    BridePictures p = bride::bridePictures();
    EXPECT_EQ(p.lips.file, "Phase5_Dressup_Lips1.png");
    EXPECT_TRUE(p.lips.visible) << "lips show even with nothing chosen";
    EXPECT_EQ(p.eyeLashes.file, "Phase5_Dressup_EyeLashDF.png");
    EXPECT_TRUE(p.eyeLashes.visible);
    EXPECT_EQ(p.blush.file, "Phase5_Dressup_Blusha1.png");
    EXPECT_FALSE(p.blush.visible);
    EXPECT_FALSE(p.earRings.visible);
    EXPECT_FALSE(p.necklace.visible);

    // The values differ from each other so that a mix-up of entries would show in the file names:
    // 12 ends the lips' name, 4 the shadow's, 2 the liner's and 7 the earrings'.
    SelectedItem[8] = 12;
    SelectedItem[3] = 4;
    SelectedItem[15] = 2;
    SelectedItem[9] = 7;
    SelectedItem[12] = 1;  // second blush set, picture 2
    SelectedItem[13] = 2;  // not 1: stays hidden
    // `p` is a snapshot, so it has to be taken again after the records change.
    p = bride::bridePictures();
    EXPECT_EQ(p.lips.file, "Phase5_Dressup_Lips12.png");
    EXPECT_EQ(p.eyeShadow2.file, "Phase5_Dressup_shadow14.png");
    EXPECT_TRUE(p.eyeShadow2.visible);
    EXPECT_EQ(p.eyeLiner2.file, "Phase5_Dressup_Liner12.png");
    EXPECT_EQ(p.earRings.file, "Phase5_Dressup_EarRing7.png");
    EXPECT_TRUE(p.earRings.visible);
    // Each picture of this set has an entry of its own that acts as a switch, on only at exactly
    // 1. Entry 12 drives index 1 and entry 13 drives index 2. File numbers run one ahead of the
    // index, so index 2 is Blushun3, and it is set even while hidden.
    EXPECT_FALSE(p.blushSet2[0].visible);
    EXPECT_TRUE(p.blushSet2[1].visible);
    EXPECT_FALSE(p.blushSet2[2].visible);
    EXPECT_EQ(p.blushSet2[2].file, "Phase5_Dressup_Blushun3.png");
}

TEST_F(BrideBuilder, OnlyTheSalonGivesUncolouredLashesColourOne) {
    const struct {
        BrideStage stage;
        const char* lashes;
        int recordAfter;
    } cases[] = {{BrideStage::HairSalon, "Phase5_Dressup_EyeLash2_1.png", 1},
                 {BrideStage::Show, "Phase5_Dressup_EyeLash2_0.png", 0},
                 {BrideStage::Dressup, "Phase5_Dressup_EyeLash2_0.png", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        // Both entries are set again for each case because the salon writes to the record. Without
        // this the Show case would start from the colour 1 left by the salon and expect the wrong
        // picture. Style 2 with colour 0 reads EyeLash2_0; the salon turns the 0 into 1 and shows
        // EyeLash2_1.
        SelectedItem[4] = 2;
        SelectedItem[5] = 0;
        bride = BrideCharacter();
        buildOn(c.stage);
        EXPECT_EQ(picture(bride.eyeLashes()), c.lashes);
        EXPECT_EQ(SelectedItem[5], c.recordAfter);
    }
}

// Pins the node tree and places of each stage, since the same parts hang from different parents.
// In the salon the body shares the character layer and the face lies inside it; in the dress-up
// the face, earrings, hair and crown sit directly on the scene's layer; in the show the body has a
// separate layer.
TEST_F(BrideBuilder, EachSceneGetsItsOwnLayersAndPlaces) {
    vx::Layer* salon = buildOn(BrideStage::HairSalon);
    EXPECT_EQ(bride.characterLayer()->getParent(), salon);
    EXPECT_EQ(bride.characterLayer()->getLocalZOrder(), 4);
    EXPECT_EQ(bride.bodyLayer(), bride.characterLayer());
    EXPECT_EQ(bride.faceLayer()->getParent(), bride.characterLayer());
    EXPECT_EQ(bride.earRings()->getParent(), bride.faceLayer());
    EXPECT_EQ(bride.necklace()->getLocalZOrder(), 4);
    EXPECT_EQ(bride.hair(), nullptr) << "the salon grows its own hair";
    EXPECT_EQ(bride.crown(), nullptr);
    EXPECT_EQ(bride.body()->getPosition(), vx::Vec2(340, 548));
    EXPECT_EQ(bride.lips()->getPosition(), vx::Vec2(380, 840));
    EXPECT_EQ(bride.lips()->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(bride.earRings()->getRotation(), 5);
    EXPECT_FLOAT_EQ(bride.earRings()->getScaleX(), 0.93f);

    bride = BrideCharacter();
    vx::Layer* dressup = buildOn(BrideStage::Dressup);
    EXPECT_EQ(bride.faceLayer()->getParent(), dressup);
    EXPECT_EQ(bride.earRings()->getParent(), dressup);
    EXPECT_EQ(bride.necklace()->getParent(), bride.characterLayer());
    EXPECT_EQ(bride.necklace()->getLocalZOrder(), 6);
    ASSERT_NE(bride.hair(), nullptr);
    EXPECT_EQ(bride.hair()->getParent(), dressup);
    EXPECT_EQ(bride.hair()->getPosition(), vx::Vec2(393, 137));
    EXPECT_FLOAT_EQ(bride.hair()->getScaleX(), 0.72f);
    EXPECT_EQ(bride.crown()->getParent(), dressup);

    bride = BrideCharacter();
    buildOn(BrideStage::Show);
    EXPECT_EQ(bride.characterLayer()->getPosition(), vx::Vec2(175, 2));
    EXPECT_NE(bride.bodyLayer(), bride.characterLayer());
    EXPECT_EQ(bride.body()->getParent(), bride.bodyLayer());
    EXPECT_EQ(bride.necklace()->getParent(), bride.bodyLayer());
    EXPECT_FLOAT_EQ(bride.faceLayer()->getPositionX(), -5);
    EXPECT_EQ(bride.hair()->getParent(), bride.characterLayer());
    EXPECT_EQ(bride.hair()->getPosition(), vx::Vec2(388, 137));
    // The show's bride starts fully transparent and is opaque within 0.55 s. The lips are checked
    // by displayed opacity, which includes what their parents pass down.
    EXPECT_EQ(bride.characterLayer()->getOpacity(), 0);
    advance(0.55f);
    EXPECT_EQ(bride.characterLayer()->getOpacity(), 255);
    EXPECT_EQ(bride.lips()->getDisplayedOpacity(), 255) << "the fade reaches the face";
}

// Band 0 still creates and places the crown and only hides it, so crown() is not null in this
// stage even without a choice.
TEST_F(BrideBuilder, TheCrownShowsTheChosenBandAndHidesWithoutOne) {
    SelectedBand = 0;
    buildOn(BrideStage::Dressup);
    EXPECT_FALSE(bride.crown()->isVisible());
    EXPECT_EQ(bride.crown()->getPosition(), vx::Vec2(387, 906));

    SelectedBand = 3;
    bride = BrideCharacter();
    buildOn(BrideStage::Show);
    EXPECT_TRUE(bride.crown()->isVisible());
    EXPECT_EQ(picture(bride.crown()), "HairSalon_Crown_3.png");
}

// Reading the rows: an undyed style shows its "_D" slots and ignores the colour, so style 2 with
// colour 5 still gives 2_D to 2_D_4. Once dyed, that style gives 2_C5, decoration 1 adds 2_De_1
// and pin 3 adds 2_3. Some pairs need a further slot whose name breaks the pattern, such as 4_C2_4
// for style 2 in colour 4 and 3_C_3 for style 3 in colour 3.
TEST_F(BrideBuilder, TheHairShowsWhatTheChoicesSelectAndNothingElse) {
    const struct {
        int style, colour, decoration, pin;
        bool coloured;
        std::set<std::string> shown;
    } cases[] = {
        {1, 0, 0, 0, false, {"1_D", "1_D_1", "1_D_2"}},
        {3, 0, 0, 0, false, {"3_D", "3_D_1", "3_D_2", "3_D_3"}},
        {2, 5, 0, 0, false, {"2_D", "2_D_1", "2_D_2", "2_D_3", "2_D_4"}},  // not yet dyed
        {2, 5, 1, 3, true, {"2_C5", "2_De_1", "2_3"}},
        {1, 1, 0, 0, true, {"1_C1", "1_C1_1"}},
        {4, 1, 0, 0, true, {"4_C1"}},
        {3, 3, 0, 0, true, {"3_C3", "3_C_3"}},
        {2, 4, 5, 6, true, {"2_C4", "4_C2_4", "2_De_5", "2_6"}},
        {4, 6, 0, 0, true, {"4_C6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " colour " << c.colour);
        choise_hair = c.style;
        choise_color_hair = c.colour;
        choise_four_hair = c.decoration;
        choise_five_hair = c.pin;
        temp_ex_work = c.coloured;
        bride = BrideCharacter();
        buildOn(BrideStage::Dressup);
        ASSERT_NE(bride.hair(), nullptr);
        EXPECT_EQ(bride.hair()->getCurrent(0)->getAnimationName(), "Idle");
        // Long enough for the style's fade to end; the loop below wants full alpha on each
        // expected slot, not just some.
        advance(1.1f);
        EXPECT_EQ(shownSlots(), c.shown);
        for (const std::string& slot : c.shown)
            EXPECT_FLOAT_EQ(bride.hair()->findSlot(slot)->getColor().a, 1);
    }
}

TEST_F(BrideBuilder, DecorationAndPinShowAtOnceWhileTheStyleFadesIn) {
    choise_hair = 2;
    choise_four_hair = 4;
    choise_five_hair = 2;
    buildOn(BrideStage::Dressup);
    // Stops in the middle of the style's fade. The wide bounds below only ask that the style is
    // partly in, while the decoration and pin must already be at full alpha.
    advance(0.25f);
    EXPECT_FLOAT_EQ(bride.hair()->findSlot("2_De_4")->getColor().a, 1);
    EXPECT_FLOAT_EQ(bride.hair()->findSlot("2_2")->getColor().a, 1);
    const float style = bride.hair()->findSlot("2_D")->getColor().a;
    EXPECT_GT(style, 0.3f);
    EXPECT_LT(style, 0.7f);
}

TEST_F(BrideBuilder, TheStyleSkeletonCarriesEverySlotTheScenesName) {
    buildOn(BrideStage::Dressup);
    std::vector<std::string> missing;
    std::vector<std::string> wanted = hair_salon_data::styleSlots();
    // Pins the size of the shared slot list, so adding or removing a name there means changing
    // this number too. The five names added next are not part of that count.
    EXPECT_EQ(wanted.size(), 149u);
    for (const char* extra : {"3_C_3", "4_C1_4", "4_C2_4", "4_C3_4", "4_C4_4"}) wanted.push_back(extra);
    for (const std::string& slot : wanted)
        if (!bride.hair()->findSlot(slot)) missing.push_back(slot);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    // Its box is there to be drawn and picked while slots show.
    bride.hair()->getSkeleton()->setSlotsToSetupPose();
    EXPECT_GT(bride.hair()->getBoundingBox().size.width, 0);
}

// Style, colour and decoration are all chosen, so the rebuild has slots to look up that this
// figure lacks. The salon stage is used because it builds no hair of its own, and the skeleton is
// handed to HairRebuild() directly.
TEST_F(BrideBuilder, ASkeletonWithoutTheHairSlotsIsLeftHarmless) {
    choise_hair = 2;
    choise_color_hair = 3;
    temp_ex_work = true;
    choise_four_hair = 1;
    vx::Layer* layer = buildOn(BrideStage::HairSalon);
    vx::skel::SkeletonNode* other = vx::skel::SkeletonNode::create(VX_TEST_FIXTURES "/skeleton/figure.json",
                                                                   VX_TEST_FIXTURES "/skeleton/figure.atlas");
    ASSERT_NE(other, nullptr);
    layer->addChild(other);
    bride.HairRebuild(other);
    advance(1.1f);
    for (vx::skel::Slot* slot : other->getSkeleton()->getSlots())
        EXPECT_FLOAT_EQ(slot->getColor().a, 0) << slot->getName() << ": every slot is hidden, none shown";
    // A null skeleton must be accepted; the test passes by getting past this call.
    bride.HairRebuild(nullptr);
}

}  // namespace
