// The crown puzzle: each crown's silhouettes and pieces, a piece dropped in
// the wrong place going back, placing with its bar, colour swap and lock,
// the one completion, the back button, and the hand-back to the salon with
// the crown put on the bride. Also the salon left alone while it is open.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "bride/BrideCharacterData.h"
#include "bride/Hairband_Popup.h"
#include "bride/Hairband_PopupData.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/ParticleSetup.h"
#include "engine/render/TextureCache.h"
#include "tests/bride/HairSalonPlayHarness.h"

namespace {

using vx::Vec2;
namespace data = crown_puzzle_data;
using bride::slotName;

class CrownPuzzle : public bride_test::HairSalonPlay {
  protected:
    // The puzzle for band b over a loaded salon, opened the way the salon
    // opens it, and its first second waited out.
    Hairband_Popup* openOver(int band) {
        openLoaded();
        SelectedBand = band;
        Hairband_Popup* p = Hairband_Popup::create();
        HairBandPopup = p;
        salon->addChild(p, hair_salon_data::kCrownPuzzleZ);
        p->setScaleY(hair_salon_data::kCrownPuzzleScaleY);
        step();
        return p;
    }
    static bool shows(vx::Sprite* sprite, const std::string& file) {
        return sprite->getTexture() == vx::TextureCache::getInstance()->addImage(file);
    }
    std::size_t plays(const char* file) const { return effectPlays(file).size(); }
};

TEST_F(CrownPuzzle, EachCrownLaysOutItsPiecesAndSilhouettes) {
    const struct {
        int band, pieces;
        bool pillow;
        Vec2 crownAt;
    } crowns[] = {{1, 5, false, {}}, {2, 5, false, {}}, {3, 7, true, {391, 653}}, {4, 8, true, {443, 712}}};
    for (const auto& c : crowns) {
        SCOPED_TRACE(c.band);
        SelectedBand = c.band;
        SetBand = true;
        isCrownPopup = false;
        if (running()) {
            director()->replaceScene(Hairband_Popup::createScene());
            step();
        } else {
            runScene(Hairband_Popup::createScene());
        }
        auto* p = runningLayer<Hairband_Popup>();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(SetBand) << "opening a puzzle forgets an earlier crown";
        EXPECT_TRUE(isCrownPopup);
        EXPECT_EQ(prtcl_CrownMake, p->particleLayer());
        ASSERT_EQ(p->pieceCount(), c.pieces);
        const data::Crown& table = data::crown(c.band);
        for (int k = 1; k <= c.pieces; ++k) {
            EXPECT_EQ(p->piece(k)->getPosition(), table.start[k - 1]) << k;
            EXPECT_EQ(p->silhouette(k)->getPosition(), table.target[k - 1]) << k;
            EXPECT_FALSE(p->silhouette(k)->isVisible());
            EXPECT_EQ(p->piece(k)->getTag(), 100 + k);
            EXPECT_EQ(p->silhouette(k)->getTag(), 100 + k);
            EXPECT_EQ(p->piece(k)->getLocalZOrder(), 5);
            EXPECT_EQ(p->pieceShadow(k)->getOpacity(), 150);
            EXPECT_EQ(p->pieceShadow(k)->getColor(), vx::Color3B(0, 0, 0));
        }
        EXPECT_TRUE(shows(p->base(), c.pillow ? "HairSalon_Pillow.png" : "HairSalon_Base.png"));
        if (c.pillow) {
            ASSERT_NE(p->crownPicture(), nullptr);
            EXPECT_EQ(p->crownPicture()->getPosition(), c.crownAt);
            EXPECT_TRUE(shows(p->crownPicture(), slotName("HairSalon_Crown%d.png", c.band)));
        } else {
            EXPECT_EQ(p->crownPicture(), nullptr);
        }
        EXPECT_EQ(p->bar()->getPercentage(), 0);
    }
}

TEST_F(CrownPuzzle, APieceDroppedAtAnotherPlaceGoesBackInHalfASecond) {
    Hairband_Popup* p = openOver(1);
    carryPiece(1, 2);
    EXPECT_EQ(plays("Flower pick.mp3"), 1u);
    EXPECT_TRUE(p->holding());
    EXPECT_EQ(p->placedCount(), 0) << "the tags differ: no snap";
    EXPECT_TRUE(p->silhouette(1)->isVisible());
    EXPECT_FALSE(p->pieceShadow(1)->isVisible());
    touchUp(inPuzzle(p->target(2)));
    EXPECT_FALSE(p->holding());
    EXPECT_FALSE(p->silhouette(1)->isVisible());
    advance(data::kReturnTime - 2 * kFrameTime);
    EXPECT_NE(p->piece(1)->getPosition(), p->start(1));
    EXPECT_FALSE(p->pieceShadow(1)->isVisible());
    step(2);
    EXPECT_EQ(p->piece(1)->getPosition(), p->start(1));
    EXPECT_TRUE(p->pieceShadow(1)->isVisible());
    EXPECT_EQ(p->piece(1)->getTag(), 101);
}

TEST_F(CrownPuzzle, APlacedPieceTakesItsColourFillsTheBarAndLocksInputForASecond) {
    Hairband_Popup* p = openOver(1);
    const float sparkleX = p->barSparkle()->getPositionX();
    carryPiece(2, 2);
    EXPECT_EQ(p->placedCount(), 1);
    EXPECT_EQ(p->piece(2)->getTag(), 0);
    EXPECT_FALSE(p->holding());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_FLOAT_EQ(p->barSparkle()->getPositionX(), sparkleX + 5 * 10.2f);
    EXPECT_EQ(p->barSparkle()->getPositionY(), 960);
    EXPECT_TRUE(p->barSparkle()->isActive());
    advance(data::kSnapMove);
    EXPECT_EQ(p->piece(2)->getPosition(), p->target(2));
    EXPECT_FLOAT_EQ(p->bar()->getPercentage(), 20);
    advance(data::kColourSwap - data::kSnapMove - 2 * kFrameTime);
    EXPECT_TRUE(shows(p->silhouette(2), "HairSalon_DimImg_Crown1_2.png"));
    EXPECT_EQ(plays("Flower put.mp3"), 0u);
    advance(2 * kFrameTime + kFrameTime);
    EXPECT_TRUE(shows(p->silhouette(2), "HairSalon_Crown1_2.png")) << "the coloured piece at its place";
    EXPECT_EQ(plays("Flower put.mp3"), 1u);
    advance(data::kPlaceLock - data::kColourSwap - 3 * kFrameTime);
    EXPECT_FALSE(dispatcher()->isEnabled());
    step(2);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "input back 1.0 s after placing";
    EXPECT_TRUE(p->piece(2)->isVisible());
    advance(0.85f);
    EXPECT_FALSE(p->piece(2)->isVisible()) << "hidden 1.8 s after placing";
    // A placed piece can no longer be taken up.
    touchDown(inPuzzle(p->target(2)));
    EXPECT_FALSE(p->holding());
    touchUp(inPuzzle(p->target(2)));
}

// The bar ends full for every crown, the odd counts included.
TEST_F(CrownPuzzle, TheLastPieceFillsTheBarAndCompletesOnce) {
    std::size_t sparkles = 0;
    for (int band : {3, 4}) {
        SCOPED_TRACE(band);
        Hairband_Popup* p = openOver(band);
        sparkles = plays("Magic Sparkle Effect Tools Tap.mp3");
        const std::size_t voices = plays("PERFECT .mp3") + plays("GOOD 1.mp3");
        placeAll();
        EXPECT_FLOAT_EQ(p->bar()->getPercentage(), 100);
        EXPECT_TRUE(SetBand);
        EXPECT_EQ(plays("PERFECT .mp3") + plays("GOOD 1.mp3"), voices + 1);
        EXPECT_TRUE(isCrownPopup);
    }
    // The last band's puzzle: sparkles every 0.5 s from 1.0 s, closing at 3.0 s.
    EXPECT_EQ(plays("Magic Sparkle Effect Tools Tap.mp3"), sparkles + 1)
        << "the first 1.0 s after completing";
    advance(1.5f);
    EXPECT_EQ(plays("Magic Sparkle Effect Tools Tap.mp3"), sparkles + 4);
    ASSERT_NE(puzzle(), nullptr);
    advance(0.5f - 2 * kFrameTime);
    EXPECT_NE(puzzle(), nullptr);
    step(2);
    EXPECT_EQ(puzzle(), nullptr) << "closed 3 s after completing";
    EXPECT_TRUE(salon->isScheduled("char_scal"));
    advance(2.0f);
    EXPECT_EQ(plays("PERFECT .mp3") + plays("GOOD 1.mp3"), 2u) << "one completion voice a puzzle";
}

// Even after a crown was won in an earlier puzzle.
TEST_F(CrownPuzzle, TheBackButtonClosesWithoutACrownAndGivesTouchesBackASecondLater) {
    SetBand = true;
    Hairband_Popup* p = openOver(2);
    tapOn(p->backButton());
    EXPECT_EQ(plays("tap button.mp3"), 1u);
    advance(data::kBackNavigate - 2 * kFrameTime);
    EXPECT_NE(puzzle(), nullptr);
    step(2);
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_FALSE(SetBand) << "cleared when the puzzle opened, and left so by the back button";
    EXPECT_TRUE(isCrownPopup);
    advance(data::kHandBack);
    EXPECT_FALSE(isCrownPopup);
    EXPECT_FALSE(salon->crown()->isVisible());
    EXPECT_EQ(salon->bride().characterLayer()->getScale(), 1);
}

// The crown put on: char_scal 1.0 s after closing, the zoom from 2.0 to
// 3.0 s, the crown at 3.0 s, the zoom back from 4.5 to 5.5 s and touches
// then. The back button during the 3 s before closing closes at once, and
// the scheduled close does not run again.
TEST_F(CrownPuzzle, AWonCrownIsPutOnTheBrideAfterTheZoom) {
    Hairband_Popup* p = openOver(2);
    placeAll();
    tapOn(p->backButton());
    advance(data::kBackNavigate);
    ASSERT_EQ(puzzle(), nullptr);
    vx::Layer* character = salon->bride().characterLayer();
    advance(2.0f - 2 * kFrameTime);
    EXPECT_EQ(character->getPosition(), Vec2(0, 0)) << "the zoom starts at 2.0 s";
    advance(1.0f + 2 * kFrameTime);
    EXPECT_EQ(character->getPosition(), Vec2(0, -362));
    EXPECT_FLOAT_EQ(character->getScale(), 1.3f);
    EXPECT_TRUE(salon->crown()->isVisible());
    EXPECT_TRUE(shows(salon->crown(), "HairSalon_Crown_2.png"));
    EXPECT_TRUE(salon->mark(3, 2)->isVisible());
    EXPECT_EQ(phase_4_particl->getBurstPosition(), Vec2(383, 620));
    advance(2.5f - kFrameTime);
    EXPECT_TRUE(isCrownPopup) << "a frame before 5.5 s";
    step(2);
    EXPECT_FALSE(isCrownPopup) << "touches back at 5.5 s after closing (the chained zooms end a frame later)";
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_EQ(character->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(character->getScale(), 1);
    advance(3.0f);
    EXPECT_FLOAT_EQ(character->getScale(), 1) << "the completion's own close never ran";
}

// A tap in the open puzzle over the tool on show does not toggle the
// salon's side panel (the salon takes no touch while it is open).
TEST_F(CrownPuzzle, TheSalonTakesNoTouchWhileThePuzzleIsOpen) {
    openPoured();
    pageTools(true);
    pageTools(true);
    tapTool(3);
    ASSERT_TRUE(salon->sidePanelOpen(3));
    advance(0.2f);
    tapOn(salon->item(3, 1));
    ASSERT_NE(puzzle(), nullptr);
    EXPECT_EQ(SelectedBand, 1);
    EXPECT_TRUE(salon->sidePanelOpen(3));
    const Vec2 toolSeen = seen(salon->tool(3));
    tap(toolSeen);
    tap(toolSeen);
    EXPECT_TRUE(salon->sidePanelOpen(3));
    EXPECT_EQ(salon->currentTool(), 3);
}

}  // namespace
