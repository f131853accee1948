// What the strips' items put on the leg on screen, the background pick no
// item carries, and the copy of one leg's look to the other.
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "footspa/PlayArea.h"

using namespace vx;
using namespace leg;

namespace {

// Both helpers accept null, so callers can pass the raw pointer of a slot that holds no sprite.
void show(Sprite* sprite, bool shown) {
    if (sprite) sprite->setVisible(shown);
}

void showWith(Sprite* sprite, const char* pattern, int n) {
    if (!sprite) return;
    sprite->setTexture(getFormatedString(pattern, n));
    sprite->setVisible(true);
}

}  // namespace

// --- shared steps ------------------------------------------------------------------------

void PlayArea::lightGlow(Strip s, int index) {
    // Lights the glow at index and puts out the strip's others, so one pick shows at a time. An
    // index outside the list simply leaves them all dark.
    ItemStrip& strip = strips[s];
    for (std::size_t k = 0; k < strip.glows.size(); ++k)
        if (strip.glows[k]) strip.glows[k]->setVisible(static_cast<int>(k) == index);
}

void PlayArea::restartNailSparkles(Side side) {
    for (auto& sparkle : nailSparkles[side])
        if (sparkle) sparkle->resetSystem();
}

// A nail and its glow are separate sprites and must be switched together, or a glow would stay
// behind on a hidden nail.
void PlayArea::showNails(Side side, bool shown) {
    for (int k = 0; k < kToesPerLeg; ++k) {
        show(toeNails[side][k].get(), shown);
        show(toeGlows[side][k].get(), shown);
    }
}

void PlayArea::showPainted(Side side, bool shown) {
    // Painted nails of both legs share one zero-based array, the left leg first. With five toes
    // per leg, the right leg's k = 2 is slot 1 * 5 + 2 = 7, which is toe 8.
    for (int k = 0; k < kToesPerLeg; ++k) show(paintedToeNails[side * kToesPerLeg + k].get(), shown);
}

void PlayArea::setNailPictures(Side side, int n) {
    // Only textures change here, not visibility, so a leg whose nails are hidden under a design
    // can get its new shape unseen.
    const std::string nail = getFormatedString(kNailPicture, n), glow = getFormatedString(kGlowPicture, n);
    for (int k = 0; k < kToesPerLeg; ++k) {
        if (toeNails[side][k]) toeNails[side][k]->setTexture(nail);
        if (toeGlows[side][k]) toeGlows[side][k]->setTexture(glow);
    }
}

void PlayArea::setNailShape(Side side, int n) {
    setNailPictures(side, n);
    // The number stored here is read again when a painted toe is cut: rebuildToe, rebuildFive and
    // copyToes pass it to startCut as the mask's shape. It has to match the picture on the leg, or
    // the cut would not fit the nail.
    nailShapeNo(side) = n;
    fingureNailShapeValue = n;
    (side == kLeft ? LeftNail : RightNail) = n;
}

void PlayArea::removePainted(int toe) {
    // Toes count from 1 across both legs while the slots count from 0, so this range check also
    // guards the toe - 1 below.
    if (toe < 1 || toe > kToes) return;
    // Nail and sticker picture go together. Each leaves its parent first, because clearing the
    // slot alone would drop only this reference and the layer would go on drawing the sprite.
    for (auto* slot : {&paintedToeNails[toe - 1], &paintedToeStickers[toe - 1]}) {
        if (*slot) (*slot)->removeFromParent();
        *slot = nullptr;
    }
}

void PlayArea::wipeLegToes(Side side) {
    for (int k = 1; k <= kToesPerLeg; ++k) {
        // Gives 1 to 5 for the left leg and 6 to 10 for the right: side 1 with k = 3 is toe 8.
        const int toe = side * kToesPerLeg + k;
        demoClass::removeSticker(toe);
        removePainted(toe);
    }
}

void PlayArea::smallBurst(const Vec2& position) {
    if (particleLayer) particleLayer->ResetParticle(false, position, kBurstDelay);
}

// --- the five strips --------------------------------------------------------------------

void PlayArea::Ring_scroll_action(Ref* item) {
    // The tag carries the item's number. Number 0 takes the slipper off, and the others select the
    // picture of that number.
    const int n = tagOf(item) - kFirstItemTag;
    if (n < 0 || n >= kStrip[kSlipperStrip].items) return;
    const Side side = sideOnScreen();
    Sprite* back = slipperBacks[side].get();
    Sprite* front = slipperFronts[side].get();
    // 1.
    slipperUsed = 1;
    lightGlow(kSlipperStrip, n);
    // 2.
    if (n == 0) {
        // The sound plays only if there was a slipper to take off, so tapping item 0 on a bare
        // foot is silent.
        if (back && front && back->isVisible() && front->isVisible()) playSFX(kTapButton);
        show(back, false);
        show(front, false);
        slipperNo(side) = 0;
        return;
    }
    // 3. The burst shows at the right leg's tattoo point, whichever leg is on screen.
    Appriciation();
    if (tattoos[kRight]) smallBurst(tattoos[kRight]->getPosition());
    showWith(back, kSlipperBackPicture, n);
    showWith(front, kSlipperFrontPicture, n);
    // Kept per leg, since Apply_Both_Hand later reads the slipper number of one leg to dress the
    // other.
    slipperNo(side) = n;
}

