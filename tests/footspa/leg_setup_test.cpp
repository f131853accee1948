// Leg decoration as it is built: the two leg layers, the mirrored right leg
// and its boxes, which equal-z sibling lies on top, the start state of every
// panel, button and decoration, the toe hints, the camera items, the welcome
// pop-up's open sound, and a second visit that finds every toe wiped and the
// nail globals back at shape 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

// Checks the leg scene as set-up leaves it, before the player has done anything beyond entering.
// Most tests enter with the welcome still open and read positions, scales, tags and visibility
// straight from the scene's members. The timing test steps frame by frame, because set-up actions
// start one frame late. The last test fills the files, stored keys and globals with leftovers,
// enters again and checks that set-up cleared them.
class LegSetup : public footspa_test::LegHarness {
  protected:
    static int indexOf(vx::Node* child) {
        // Siblings of equal z are drawn in this order, so a greater index lies on top. The
        // comparison says nothing about siblings whose z differs, and the child must have a
        // parent.
        const auto& siblings = child->getParent()->getChildren();
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
    }
};

TEST_F(LegSetup, LegLayersSitAtTheirOffsetsAndTheRightLegIsMirroredWithProperBoxes) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->leftLegLayer->getPosition(), Vec2(30, 101));
    EXPECT_EQ(s->rightLegLayer->getPosition(), Vec2(-10, 101));
    // Both layers have the same positive scale, so the mirroring is done sprite by sprite and not
    // by flipping the right layer.
    for (vx::Layer* layer : {s->leftLegLayer.get(), s->rightLegLayer.get()}) {
        EXPECT_FLOAT_EQ(layer->getScaleX(), 0.85f);
        EXPECT_FLOAT_EQ(layer->getScaleY(), 0.85f);
    }
    EXPECT_TRUE(s->leftLegLayer->isVisible());
    EXPECT_FALSE(s->rightLegLayer->isVisible());
    EXPECT_EQ(picture(s->legs[kLeft].get()), "S_Leg_1.png");
    EXPECT_FALSE(s->legs[kLeft]->isFlippedX());
    // The leg picture is mirrored by its flip flag, while the toes and decorations below are
    // mirrored by a negative x scale.
    EXPECT_TRUE(s->legs[kRight]->isFlippedX());
    EXPECT_EQ(s->legs[kRight]->getPosition(), Vec2(374, 379));

    // Every mirrored sprite keeps a box of positive size centred on its point.
    struct Case {
        const char* what;
        vx::Sprite* sprite;
        Vec2 at;
        float scaleX;
    };
    const Case cases[] = {
        {"big toe", s->toeNails[kRight][0].get(), {296, 786}, -0.21f},
        {"small toe glow", s->toeGlows[kRight][4].get(), {497, 668}, -0.085f},
        {"tattoo", s->tattoos[kRight].get(), {373, 379}, -1},
        {"slipper front", s->slipperFronts[kRight].get(), {374, 378}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getPosition(), c.at);
        EXPECT_FLOAT_EQ(c.sprite->getScaleX(), c.scaleX);
        // A negative scale could turn the box inside out, with a negative width, and then no tap
        // would fall inside it. The big toe, for one, has scale -0.21 and must still have a box
        // centred on x 296.
        const vx::Rect box = c.sprite->getBoundingBox();
        EXPECT_GT(box.size.width, 0);
        EXPECT_NEAR(box.getMidX(), c.at.x, 0.01);
        EXPECT_NEAR(box.getMidY(), c.at.y, 0.01);
    }
    // The leg reaches the toes.
    const vx::Rect leftLeg = s->legs[kLeft]->getBoundingBox();
    // The leg's box and the toe spots are both in the leg layer's own units, so they compare
    // without conversion.
    for (int k = 0; k < kToesPerLeg; ++k) EXPECT_TRUE(leftLeg.containsPoint(kToeSpot[kLeft][k].at)) << k;
}

