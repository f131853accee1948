// The dress-up's set-up: the bride as the records dress her, the hair and
// crown, the squash, the timers and voices; the eyes following the finger;
// the next and menu buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/RoundFade.h"
#include "bride/Phase6_Show.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/DressupHarness.h"

namespace {

using vx::Vec2;

// The tests write the dress-up's choices into global records, build the scene, run its clock
// forward and then read back sprites, hair slots and the logs of sounds and host calls. The
// records are read while the scene is built, so they must be set before open() or createScene().
// Waits are chosen to fall just before or just after a timer's end, which makes a changed duration
// fail.
class DressupScene : public bride_test::DressupHarness {
  protected:
    // Reads the alpha of a hair slot. It gives -1 when there is no hair or no slot of that name,
    // so a misspelt or missing slot cannot pass for one that is faded out at 0.
    float slotAlpha(const char* name) const {
        vx::skel::SkeletonNode* hair = dressup()->character().hair();
        vx::skel::Slot* slot = hair ? hair->findSlot(name) : nullptr;
        return slot ? slot->getColor().a : -1;
    }
};

TEST_F(DressupScene, FromTheHubAfterStartUpTheBrideWearsTheEmptyChoices) {
    Phase5_Dressup* d = open();
    const BrideCharacter& b = d->character();
    // One row for each sprite of the bride. The picture is checked even where the part is hidden,
    // since a hidden sprite still carries a picture that shows once the part is made visible.
    struct Part {
        const char* what;
        vx::Sprite* sprite;
        const char* picture;
        bool visible;
    };
    const Part parts[] = {
        {"full dress", b.fullDress(), "Phase5_Dressup_FullDress16.png", true},
        {"shoes", b.shoes(), "Phase5_Dressup_Shoes16.png", true},
        {"lower glove", b.lowerGlove(), "Phase5_Dressup_Gloves116.png", false},
        {"upper glove", b.upperGlove(), "Phase5_Dressup_Gloves216.png", false},
        {"handbag", b.handBag(), "Phase5_Dressup_HandBag16.png", false},
        {"top", b.top(), "Phase5_Dressup_Top1.png", false},
        {"bottom", b.bottom(), "Phase5_Dressup_USe_Bottom16.png", false},
        {"eyes", b.eyeBalls(), "Phase5_Dressup_EyeBalldf.png", true},
        {"lashes", b.eyeLashes(), "Phase5_Dressup_EyeLashDF.png", true},
        {"lips", b.lips(), "Phase5_Dressup_Lips1.png", true},
        {"necklace", b.necklace(), "Phase5_Dressup_Neckless1.png", false},
        {"earrings", b.earRings(), "Phase5_Dressup_EarRing1.png", false},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        // A fatal check, because the next lines read through the pointer.
        ASSERT_NE(p.sprite, nullptr);
        EXPECT_EQ(picture(p.sprite), p.picture);
        EXPECT_EQ(p.sprite->isVisible(), p.visible);
    }
    // The crown stays out of the table because with no crown chosen its picture is not checked,
    // only that the sprite exists and is hidden.
    ASSERT_NE(b.crown(), nullptr);
    EXPECT_FALSE(b.crown()->isVisible()) << "no crown chosen";

    // Style 1 without colour: its parts and the whole style fade in over 0.5 s.
    EXPECT_EQ(slotAlpha("1_D"), 0);
    // Just past the 0.5 s fade, so the alphas below are final values and not ones caught part of
    // the way.
    advance(0.52f);
    for (const char* shown : {"1_D", "1_D_1", "1_D_2"}) EXPECT_FLOAT_EQ(slotAlpha(shown), 1) << shown;
    // One slot each of another style, a colour, a pin and a decoration: none may come up together
    // with the plain style 1.
    for (const char* hidden : {"2_D", "1_C1", "1_1", "1_De_1"}) EXPECT_EQ(slotAlpha(hidden), 0) << hidden;

    // The whole layer is squashed but the background, which still fills the screen.
    EXPECT_FLOAT_EQ(d->getScaleY(), 0.82f);
    // The background is stretched against the layer's squash: 1.23 * 0.82 = 1.0086, slightly over
    // 1. A picture about 1016 high is therefore still enough to cover the 1024 of the screen.
    EXPECT_FLOAT_EQ(d->background()->getScaleY(), 1.23f);
    EXPECT_GE(d->background()->getContentSize().height * 1.23f * 0.82f, 1024);
}

TEST_F(DressupScene, WhatTheRecordsSayIsWhatSheWears) {
    // The records are set by one function and the part is picked by another, since the bride does
    // not exist until the scene has been built from those records.
    struct Case {
        const char* what;
        std::function<void()> records;
        std::function<vx::Sprite*(const BrideCharacter&)> part;
        const char* picture;
        bool visible;
    };
    // The two record arrays count differently. SelectedItemDs holds places from 0, so entry 4
    // gives Bottom5 and entry 15 gives picture 16, while 16 means nothing is chosen. SelectedItem
    // and SelectedBand hold the picture's own number, so 12 gives Neckless12 and 3 gives Crown_3.
    // For the eyes only 1 to 9 are lenses; the values on both sides, 0 and 10, give the default
    // picture.
    const Case cases[] = {
        {"separates with no top: the top's place shows full dress 16",
         [] { isDress = 1, SelectedItemDs[5] = 16; }, [](const BrideCharacter& b) { return b.top(); },
         "Phase5_Dressup_FullDress16.png", true},
        {"separates hide the full dress", [] { isDress = 1; },
         [](const BrideCharacter& b) { return b.fullDress(); }, "Phase5_Dressup_FullDress16.png", false},
        {"separates show the bottom", [] { isDress = 1, SelectedItemDs[6] = 4; },
         [](const BrideCharacter& b) { return b.bottom(); }, "Phase5_Dressup_USe_Bottom5.png", true},
        {"gloves at the last place are picture 16", [] { SelectedItemDs[7] = 15; },
         [](const BrideCharacter& b) { return b.upperGlove(); }, "Phase5_Dressup_Gloves216.png", true},
        {"... both halves", [] { SelectedItemDs[7] = 15; },
         [](const BrideCharacter& b) { return b.lowerGlove(); }, "Phase5_Dressup_Gloves116.png", true},
        {"a handbag at place 0 is picture 1", [] { SelectedItemDs[9] = 0; },
         [](const BrideCharacter& b) { return b.handBag(); }, "Phase5_Dressup_HandBag1.png", true},
        {"no lens (0)", [] { SelectedItem[0] = 0; }, [](const BrideCharacter& b) { return b.eyeBalls(); },
         "Phase5_Dressup_EyeBalldf.png", true},
        {"no lens (10)", [] { SelectedItem[0] = 10; }, [](const BrideCharacter& b) { return b.eyeBalls(); },
         "Phase5_Dressup_EyeBalldf.png", true},
        {"the first lens", [] { SelectedItem[0] = 1; }, [](const BrideCharacter& b) { return b.eyeBalls(); },
         "Phase5_Dressup_EyeBall1.png", true},
        {"the last lens", [] { SelectedItem[0] = 9; }, [](const BrideCharacter& b) { return b.eyeBalls(); },
         "Phase5_Dressup_EyeBall9.png", true},
        {"a necklace from the makeup scene", [] { SelectedItem[10] = 12; },
         [](const BrideCharacter& b) { return b.necklace(); }, "Phase5_Dressup_Neckless12.png", true},
        {"crown 3", [] { SelectedBand = 3; }, [](const BrideCharacter& b) { return b.crown(); },
         "HairSalon_Crown_3.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are globals, so without a new start one row's choices would still be worn in
        // the next.
        freshRun();
        c.records();
        // Must follow c.records(): a scene built earlier would show the start-up choices.
        director()->replaceScene(Phase5_Dressup::createScene());
        step();
        vx::Sprite* part = c.part(dressup()->character());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(picture(part), c.picture);
        EXPECT_EQ(part->isVisible(), c.visible);
    }
}

TEST_F(DressupScene, HairPiecesFromTheSalonShowOnTheCurrentStyle) {
    // The slot names below are put together from these numbers: style 3 with pin 2 is 3_2, with
    // decoration 4 it is 3_De_4, and with colour 5 it is 3_C5.
    choise_hair = 3;
    choise_five_hair = 2;
    choise_four_hair = 4;
    choise_color_hair = 5;
    temp_ex_work = true;
    open();
    // Read before any time is run, which tells the pieces that show at once from the style, which
    // has to fade in first.
    EXPECT_FLOAT_EQ(slotAlpha("3_2"), 1) << "the pin shows at once";
    EXPECT_FLOAT_EQ(slotAlpha("3_De_4"), 1) << "the decoration too";
    advance(0.52f);
    EXPECT_FLOAT_EQ(slotAlpha("3_C5"), 1) << "the coloured style";
    // The coloured style takes the place of the plain one; the two are not shown on top of each
    // other.
    EXPECT_EQ(slotAlpha("3_D"), 0);
}

TEST_F(DressupScene, TimersVoicesAndLayers) {
    Phase5_Dressup* d = open();
    EXPECT_EQ(effectPlays("IT'S TIME FOR MY DRESS UP .mp3").size(), 1u);
    EXPECT_EQ(hostCalls("mainScreenFalse"), 1u);
    EXPECT_EQ(hostCalls("hideMore"), 1u);
    EXPECT_TRUE(dispatcher()->getListenersForTarget(d).size() == 1) << "only the touch listener at first";
    // The checks at 0.95 s and 1.05 s stand on either side of the 1 s timer, which brings both the
    // voice call and the key listener.
    advance(0.95f);
    EXPECT_TRUE(effectPlays("").empty());
    advance(0.1f);
    EXPECT_EQ(effectPlays("").size(), 1u) << "the start voice call, of no file";
    EXPECT_EQ(dispatcher()->getListenersForTarget(d).size(), 2u) << "the key listener after 1 s";
    // Pressed only now, because before the 1 s mark there is no key listener and the check would
    // prove nothing.
    pressKey();
    EXPECT_EQ(dressup(), d) << "the back key does nothing";

    // Over the bride: the shelves after the face layer; the hint and burst layers on top.
    EXPECT_EQ(d->shelfLayer(1)->getLocalZOrder(), 4);
    EXPECT_EQ(d->barLayer()->getLocalZOrder(), 5);
    EXPECT_EQ(d->hintLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(d->particleLayer()->getLocalZOrder(), 100);
    // The place in the child list settles which of two children with the same z order is drawn
    // later, so it is checked besides the z orders. A node that is not a child gets the index
    // children.size(), so a face layer missing from the list fails the comparison.
    const auto& children = d->getChildren();
    auto indexOf = [&](vx::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_LT(indexOf(d->character().faceLayer()), indexOf(d->shelfLayer(1)));
}

TEST_F(DressupScene, TheEyesFollowAFingerAboveAndRightOfTheCornerAndComeBackOnLift) {
    Phase5_Dressup* d = open();
    vx::Sprite* eyes = d->character().eyeBalls();
    const Vec2 rest = d->eyeRest();
    EXPECT_EQ(rest, Vec2(380, 840));
    struct Case {
        Vec2 layerPoint;  // where the finger is, in the layer's own space
        bool follows;
    };
    // The eyes follow only when x is over 150 and y is over 200, both strictly. The first three
    // rows test those edges: 151,201 follows, while x = 150 or y = 200 alone is enough to keep the
    // eyes at rest.
    const Case cases[] = {{{151, 201}, true},
                          {{150, 600}, false},
                          {{600, 200}, false},
                          {{700, 1000}, true},
                          {{100, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerPoint.x << "," << c.layerPoint.y);
        // The limits are in the layer's own space, but touches arrive in world space and the layer
        // is squashed, so each point has to be converted.
        const Vec2 screen = d->convertToWorldSpace(c.layerPoint);
        // Each row goes down at the same point, so only the move decides whether the eyes follow.
        touchDown(d->convertToWorldSpace(Vec2(400, 500)));
        touchMove(screen);
        // The eyes shift by 0.005 of the finger's distance from the middle, 384,512. For 700,1000
        // that is 316 * 0.005 = 1.58 and 488 * 0.005 = 2.44, which puts them at 381.58,842.44.
        const Vec2 expected = c.follows ? rest + (c.layerPoint - Vec2(384, 512)) * 0.005f : rest;
        EXPECT_NEAR(eyes->getPositionX(), expected.x, 1e-3);
        EXPECT_NEAR(eyes->getPositionY(), expected.y, 1e-3);
        touchUp(screen);
        // Compared exactly, unlike the moved position: a lift puts the stored rest point back, so
        // nothing may add up from row to row.
        EXPECT_EQ(eyes->getPosition(), rest);
    }
}

TEST_F(DressupScene, MenuAndNextLeaveAfterAShortWaitThroughARoundFade) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "menu");
        director()->replaceScene(Phase5_Dressup::createScene());
        step();
        Phase5_Dressup* d = dressup();
        ASSERT_NE(d, nullptr);
        // Counted again in each pass, since the first pass has already logged a click of its own.
        const std::size_t clicks = effectPlays("Other button.mp3").size();
        vx::Sprite* button = next ? d->nextButton() : d->menuButton();
        tapOn(button);
        EXPECT_FALSE(dispatcher()->isEnabled());
        EXPECT_NE(button->getActionByTag(555), nullptr);
        EXPECT_EQ(effectPlays("Other button.mp3").size(), clicks + 1);
        // The other button is tapped while touches are off. If it got through, a second click
        // would sound and a second exit could start.
        tapOn(next ? d->menuButton() : d->nextButton());
        EXPECT_EQ(effectPlays("Other button.mp3").size(), clicks + 1) << "a second tap is not delivered";
        // The wait has to end between these two advances: at 0.25 s the dress-up is still running,
        // and 0.1 s later the fade is.
        advance(0.25f);
        EXPECT_EQ(dressup(), d);
        advance(0.1f);
        auto* fade = dynamic_cast<TransitionRoundFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        // Longer than the fade's 1 s, so the transition must have finished and given way to the
        // scene behind it.
        advance(1.1f);
        EXPECT_EQ(dressup(), nullptr);
        EXPECT_EQ(dynamic_cast<vx::TransitionScene*>(running()), nullptr);
        // For the menu button it is enough that the dress-up and the fade are gone; only the next
        // button's destination is checked by type.
        if (next) {
            EXPECT_NE(runningLayer<Phase6_Show>(), nullptr);
        }
    }
}

}  // namespace
