// Injury care as it is built: the toe wipe and the globals it resets, every
// sprite's picture, place, scale, z and start state, the mask texture and its
// eraser, the layers, the timed start and the water drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/base/Random.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "footspa/InjuryView.h"
#include "footspa/SettingPanel.h"
#include "tests/footspa/FootSpaHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

// Keeps entering injury care out of the fixture: each test calls enterInjuryCare() itself, so a
// test can first plant saved data or dirty globals and then see what entering does to them.
class InjurySetup : public footspa_test::FootSpaHarness {
  protected:
    // Gives an empty string for a null node, a node that is no sprite, or a sprite without a
    // texture, so a wrong node shows up as a failed comparison with a file name and not as a
    // crash.
    static std::string picture(vx::Node* node) {
        auto* sprite = dynamic_cast<vx::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
};

// Works by contrast: saved paint, counters and globals are first given values that differ from the
// expected ones, so a pass can only come from entering the scene and not from a clean start.
TEST_F(InjurySetup, EnteringWipesEveryToePaintingAndResetsTheLegGlobals) {
    // The same nested map, one inner value under key1, serves as the saved painting of ten toes.
    // Its content is of no interest; it only has to be non-empty.
    vx::ValueMap painted;
    painted["image1"] = vx::ValueMap();
    painted["image1"].asValueMap()["key1"] = "383.000000";
    for (int toe = 1; toe <= 10; ++toe) {
        const std::string n = std::to_string(toe);
        // An assertion and not an expectation: if the file could not be written, the emptiness
        // check after entering would pass without proving anything.
        ASSERT_TRUE(vx::writeValueMapToFile(painted, writablePath() + "NailPaintData" + n + ".plist"));
        vx::UserDefault::getInstance()->setIntegerForKey(("nailPaint" + n).c_str(), 4);
    }
    // Both globals get the opposite of what is expected after entering. They have to be set before
    // enterInjuryCare(), as the reset happens on the way in.
    isApplyRenderTexture = true;
    IsPlayArea1 = 1;

    enterInjuryCare();
    std::vector<std::string> deleted;
    // Copies the recorded host calls as text, since the file name is matched further down by the
    // end of that text.
    for (const auto& call : host.callsTo("deleteFile")) deleted.push_back(call.describe());
    // Ten toes with three pictures make 30 deletions. Together with the search below, which must
    // find 30 different names, the count also rules out a repeated deletion or one of some other
    // file.
    ASSERT_EQ(deleted.size(), 30u);
    for (int toe = 1; toe <= 10; ++toe) {
        SCOPED_TRACE(toe);
        const std::string n = std::to_string(toe);
        EXPECT_TRUE(vx::valueMapFromFile(writablePath() + "NailPaintData" + n + ".plist").empty());
        // The fallback of -1 tells a counter stored as 0 from a key that was removed: a removed
        // key would give -1 and fail.
        EXPECT_EQ(vx::UserDefault::getInstance()->getIntegerForKey(("nailPaint" + n).c_str(), -1), 0);
        // Mind the names: the first has an underscore before the number, the other two have none.
        // For toe 3 they are Image_Save_Hand_3.png, Image_PhotoSave_Hand3.png and
        // Image_PhotoSave_Sticker3.png.
        for (const std::string& file : {"Image_Save_Hand_" + n + ".png", "Image_PhotoSave_Hand" + n + ".png",
                                        "Image_PhotoSave_Sticker" + n + ".png"}) {
            bool asked = false;
            // The quotes on both sides make the match cover the whole recorded name, so a longer
            // name or a path that merely ends the same way does not count.
            for (const std::string& d : deleted) asked = asked || d.ends_with("\"" + file + "\"");
            EXPECT_TRUE(asked) << file;
        }
    }
    EXPECT_FALSE(isApplyRenderTexture);
    EXPECT_EQ(IsPlayArea1, 0);
    EXPECT_EQ(hostCalls("mainScreenFalse"), 1u) << "the host's home-screen pop-up stays off";
    EXPECT_EQ(hostCalls("mainScreenTrue"), 0u);
}

// Covers the progress state that later steps count on: tasks, injury and cut opacities, and the
// offsets of the two layers.
TEST_F(InjurySetup, OnlyTheFourTasksOfTheHiddenPageStartDone) {
    InjuryView* view = enterInjuryCare();
    // The expected value is computed from the index: tasks 5, 6, 7 and 8 must be true and the
    // others false, so a task wrongly marked done fails as well as one left open.
    for (int t = 0; t < kTasks; ++t) EXPECT_EQ(view->taskDone[t], t >= 5 && t <= 8) << t;
    // These two opacity arrays are used from index 1, like the numbered sprites; element 0 is not
    // looked at.
    for (int k = 1; k <= kLaserInjuries; ++k) EXPECT_EQ(view->laserInjuryOpacity[k], 255);
    for (int k = 1; k <= kCuts; ++k) EXPECT_EQ(view->cutOpacity[k], 255);
    EXPECT_EQ(view->layoutOffsetY, 0);
    EXPECT_EQ(view->mainLayer->getPosition(), Vec2());
    EXPECT_EQ(view->trayLayer->getPosition(), Vec2());
}

// Checks the sprites that have a place of their own from one table, then the few properties that
// only some of them have. The sprites that come in numbered sets have their own test below.
TEST_F(InjurySetup, EverySpriteHasItsPicturePlaceScaleZAndStartState) {
    InjuryView* v = enterInjuryCare();
    vx::Node* main = v->mainLayer.get();
    // The spot for things not in use, far outside the 768 by 1024 window. A parked sprite may keep
    // scale 1 and full opacity and still not be seen.
    const Vec2 parked(100000, 100000);
    // One row holds the complete start state of one node. The position counts in the space of the
    // parent named in the same row, and the z only among that parent's children.
    struct Case {
        const char* what;
        vx::Node* node;
        const char* picture;  // null: not a picture
        Vec2 position;
        float scaleX, scaleY;
        int z;
        int opacity;
        bool visible;
        vx::Node* parent;
    };
    // Three parents occur. The two tray bandages hang from the hand tray, so their (279, 85) and
    // (219, 86) move along with it; the hint layer and the panel hang from the scene layer; the
    // others from mainLayer. The masks start at z -30 with opacity 0, thus below the background's
    // 0 and transparent as well. The hand tray waits to the left of the window at x -385 with
    // scale 0.
    const Case cases[] = {
        {"background",
         v->imgBackground,
         "InjuryView_Background_i-pad.png",
         {384, 512},
         1,
         1,
         0,
         255,
         true,
         main},
        {"legs", v->imgLeg, "Common_Leg_1.png", {371, 506}, 1, 1, 0, 255, true, main},
        {"cut 1 back", v->imgCut1Back, "InjuryView_Cut_1_Back.png", {421, 709}, 1, 1, 0, 255, true, main},
        {"cut 1", v->imgCut1, "InjuryView_Cut_1.png", {411, 718}, 1, 1, 0, 255, true, main},
        {"cut 2 back", v->imgCut2Back, "InjuryView_Cut_2_Back.png", {394, 247}, 1, 1, 0, 255, true, main},
        {"cut 2", v->imgCut2, "InjuryView_Cut_2.png", {406, 249}, 1, 1, 0, 255, true, main},
        {"dirt", v->imgDirt, "InjuryView_Dirt.png", {351, 436}, 1, 1, 0, 255, true, main},
        {"laser 1",
         v->ImgLegLaserInjury[1],
         "InjuryView_LaserInjury1.png",
         {317, 353},
         1,
         1,
         0,
         255,
         true,
         main},
        {"laser 3",
         v->ImgLegLaserInjury[3],
         "InjuryView_LaserInjury3.png",
         {307, 645},
         1,
         1,
         0,
         255,
         true,
         main},
        {"hand", v->imgIndicationHand, "Indication_Hand.png", {191, 200}, 1, 1, 50, 255, true, main},
        {"shower in hand", v->imgUseTool[2], "InjuryView_UseTool2.png", parked, 0, 0, 0, 255, true, main},
        {"green mask pot in hand", v->imgUseTool[12], "InjuryView_UseTool12.png", parked, 0, 0, 0, 255, true,
         main},
        {"spray area", v->imgShowerDummy, "DummyForShower.png", parked, 1, 1, -1, 255, true, main},
        {"soap dot", v->imgSoapDot, "black-dot.png", parked, 1, 1, -1, 255, true, main},
        {"tool dot", v->imgToolDot, "black-dot.png", parked, 1, 1, -1, 255, true, main},
        {"towel area", v->imgTowelDummy, "phase3_waterDrops.png", parked, 2, 2, 0, 255, true, main},
        {"bubbles", v->bubbleParticle, nullptr, parked, 1, 1, 48, 255, true, main},
        {"spray", v->showerParticle, nullptr, {0, 0}, 1, 1, 32, 255, true, main},
        {"hand tray", v->imgHandTray, "Injury_Trey_Hand.png", {-385, 379}, 0, 0, 0, 255, true, main},
        {"tray bandage 1",
         v->imgHandTrayBandage1,
         "Injury_HandTray_Bandaid_1.png",
         {279, 85},
         0,
         0,
         0,
         255,
         true,
         v->imgHandTray},
        {"tray bandage 2",
         v->imgHandTrayBandage2,
         "Injury_HandTray_Bandaid_2.png",
         {219, 86},
         0,
         0,
         0,
         255,
         true,
         v->imgHandTray},
        {"bandage dot", v->imgBandageDot, "black-dot.png", {-385, 379}, 1, 1, -1, 255, true, main},
        {"polish flakes", v->pinkNailParticle, nullptr, parked, 1, 1, 2000000, 255, false, main},
        {"file tip", v->imgFileTip, "Phase7_dummy_sharper.png", {6470, 183}, 1, 1, 100, 255, false, main},
        {"filing dust", v->yellowNailParticle, nullptr, parked, 1, 1, 2000000, 255, false, main},
        {"pink mask", v->imgPinkMask, "Injury_Scrub_1_On_Leg.png", {354, 589}, 1, 1, -30, 0, true, main},
        {"green mask", v->imgGreenMask, "Injury_Scrub_2_On_Leg.png", {380, 565}, 1, 1, -30, 0, true, main},
        {"mask texture", v->maskTexture, nullptr, {384, 512}, 1, 1, 30, 255, true, main},
        {"eraser", v->imgEraser, "phase3_waterDrops.png", parked, 2, 2, -50, 255, true, main},
        {"burst layer", v->particleLayer, nullptr, {0, 0}, 1, 1, 100, 255, true, main},
        {"hint layer", v->hintLayer, nullptr, {0, 0}, 1, 1, 15, 255, true, v},
        {"panel", v->settingPanel, nullptr, {0, 80}, 1, 0.8f, 1000, 255, true, v},
        {"tool panel", v->imgToolPanel, "InjuryViewPanel.png", {385, 27}, 1, 1, 31, 255, true, main},
        {"tray", v->trayLayer, nullptr, {0, 0}, 1, 1, 31, 255, true, main},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; otherwise the shared checks below would not tell
        // which node is wrong.
        SCOPED_TRACE(c.what);
        // Ends the test at a missing node, because the lines that follow dereference it.
        ASSERT_NE(c.node, nullptr);
        // Particle systems, layers, the panel and the mask texture have no picture to compare and
        // carry null here.
        if (c.picture) {
            EXPECT_EQ(picture(c.node), c.picture);
        }
        EXPECT_EQ(c.node->getPosition(), c.position);
        // The two scales are compared separately because the panel is squeezed in height only: 1
        // across and 0.8 up.
        EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(c.node->getScaleY(), c.scaleY);
        EXPECT_EQ(c.node->getLocalZOrder(), c.z);
        EXPECT_EQ(c.node->getOpacity(), c.opacity);
        EXPECT_EQ(c.node->isVisible(), c.visible);
        EXPECT_EQ(c.node->getParent(), c.parent);
    }
    // Rotation and anchor are tested outside the table, as just a few sprites are expected to have
    // particular values. The anchor matters for placing: the file tip turns about the middle of
    // its bottom edge, not its centre.
    EXPECT_EQ(v->imgIndicationHand->getRotation(), 250);
    EXPECT_EQ(v->imgShowerDummy->getRotation(), 45);
    EXPECT_EQ(v->imgShowerDummy->getAnchorPoint(), Vec2(0.5f, 0.8f));
    EXPECT_EQ(v->imgFileTip->getRotation(), -85);
    EXPECT_EQ(v->imgFileTip->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FALSE(v->showerParticle->isActive()) << "the spray waits for the shower";
    // Particle systems have no picture in the table, so the definition file is what tells them
    // apart.
    EXPECT_EQ(v->bubbleParticle->getPlistFile(), "bubbleParticle.plist");
    EXPECT_EQ(v->showerParticle->getPlistFile(), "shower_view1_particle.plist");
    EXPECT_EQ(v->pinkNailParticle->getPlistFile(), "Pink_Nails.plist");
    EXPECT_EQ(v->yellowNailParticle->getPlistFile(), "Yellow_nails.plist");
    for (vx::ParticleSystem* system :
         {v->bubbleParticle.get(), v->pinkNailParticle.get(), v->yellowNailParticle.get()})
        EXPECT_FALSE(system->isPlaceholder()) << system->getPlistFile() << " is packaged";
}

// Checks the sets of like sprites against the constant tables they are placed from, with one row a
// set and one pass for each number in it.
TEST_F(InjurySetup, TheNumberedSpritesStandOnTheirTables) {
    InjuryView* v = enterInjuryCare();
    // A row describes a whole set: within it only the number in the file name and the place change
    // from sprite to sprite.
    struct Row {
        const char* what;
        // Points at element 0 of the view's array, though reading starts at element 1. The places
        // are counted from 0, so sprite k belongs to places[k - 1].
        const vx::RefPtr<vx::Sprite>* sprites;  // from index 1
        int count;
        const char* picture;  // %d: the number
        const Vec2* places;
        float scale;
        int z;
        int opacity;
        bool visible;
    };
    // The foam table comes as separate x and y arrays. They are joined into points here so that
    // the foam fits the row format; the vector has to outlive the rows and must not grow once its
    // data() is taken.
    std::vector<Vec2> foam;
    for (int k = 0; k < kFoam; ++k) foam.emplace_back(kFoamX[k], kFoamY[k]);
    // The rings start visible and opaque but at scale 0, so it is the scale that hides them. Foam
    // and drops do it the other way: full scale at opacity 0, and the drops are also invisible.
    const Row rows[] = {
        {"nails, part 2", v->imgNailPart2, kNails, "InjuryView_Part2Nail%d.png", kNailRowA, 1, 31, 255, true},
        {"nails, part 1", v->imgNailPart1, kNails, "InjuryView_Part1Nail%d.png", kNailRowA, 1, 31, 255, true},
        {"nail tips", v->imgNailPart3, kNails, "InjuryView_Part3Nail%d.png", kNailRowB, 1, 31, 255, true},
        {"foam", v->imgFoam, kFoam, "InjuryView_Saop_Foam.png", foam.data(), 1, 0, 0, true},
        {"drops", v->imgDrop, kDrops, "phase3_waterDrops.png", kDropPoints, 1, 0, 0, false},
        {"remover rings", v->imgRemoverHint, kNails, "Round_Indication.png", kRemoverHints, 0, 8, 255, true},
        {"file rings", v->imgFileHint, kNails, "Round_Indication.png", kFileHints, 0, 8, 255, true},
        {"injury rings", v->imgInjuryHint, kInjuryHintCount, "Round_Indication.png", kInjuryHints, 0, 8, 255,
         true},
    };
    for (const Row& r : rows) {
        for (int k = 1; k <= r.count; ++k) {
            SCOPED_TRACE(std::string(r.what) + " " + std::to_string(k));
            vx::Sprite* s = r.sprites[k].get();
            ASSERT_NE(s, nullptr);
            std::string file = r.picture;
            // Puts the number in where the name asks for one: InjuryView_Part3Nail%d.png becomes
            // InjuryView_Part3Nail2.png for k = 2. Sets that share one picture have no %d and keep
            // the name as it is.
            if (const auto at = file.find("%d"); at != std::string::npos)
                file.replace(at, 2, std::to_string(k));
            EXPECT_EQ(picture(s), file);
            // Sprite 1 stands on the first table entry, hence the shift by one.
            EXPECT_EQ(s->getPosition(), r.places[k - 1]);
            EXPECT_FLOAT_EQ(s->getScaleX(), r.scale);
            EXPECT_EQ(s->getLocalZOrder(), r.z);
            EXPECT_EQ(s->getOpacity(), r.opacity);
            EXPECT_EQ(s->isVisible(), r.visible);
            EXPECT_EQ(s->getParent(), v->mainLayer.get());
        }
    }
    // The three nail sets are drawn lowest first: part 2, part 1, the tips.
    EXPECT_LT(v->imgNailPart2[5]->getOrderOfArrival(), v->imgNailPart1[1]->getOrderOfArrival());
    // The three sets share z 31, so the order of arrival decides what covers what. Comparing the
    // fifth sprite of one set with the first of the next is enough as long as a set is added in
    // rising order.
    EXPECT_LT(v->imgNailPart1[5]->getOrderOfArrival(), v->imgNailPart3[1]->getOrderOfArrival());
    // The view keeps foam coordinates of its own. Unlike the foam sprites these arrays count from
    // 0, so they match the constant tables without a shift.
    for (int k = 0; k < kFoam; ++k) {
        EXPECT_EQ(v->foamX[k], kFoamX[k]);
        EXPECT_EQ(v->foamY[k], kFoamY[k]);
    }
}

// The check points exist twice, as a point with a hit flag and as an invisible marker sprite, and
// both must agree with the same table entry.
TEST_F(InjurySetup, SeventyThreeCheckPointMarkersAndTheRestOfTheTableUnused) {
    InjuryView* v = enterInjuryCare();
    for (int k = 0; k < kCheckPoints; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(v->maskCheckPoint[k], kCheckPointTable[k]);
        // No point may count as passed on entry, since a mask pot's release behaves differently
        // once one has been passed.
        EXPECT_FALSE(v->checkPointHit[k]);
        vx::Sprite* marker = v->imgCheckPoint[k].get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(picture(marker), "fire.png");
        // Marker and point use one coordinate although the marker hangs from the scene layer,
        // which works because mainLayer starts without an offset.
        EXPECT_EQ(marker->getPosition(), kCheckPointTable[k]);
        EXPECT_EQ(marker->getParent(), v) << "on the scene layer, not under mainLayer";
        EXPECT_EQ(marker->getLocalZOrder(), 1000);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_EQ(marker->getScale(), 1.0f);
    }
    // The array has room for more points than the table fills; the spare entries must stay at
    // their default value.
    for (int k = kCheckPoints; k < kCheckPointRoom; ++k) EXPECT_EQ(v->maskCheckPoint[k], Vec2()) << k;
    // The table lies on the legs: within the legs picture, off the tray.
    const vx::Rect legs = v->imgLeg->getBoundingBox();
    // The legs' box is in mainLayer's space and the points are in the scene layer's. They can be
    // compared directly only while mainLayer is unshifted, as it is on entry.
    for (int k = 0; k < kCheckPoints; ++k) EXPECT_TRUE(legs.containsPoint(kCheckPointTable[k])) << k;
}

// Tests the wiping by reading pixels back: the texture is painted opaque, the eraser is drawn into
// it once, and one point under the eraser and one beside it are compared.
TEST_F(InjurySetup, TheMaskTextureIsWindowSizedAndTheEraserWipesItOut) {
    InjuryView* v = enterInjuryCare();
    ASSERT_NE(v->maskTexture, nullptr);
    EXPECT_EQ(v->maskTexture->getPixelsWide(), 768);
    EXPECT_EQ(v->maskTexture->getPixelsHigh(), 1024);
    std::vector<uint8_t> px;
    ASSERT_TRUE(v->maskTexture->readPixels(384, 512, 1, 1, px));
    // Index 3 is the alpha byte of the single RGBA pixel read at the window's centre.
    EXPECT_EQ(px[3], 0) << "transparent at first";
    // With this blend the result is the old pixel times one minus the eraser's alpha. Where the
    // eraser is opaque, 255 becomes 0; where it is transparent, the old pixel stays. The eraser's
    // own colour plays no part.
    const vx::BlendFunc erase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    EXPECT_EQ(v->imgEraser->getBlendFunc(), erase);

    // Drawn into a painted texture, the eraser clears where it lies.
    v->maskTexture->clear(1, 0, 0, 1);
    // The eraser is parked far outside until now, so it has to be moved onto the texture before it
    // can clear anything.
    v->imgEraser->setPosition(300, 300);
    // Drawing goes into the texture only between begin() and end(); the pixels are read after
    // end().
    v->maskTexture->begin();
    v->maskTexture->drawNode(v->imgEraser.get());
    v->maskTexture->end();
    ASSERT_TRUE(v->maskTexture->readPixels(300, 300, 1, 1, px));
    EXPECT_EQ(px[3], 0);
    // A point 100 higher lies outside the eraser and must keep its alpha, which shows that the
    // wipe is local and not a clearing of the whole texture.
    ASSERT_TRUE(v->maskTexture->readPixels(300, 400, 1, 1, px));
    EXPECT_EQ(px[3], 255);
}

TEST_F(InjurySetup, TheSceneEndTakesTheMaskTextureWithIt) {
    InjuryView* v = enterInjuryCare();
    // An extra reference keeps the texture alive past the end of the scene, so that its count can
    // still be read afterwards.
    vx::RefPtr<vx::RenderTarget> held(v->maskTexture.get());
    EXPECT_EQ(held->getReferenceCount(), 3u) << "ours, mainLayer's and the scene's own";
    // Replacing the scene may destroy the view, so v must not be used from here on; only held is.
    enter(vx::Scene::create());
    step(2);
    EXPECT_EQ(held->getReferenceCount(), 1u) << "only ours is left";
}

// Checks what the settings panel builds for the layout number that injury care asks for, and where
// the two helper layers hang.
TEST_F(InjurySetup, TheLayersAndThePanelAsInjuryCareAsksForThem) {
    InjuryView* v = enterInjuryCare();
    SettingPanel* panel = v->settingPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layout(), 1);
    ASSERT_NE(panel->previousButton(), nullptr);
    ASSERT_NE(panel->nextButton(), nullptr);
    // Both buttons exist on the first page. The previous one is hidden by scale 0 and not left
    // out, so code may reach for it without a null check here.
    EXPECT_EQ(panel->previousButton()->getScale(), 0.0f) << "page 1: previous stays hidden";
    EXPECT_EQ(panel->nextButton()->getScale(), 1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->optionItem(i), nullptr) << "no option row is built";
    EXPECT_EQ(v->particleLayer->getParent(), v->mainLayer.get());
    EXPECT_EQ(v->hintLayer->getParent(), v);
}

// Walks along one timeline from entry, stopping just before and just after each deadline. The
// flags for keypad and touch lag behind the listeners, which work from the start.
TEST_F(InjurySetup, VoiceAtOneSecondKeypadAtTwoAndTouchesAtOnce) {
    InjuryView* v = enterInjuryCare();
    EXPECT_FALSE(v->isKeypadEnabled());
    EXPECT_TRUE(v->touchListener->isEnabled());
    EXPECT_TRUE(v->keyListener->isEnabled());
    // The tap comes before any waiting, while isTouchEnabled() is still false, so the page can
    // turn only because the listener does not wait for that flag.
    tapOn(v->rightArrowItem);
    EXPECT_EQ(v->trayPage, 2) << "a tap in the first frame is taken";
    EXPECT_EQ(clicks(), 1u);

    // Counts the plays anew at each call, so the last check can also show that the welcome was not
    // repeated.
    auto welcomes = [] { return effectPlays("NEED TREATMENT FOR MY LEGS.mp3").size(); };
    // Stops a little short of one second; the margin of three frames allows for the time that
    // entering and the tap have already used. The two steps after it cross the deadline.
    advance(1.0f - 3 * kFrame);
    EXPECT_EQ(welcomes(), 0u);
    step(2);
    EXPECT_EQ(welcomes(), 1u);
    // Leads up to the second deadline in the same way, so keypad and touch are seen off just
    // before two seconds and on just after.
    advance(1.0f - 2 * kFrame);
    EXPECT_FALSE(v->isKeypadEnabled());
    EXPECT_FALSE(v->isTouchEnabled());
    step(2);
    EXPECT_TRUE(v->isKeypadEnabled());
    EXPECT_TRUE(v->isTouchEnabled());
    // The key is pressed only after the keypad is on; earlier, a key without effect would prove
    // nothing.
    pressKey();
    step();
    EXPECT_EQ(runningLayer<InjuryView>(), v) << "the back key does nothing";
    EXPECT_EQ(welcomes(), 1u);
}

// Follows one round of the pointing hand: still until 1.5 s, between y 170 and 200 at about 2.0 s,
// back and hidden at about 2.6 s, visible again at about 2.8 s.
TEST_F(InjurySetup, TheHandPointsAtTheTrayAfterOneAndAHalfSeconds) {
    InjuryView* v = enterInjuryCare();
    advance(1.5f - 3 * kFrame);
    EXPECT_EQ(v->imgIndicationHand->getPosition(), Vec2(191, 200));
    advance(0.5f);
    EXPECT_LT(v->imgIndicationHand->getPositionY(), 200);
    EXPECT_GT(v->imgIndicationHand->getPositionY(), 170);
    advance(0.6f);
    EXPECT_EQ(v->imgIndicationHand->getPosition(), Vec2(191, 200)) << "back at the start";
    EXPECT_FALSE(v->imgIndicationHand->isVisible()) << "hidden for its 0.2 s rest";
    advance(0.2f);
    EXPECT_TRUE(v->imgIndicationHand->isVisible());
}

// Fixes the first two random draws to test the ends of the delay range, follows drop 1 through a
// cycle, then restarts to see the old cycles replaced.
TEST_F(InjurySetup, EachDropCyclesWithADelayOfItsOwnAndARestartDrawsNewOnes) {
    InjuryView* v = enterInjuryCare();
    // The smallest and the largest 32-bit draw, used up in the order of the drops: drop 1 gets the
    // shortest delay, 0.1 s, and drop 2 the longest, 0.5 s.
    vx::rng().script({0, 4294967295u});
    v->setDropAnimation();
    EXPECT_FLOAT_EQ(v->dropDelay[1], 0.1f);
    EXPECT_FLOAT_EQ(v->dropDelay[2], 0.5f);
    EXPECT_EQ(v->imgTowel->getOpacity(), 255) << "the towel can be used";
    // One element more than there are drops, since drops count from 1; element 0 is neither set
    // nor read.
    float first[kDrops + 1];
    for (int k = 1; k <= kDrops; ++k) {
        SCOPED_TRACE(k);
        vx::Sprite* drop = v->imgDrop[k].get();
        first[k] = v->dropDelay[k];
        EXPECT_GE(first[k], 0.1f);
        EXPECT_LE(first[k], 0.5f);
        EXPECT_EQ(drop->getOpacity(), 255);
        EXPECT_FALSE(drop->isVisible()) << "shown once its delay is over";
        // The number is checked again after the restart, where leftover actions would raise it
        // above two.
        EXPECT_EQ(drop->getNumberOfRunningActions(), 2u);
    }

    // Drop 1 is the one to follow because its delay is known to be 0.1 s from the script.
    vx::Sprite* drop = v->imgDrop[1].get();
    const Vec2 home = drop->getPosition();
    advance(0.1f + kFrame);
    EXPECT_TRUE(drop->isVisible());
    // Half of the 1.2 s movement, where both the fall and the shrinking are well under way.
    advance(0.6f);
    EXPECT_LT(drop->getPositionY(), home.y) << "trickling down";
    EXPECT_LT(drop->getScale(), 1.0f) << "and shrinking";
    advance(0.65f);  // past one cycle of 0.1 + 1.2 s
    // By now 1.35 s and a frame have passed, against a cycle of 1.3 s. The drop is therefore
    // inside the 0.1 s delay of its second round, back at its start and at full size.
    EXPECT_NEAR(drop->getPositionY(), home.y, 0.1f);
    EXPECT_FLOAT_EQ(drop->getScale(), 1.0f);

    v->setDropAnimation();
    int redrawn = 0;
    for (int k = 1; k <= kDrops; ++k) {
        EXPECT_EQ(v->imgDrop[k]->getNumberOfRunningActions(), 2u) << "the old cycles are gone";
        // Adds 1 for a drop whose delay differs from the one noted before the restart.
        redrawn += v->dropDelay[k] != first[k];
    }
    // Lets up to two drops draw their former delay again by chance; three unchanged ones fail.
    EXPECT_GT(redrawn, kDrops - 3) << "new delays";
}

}  // namespace