TEST_F(LegSetup, CreationOrderAndTagsDecideWhatLiesOnTop) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    // The left leg's anklet lies over its design; on the right leg the design lies over the anklet.
    EXPECT_GT(indexOf(s->anklets[kLeft].get()), indexOf(s->bigToeDesigns[kLeft].get()));
    EXPECT_GT(indexOf(s->bigToeDesigns[kRight].get()), indexOf(s->anklets[kRight].get()));
    for (Side side : {kLeft, kRight}) {
        SCOPED_TRACE(side);
        // Index 4 is the leg's last toe, so the tattoo is added after it.
        EXPECT_GT(indexOf(s->tattoos[side].get()), indexOf(s->toeNails[side][4].get()));
        // The back of the slipper lies behind the leg and its front, at z 10, before it, so the
        // foot appears to be inside.
        EXPECT_GT(indexOf(s->legs[side].get()), indexOf(s->slipperBacks[side].get()));
        EXPECT_EQ(s->toeGlows[side][0]->getLocalZOrder(), 3) << "the glows above the painted nails";
        EXPECT_EQ(s->slipperFronts[side]->getLocalZOrder(), 10);
    }
    // The two menus share one position, so their order alone decides which button is seen and
    // takes the tap.
    EXPECT_GT(indexOf(s->leftLegMenu.get()), indexOf(s->rightLegMenu.get())) << "the left-leg button on top";
    EXPECT_EQ(s->leftLegMenu->getPosition(), s->rightLegMenu->getPosition());

    // Nail tags are 9000 plus the toe number and glow tags 8000 plus it. Index 4 on the right leg
    // is toe 10, hence 9010 and 8010. The decorations have separate runs for each leg.
    const int tags[][2] = {
        {s->anklets[kLeft]->getTag(), 1510},       {s->tattoos[kLeft]->getTag(), 1511},
        {s->bigToeDesigns[kLeft]->getTag(), 1512}, {s->anklets[kRight]->getTag(), 1501},
        {s->tattoos[kRight]->getTag(), 1502},      {s->bigToeDesigns[kRight]->getTag(), 1503},
        {s->toeNails[kLeft][0]->getTag(), 9001},   {s->toeNails[kRight][4]->getTag(), 9010},
        {s->toeGlows[kLeft][0]->getTag(), 8001},   {s->toeGlows[kRight][4]->getTag(), 8010}};
    for (const auto& t : tags) EXPECT_EQ(t[0], t[1]);
}

TEST_F(LegSetup, TheSceneStartsWithOneLegBareToolOneMarkedAndTheWelcomeOpen) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    for (int k = 0; k < kTools; ++k) EXPECT_EQ(s->toolSelections[k]->isVisible(), k == 0) << k;
    for (Side side : {kLeft, kRight})
        for (vx::Sprite* piece :
             {s->slipperBacks[side].get(), s->tattoos[side].get(), s->bigToeDesigns[side].get(),
              s->anklets[side].get(), s->slipperFronts[side].get(), s->toeHints[side].get()})
            EXPECT_FALSE(piece->isVisible()) << side;
    for (Side side : {kLeft, kRight})
        for (int k = 0; k < kToesPerLeg; ++k) {
            EXPECT_TRUE(s->toeNails[side][k]->isVisible());
            EXPECT_EQ(picture(s->toeNails[side][k].get()), "S_shpes_1.png");
            EXPECT_EQ(picture(s->toeGlows[side][k].get()), "S_glow_1.png");
        }
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(-500, 571));
    // The arrows are both disabled and dimmed, to opacity 150 of 255, so they look as inactive as
    // they are.
    EXPECT_FALSE(s->leftArrowMenu->isEnabled());
    EXPECT_FALSE(s->rightArrowMenu->isEnabled());
    EXPECT_EQ(s->leftArrowMenu->getOpacity(), 150);
    EXPECT_EQ(normalPicture(s->leftArrow.get()), "S_Left_Arrow.png");
    // An x of 71500 keeps the done button far outside the window, though it already exists.
    EXPECT_EQ(s->doneButton->getPosition(), Vec2(71500, 973));
    // Two camera items exist at once. This one is scaled to nothing, and their tags, 5000 and
    // 50001, tell them apart.
    EXPECT_EQ(s->hiddenCameraButton->getTag(), 5000);
    EXPECT_FLOAT_EQ(s->hiddenCameraButton->getScale(), 0);
    EXPECT_EQ(s->cameraButton->getTag(), 50001);
    EXPECT_FLOAT_EQ(s->cameraButton->getScale(), 0.8f);
    EXPECT_EQ(seen(s->settingsButton.get()), Vec2(50, 970));
    for (const auto& strip : s->strips) EXPECT_FALSE(strip.view->isVisible());
    // Room for ten touches is reserved in advance. A vector may reserve more than it was asked
    // for, so the check is a minimum.
    EXPECT_EQ(s->touches.capacity() >= 10, true);
    EXPECT_NE(s->popupYesButton.get(), nullptr);
    // This tag marks a welcome that hasn't been answered yet, as the answer replaces it.
    EXPECT_EQ(s->popupYesButton->getTag(), 5555);
    EXPECT_EQ(s->popupCloseButton.get(), nullptr) << "the welcome has no close";
    for (const auto& slot : s->paintedToeNails) EXPECT_EQ(slot.get(), nullptr);
    for (const auto& slot : s->paintedToeStickers) EXPECT_EQ(slot.get(), nullptr);
    // The hints point with the shell's hand, at half scale, turned.
    EXPECT_EQ(picture(s->toeHints[kLeft].get()), "Common_Indication_Hand.png");
    EXPECT_FLOAT_EQ(s->toeHints[kRight]->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->toeHints[kRight]->getRotation(), -120);
    // As a child of the leg's layer, the hint moves, scales and hides together with its leg.
    EXPECT_EQ(s->toeHints[kLeft]->getParent(), s->leftLegLayer.get());
}