void PlayArea::Tattoo_scroll_action(Ref* item) {
    if (isMultiLanguagePopupOpen) return;
    const int n = tagOf(item) - kFirstItemTag;
    if (n < 0 || n >= kStrip[kTattooStrip].items) return;
    const Side side = sideOnScreen();
    Sprite* tattoo = tattoos[side].get();
    // 1.
    tattooUsed = 1;
    lightGlow(kTattooStrip, n);
    // 2.
    if (n == 0) {
        if (tattoo && tattoo->isVisible()) playSFX(kTapButton);
        show(tattoo, false);
        tattooNo(side) = 0;
        return;
    }
    // 3.
    Appriciation();
    // The tattoo's position is used even while it is hidden, so the first tattoo on a leg gets its
    // burst in the right place too.
    if (tattoo) smallBurst(tattoo->getPosition());
    showWith(tattoo, kTattooPiece.picture, n);
    tattooNo(side) = n;
}

void PlayArea::Nailsuit_scroll_action(Ref* item) {
    if (isMultiLanguagePopupOpen) return;
    const int n = tagOf(item) - kFirstItemTag;
    if (n < 0 || n >= kStrip[kAnkletStrip].items) return;
    const Side side = sideOnScreen();
    Sprite* anklet = anklets[side].get();
    // 1.
    ankletUsed = 1;
    lightGlow(kAnkletStrip, n);
    // 2.
    if (n == 0) {
        if (anklet && anklet->isVisible()) playSFX(kTapButton);
        show(anklet, false);
        ankletNo(side) = 0;
        // A worn design keeps covering the nails.
        if (side == kLeft && !(bigToeDesigns[kLeft] && bigToeDesigns[kLeft]->isVisible())) {
            showNails(kLeft, true);
            showPainted(kLeft, true);
        }
        return;
    }
    // 3. Only the left leg's anklet is praised.
    smallBurst(designPoint(kAnkletBurstAt));
    // The picture number is the item number itself, and the sprite appears only after its texture
    // is set, so the previous anklet does not flash up.
    showWith(anklet, kAnkletPiece.picture, n);
    playSFX(kParticleSound);
    ankletNo(side) = n;
    if (side == kLeft) Appriciation();
}

void PlayArea::Bracelet_scroll_action(Ref* item) {
    const int tag = tagOf(item);
    if (tag < kFirstItemTag || tag >= kFirstItemTag + kStrip[kDesignStrip].items) return;
    // 1.
    allLostTag = tag;
    // The choice is stored before the question is asked, because the branch below returns without
    // applying anything.
    allLostStrip = kDesignStrip;
    // 2. A toe painting would be spoilt: ask first.
    if (isApplyRenderTexture) {
        // While the lock is set a further tap opens no second pop-up, but its tag has already
        // replaced the earlier one, so the latest choice is the one remembered.
        if (allLostLock != 0) return;
        allLostLock = 1;
        playSFX(kTapButton);
        popup_messageRenderLost();
        scheduleOnce([this](float) { nail_TouchManage(); }, kAllLostLock, "nail_TouchManage");
        return;
    }
    applyDesign(tag);
}

// Takes a tag instead of a menu item, so a design can be applied from a stored tag as well as from
// a tap. It dresses whichever leg is on screen at the time of the call.
void PlayArea::applyDesign(int tag) {
    const int n = tag - kFirstItemTag;
    if (n < 0 || n >= kStrip[kDesignStrip].items) return;
    const Side side = sideOnScreen();
    Sprite* design = bigToeDesigns[side].get();
    // 3.
    bigToeDesignUsed = 1;
    // Set for item 0 as well. While it is 1, Nail_scroll_action asks before it changes a nail
    // shape.
    big_nil_work = 1;
    lightGlow(kDesignStrip, n);
    // 4.
    if (n == 0) {
        // With the design gone, the nails and painted toes it covered must come back.
        showNails(side, true);
        showPainted(side, true);
        if (design && design->isVisible()) playSFX(kTapButton);
        show(design, false);
        bigToeDesignNo(side) = 0;
        return;
    }
    // 5. A worn design hides the leg's nails.
    showNails(side, false);
    showPainted(side, false);
    restartNailSparkles(side);
    Appriciation();
    smallBurst(designPoint(kDesignBurstAt));
    showWith(design, kDesignPiece.picture, n);
    bigToeDesignNo(side) = n;
    selectedItemTag = n;
}

