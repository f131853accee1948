#pragma once
// The face spa's fixture: the series fixture with the spa entered through the
// scene entries, and the child's gestures given in the scene layer's units
// (where the tools and the face lie), sent where they show on screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "salon/SalonScenes.h"
#include "salon/SpaView.h"
#include "tests/salon/SalonHarness.h"

namespace salon_test {

class SpaHarness : public virtual SalonHarness {
  protected:
    SpaView* enterSpa() {
        enter(salon::spaScene());
        spa = runningLayer<SpaView>();
        return spa;
    }

    // Where a point of the scene layer shows on screen.
    vx::Vec2 shown(const vx::Vec2& layerPoint) const { return spa->convertToWorldSpace(layerPoint); }
    void downAt(const vx::Vec2& p) { touchDown(shown(p)); }
    void moveAt(const vx::Vec2& p) { touchMove(shown(p)); }
    void upAt(const vx::Vec2& p) { touchUp(shown(p)); }
    void tapAt(const vx::Vec2& p) { tap(shown(p)); }
    // The finger on a node's centre, in the layer's units (panel tools stand
    // on their foot, so the centre is half their height up).
    static vx::Vec2 centreOf(vx::Node* node) {
        const vx::Rect box = node->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
    void downOn(vx::Node* node) { downAt(centreOf(node)); }
    // Moves one frame each along a line, without lifting.
    void strokeAt(const vx::Vec2& from, const vx::Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) moveAt(from + (to - from) * (static_cast<float>(i) / moves));
    }
    // Moves through every point, one frame each.
    void through(const std::vector<vx::Vec2>& points) {
        for (const vx::Vec2& p : points) moveAt(p);
    }

    // An arrow press, then the squash's end so the next press counts.
    void press(bool next) {
        tapOn(next ? spa->nextArrow.get() : spa->prevArrow.get());
        advance(0.45f);
    }
    // Presses next until the page shows; the tools have grown in after.
    void goToPage(int page) {
        while (spa->currentPage < page) press(true);
        advance(0.4f);
    }

    static vx::AudioEngine& sound() { return vx::AudioEngine::getInstance(); }
    std::size_t plays(const char* file) const { return effectPlays(file).size(); }
    // Whether the effect of that id was stopped by itself.
    static bool stopped(unsigned id) {
        for (const vx::AudioLogEntry& e : sound().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::StopEffect && e.id == id) return true;
        return false;
    }
    // The id of the latest play of that file (0 when none).
    static unsigned lastPlay(const char* file) {
        const std::vector<vx::AudioLogEntry> all = effectPlays(file);
        return all.empty() ? 0 : all.back().id;
    }

    // --- where the finger goes so a tool's reach lands on a point --------------------
    // The brush reaches 40 left of and 160 above the finger.
    static vx::Vec2 brushOver(const vx::Vec2& p) { return p + vx::Vec2(40, -160); }
    // The towel's reach lies 140 above the finger.
    static vx::Vec2 towelOver(const vx::Vec2& p) { return p - vx::Vec2(0, 140); }
    // The dark-circle remover reaches 20 left of and 110 above the finger.
    static vx::Vec2 removerOver(const vx::Vec2& p) { return p + vx::Vec2(20, -110); }
    // The tweezer's tip: 20 left of and 120 + 130 / 3 above the finger.
    static vx::Vec2 tweezerOver(const vx::Vec2& p) { return p + vx::Vec2(20, -120 - 130.0f / 3); }
    // The pimple and mark removers' tips.
    static vx::Vec2 pimpleRemoverOver(const vx::Vec2& p) { return p - vx::Vec2(10, 125); }
    static vx::Vec2 markRemoverOver(const vx::Vec2& p) { return p - vx::Vec2(5, 120); }
    // A cucumber in the hand over each eye.
    static vx::Vec2 cucumberOverLeftEye() { return {310, 450}; }
    static vx::Vec2 cucumberOverRightEye() { return {471, 450}; }
    // The shower's spray inside the shower area.
    static vx::Vec2 showerOverFace() { return {500, 480}; }
    static vx::Vec2 blusherOnCheeks() { return {400, 500}; }

    // --- whole steps, by real gestures ----------------------------------------------------
    // A bottle lifted, the hand taken up and every bubble foamed; one move more
    // marks the face wash.
    void foamWholeFace(int bottle = 0) {
        tapOn(spa->faceWashBottles[bottle].get());
        downOn(spa->applicatorHand.get());
        for (const vx::Vec2& p : salonspa::kBubblePosition) moveAt(p);
        moveAt(salonspa::kBubblePosition[0]);
        upAt(salonspa::kBubblePosition[0]);
    }
    // The shower held over the face until its wash is over.
    void showerUntilWashed() {
        downOn(spa->shower.get());
        moveAt(showerOverFace());
        for (int frame = 0; frame < framesFor(3) && spa->currentTool == salonspa::kShower; ++frame) step();
        upAt(showerOverFace());
        advance(0.5f);
    }
    void towelEveryDrop() {
        downOn(spa->towel.get());
        for (const vx::Vec2& p : salonspa::kDropPoint) moveAt(towelOver(p));
        upAt(towelOver(salonspa::kDropPoint[0]));
        advance(0.5f);
    }
    void paintWholeMask() {
        downOn(spa->currentBrush());
        for (const vx::Vec2& p : salonspa::kFaceDummyPosition) moveAt(brushOver(p));
        upAt(brushOver(salonspa::kFaceDummyPosition[0]));
        advance(0.5f);
    }
    void cucumbersOnBothEyes(int pair = 0) {
        downOn(spa->leftCucumbers[pair].get());
        moveAt(cucumberOverLeftEye());
        upAt(cucumberOverLeftEye());
        downOn(spa->rightCucumbers[pair].get());
        moveAt(cucumberOverRightEye());
        upAt(cucumberOverRightEye());
    }
    void rubAwayDarkCircles() {
        downOn(spa->darkCircleRemover.get());
        for (const vx::Vec2& p : salonspa::kFaceDummyEyeDirtSprite) moveAt(removerOver(p));
        upAt(removerOver(salonspa::kFaceDummyEyeDirtSprite[0]));
        advance(0.5f);
    }
    void pluckEveryHair() {
        downOn(spa->tweezer.get());
        for (const vx::Vec2& p : salonspa::kHairPosition)
            moveAt(tweezerOver(p + vx::Vec2(0, salonspa::kHairRaise)));
        upAt({600, 300});
        advance(0.5f);
    }
    // `moves` moves over the cheeks in one drag.
    void blush(int moves) {
        downOn(spa->blusher.get());
        for (int i = 0; i < moves; ++i) moveAt(blusherOnCheeks() + vx::Vec2(static_cast<float>(i % 2), 0));
        upAt(blusherOnCheeks());
        advance(0.5f);
    }
    void creamWholeFace() {
        tapOn(spa->creamJar.get());
        downOn(spa->applicatorHand.get());
        for (const vx::Vec2& p : salonspa::kFaceDummyPosition) moveAt(p);
        upAt(salonspa::kFaceDummyPosition[0]);
        advance(0.5f);
    }

    SpaView* spa = nullptr;
};

}  // namespace salon_test