TEST_F(LegSetup, TheWelcomeSoundsHalfASecondInAndTheHintsVisitEveryToe) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    // Actions begun at set-up take their first step a frame after the scene runs.
    advance(0.5f);
    EXPECT_EQ(plays("window pop up open.mp3"), 0u);
    // The late first frame pushes the half-second delay just past 0.5 s, so the sound falls within
    // these two frames.
    step(2);
    EXPECT_EQ(plays("window pop up open.mp3"), 1u);
    EXPECT_FLOAT_EQ(s->popupLayer->getScale(), 1) << "grown in over 0.3 s";

    // A hint presses toe 1, then 2.6 s later toe 2.
    vx::Sprite* hint = s->toeHints[kLeft].get();
    // Takes off the 0.5 s and two frames already spent, which brings the clock to 1.3 s after
    // entry. The next advance takes it to 3.9 s, at toe 2.
    advance(1.3f - 0.5f - 2 * kFrame);
    EXPECT_NEAR(hint->getPositionX(), 454, 0.01);
    // The press runs along y, so y may be off by a frame's move while x has to match closely.
    EXPECT_NEAR(hint->getPositionY(), 894, 2) << "a frame's move from the press";
    advance(2.6f);
    EXPECT_NEAR(hint->getPositionX(), 385, 0.01);
    EXPECT_NEAR(hint->getPositionY(), 888, 2);
}

TEST_F(LegSetup, ASecondVisitFindsEveryToeWipedAndTheNailsAtShapeOne) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // The first visit changes the left leg's shape; the painting scene left a toe behind.
    tapItem(s, kNailStrip, 3);
    ASSERT_EQ(LeftNail, 4);
    vx::ValueMap painted;
    // One key is enough to make the map non-empty, so an empty map read back later proves the
    // wipe.
    painted["image1"] = vx::ValueMap();
    for (int toe = 1; toe <= 10; ++toe) {
        const std::string n = std::to_string(toe);
        ASSERT_TRUE(vx::writeValueMapToFile(painted, writablePath() + "NailPaintData" + n + ".plist"));
        vx::UserDefault::getInstance()->setIntegerForKey(("nailPaint" + n).c_str(), 30002);
    }
    // From here on, each global and stored key gets a value that set-up should not leave, so a
    // forgotten reset shows up.
    RightNail = 6;
    isApplyRenderTexture = true;
    IsPlayArea1 = 1;
    manage_phser3 = 1;
    fingureColorValue = 3;
    CurrentView = 4;
    vx::UserDefault::getInstance()->setIntegerForKey("Body_No", 3);
    vx::UserDefault::getInstance()->setIntegerForKey("GestureTag", 7);
    const std::size_t before = host.callsTo("deleteFile").size();

    PlayArea* again = enterLegs();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, s);
    const auto calls = host.callsTo("deleteFile");
    std::vector<std::string> deleted;
    for (std::size_t i = before; i < calls.size(); ++i) deleted.push_back(calls[i].describe());
    // Ten toes with three pictures each. Both legs are wiped on entry, not just the one on screen.
    EXPECT_EQ(deleted.size(), 30u);
    for (int toe = 1; toe <= 10; ++toe) {
        SCOPED_TRACE(toe);
        const std::string n = std::to_string(toe);
        EXPECT_TRUE(vx::valueMapFromFile(writablePath() + "NailPaintData" + n + ".plist").empty());
        EXPECT_EQ(storedInt("nailPaint" + n), 0);
        // The first name has an underscore before the number and the other two don't, so one
        // shared pattern would miss files.
        for (const std::string& file : {"Image_Save_Hand_" + n + ".png", "Image_PhotoSave_Hand" + n + ".png",
                                        "Image_PhotoSave_Sticker" + n + ".png"}) {
            bool asked = false;
            // The quotes on both sides demand the bare file name as the last argument, so a longer
            // name with the same ending doesn't count.
            for (const std::string& d : deleted) asked = asked || d.ends_with("\"" + file + "\"");
            EXPECT_TRUE(asked) << file;
        }
    }
    EXPECT_EQ(LeftNail, 1) << "the painting scene reads the shape the leg shows";
    EXPECT_EQ(RightNail, 1);
    EXPECT_EQ(again->leftNailShapeNo, 1);
    EXPECT_FALSE(isApplyRenderTexture);
    EXPECT_EQ(IsPlayArea1, 0);
    EXPECT_EQ(manage_phser3, 0);
    EXPECT_EQ(fingureColorValue, CommonLegNo);
    EXPECT_EQ(CurrentView, RunningPhase);
    EXPECT_EQ(storedInt("Img_No"), RunningPhase);
    EXPECT_EQ(storedInt("Body_No"), 1);
    EXPECT_EQ(storedInt("GestureTag"), 1) << "the photo frame's sticker took the first tag";
    // Toes count from 1. A stored key for toe 0 would mean that the wipe loop started one too low.
    EXPECT_FALSE(hasKey("nailPaint0"));
}

}  // namespace