void PlayArea::Nail_scroll_action(Ref* item) {
    const int tag = tagOf(item);
    const int n = tag - kFirstItemTag;
    // Nail shapes count from 1 and have no item for none, so the upper bound is inclusive, unlike
    // in the other strips.
    if (n < 1 || n > kStrip[kNailStrip].items) return;
    // 1. A painting or a design tapped before: ask first.
    if (isApplyRenderTexture || big_nil_work == 1) {
        allLostTag = tag;
        allLostStrip = kNailStrip;
        // As with the designs, a tap during the lock only updates the remembered choice.
        if (allLostLock != 0) return;
        allLostLock = 1;
        playSFX(kTapButton);
        popup_messageRenderLost();
        scheduleOnce([this](float) { nail_TouchManage(); }, kAllLostLock, "nail_TouchManage");
        return;
    }
    const Side side = sideOnScreen();
    // 2.
    nailShapeUsed = 1;
    // Shapes start at 1 but glows at 0: shape 1 lights glow 0.
    lightGlow(kNailStrip, n - 1);
    // 3.
    if (bigToeDesigns[side] && bigToeDesigns[side]->isVisible()) {
        // A design would hide the new shape, so it comes off this leg, and its number goes to 0 to
        // agree with what is shown.
        bigToeDesigns[side]->setVisible(false);
        bigToeDesignNo(side) = 0;
    }
    // 4.
    Appriciation();
    playSFX(kParticleSound);
    restartNailSparkles(side);
    // 5, 6.
    showNails(side, true);
    setNailShape(side, n);
}

void PlayArea::Background_scroll_action(Ref* item) {
    // A background tap counts only once the welcome is closed and no language pop-up is open.
    // Tapping the background already remembered does nothing, so its sparkles and texture load are
    // not repeated.
    const int tag = tagOf(item);
    if (tag < 1001 || tag > 1019 || welcomeClosed != 1 || isMultiLanguagePopupOpen || tag == selectedItemTag)
        return;
    selectedItemTag = tag;
    Appriciation();
    playSFX(kBackgroundSparkle);
    for (auto& sparkle : completionSparkles)
        if (sparkle) sparkle->resetSystem();
    if (legBackground) legBackground->setTexture(getFormatedString(kThemeBackground, tag - kFirstItemTag));
}

// --- the copy of the look -----------------------------------------------------------------

void PlayArea::Apply_Both_Hand() {
    // 1.
    playSFX(kTapButton);
    // 2.
    leftTattooNo = rightTattooNo = Count_Tattoo;
    // Unlike the slipper, these numbers come from the shared Count_ values and are written to both
    // legs before any sprite is touched.
    leftAnkletNo = rightAnkletNo = Count_Nail_Suit;
    leftBigToeDesignNo = rightBigToeDesignNo = Count_Bracelet;
    leftNailShapeNo = rightNailShapeNo = Count_Nail;
    LeftNail = RightNail = Count_Nail;
    // 3. The leg not on screen is the source of the slipper.
    const Side onScreen = sideOnScreen();
    const Side source = onScreen == kLeft ? kRight : kLeft;
    // For example, with slipper 2 on the visible leg and 5 on the other, both legs end up with 5.
    // A source of 0 takes the slipper off both.
    const int slipper = slipperNo(source);
    slipperNo(onScreen) = slipper;
    count_slipper = slipper;
    for (Side side : {kLeft, kRight}) {
        if (slipper >= 1) {
            showWith(slipperBacks[side].get(), kSlipperBackPicture, slipper);
            showWith(slipperFronts[side].get(), kSlipperFrontPicture, slipper);
        } else {
            show(slipperBacks[side].get(), false);
            show(slipperFronts[side].get(), false);
        }
    }
    // 4.
    for (Side side : {kLeft, kRight}) {
        if (Count_Nail_Suit >= 1)
            showWith(anklets[side].get(), kAnkletPiece.picture, Count_Nail_Suit);
        else
            show(anklets[side].get(), false);
    }
    // 5.
    const bool anyTattoo =
        (tattoos[kLeft] && tattoos[kLeft]->isVisible()) || (tattoos[kRight] && tattoos[kRight]->isVisible());
    // If neither leg shows a tattoo this step is skipped and both sprites stay hidden, whatever
    // Count_Tattoo holds.
    if (anyTattoo)
        for (Side side : {kLeft, kRight}) {
            if (Count_Tattoo >= 1)
                showWith(tattoos[side].get(), kTattooPiece.picture, Count_Tattoo);
            else
                show(tattoos[side].get(), false);
        }
    // 6.
    setNailPictures(kLeft, Count_Nail);
    // Only the pictures are needed, as the shape numbers were set in step 2. Whether the nails
    // show is decided in step 7.
    setNailPictures(kRight, Count_Nail);
    // 7.
    for (Side side : {kLeft, kRight}) {
        if (Count_Bracelet >= 1)
            showWith(bigToeDesigns[side].get(), kDesignPiece.picture, Count_Bracelet);
        else
            show(bigToeDesigns[side].get(), false);
        // Design and nails exclude each other: a Count_Bracelet of 3 shows design 3 and hides the
        // nails on both legs, while 0 does the reverse.
        showNails(side, Count_Bracelet < 1);
        showPainted(side, Count_Bracelet < 1);
    }
}
