#pragma once
// Injury care played with a finger: the foot-spa fixture with injury care
// entered, real arrow taps to page the tray, a tool taken up where it lies,
// moves that put the tool's contact sprite on a point of the legs, and every
// task finished by real moves. Points are the scene layer's; they are turned
// into window points through the running scene, so a squashed scene works too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/ParticleSetup.h"
#include "engine/scene/RenderTarget.h"
#include "footspa/InjuryView.h"
#include "tests/footspa/FootSpaHarness.h"

namespace footspa_test {

class InjuryHarness : public FootSpaHarness {
  protected:
    void SetUp() override {
        FootSpaHarness::SetUp();
        view = enterInjuryCare();
        ASSERT_NE(view, nullptr);
    }

    // Window point of a scene-layer point.
    vx::Vec2 screen(const vx::Vec2& p) const { return view->convertToWorldSpace(p); }
    void down(const vx::Vec2& p) {
        finger = p;
        touchDown(screen(p));
    }
    void move(const vx::Vec2& p) {
        finger = p;
        touchMove(screen(p));
    }
    void up() { touchUp(screen(finger)); }

    // Real arrow taps until the page shows (the slide included).
    void toPage(int page) {
        for (int tries = 0; tries < 4 && view->trayPage != page; ++tries) {
            tapOn(view->trayPage < page ? view->rightArrowItem : view->leftArrowItem);
            advance(0.55f);
        }
        ASSERT_EQ(view->trayPage, page);
    }
    // The touch-down on a tray tool of the page in view (page 1 is never
    // shown: a test sets trayPage to reach it).
    void takeUp(injury::TrayTool tool) { down(injury::kTray[tool].position); }

    // Moves with the finger where the tool's contact point lands on `p`.
    void soapOn(const vx::Vec2& p) { move(p - injury::kSoapInHand); }
    void sprayOn(const vx::Vec2& p) { move(p - injury::kSprayAreaFromFinger); }
    void towelOn(const vx::Vec2& p) { move(p - injury::kTowelAreaFromFinger); }
    void removerOn(const vx::Vec2& p) { move(p - injury::kRemoverDot); }
    void fileOn(const vx::Vec2& p) { move(p - injury::kFileTipFromFinger); }
    void lightOn(const vx::Vec2& p) { move(p - injury::kLightInHand); }
    // The brush's last stamp of a move lands about a unit from the previous
    // point towards this one.
    void brushFrom(const vx::Vec2& p) { move(p - injury::kEraserFromStroke); }

    static vx::Vec2 foam(int k) { return {injury::kFoamX[k - 1], injury::kFoamY[k - 1]}; }

    // --- whole tasks by finger ----------------------------------------------------------
    // Each leaves the finger up and the tool back in the tray.
    void soapEverySpot() {
        takeUp(injury::kSoap);
        for (int k = 1; k <= injury::kFoam && view->soapHeld; ++k)
            for (int i = 0; i < 60 && view->soapHeld && view->imgFoam[k]->getOpacity() < 255; ++i)
                soapOn(foam(k));
        up();
    }
    // The spray area can only go where the finger stays above its line.
    void rinseEverySpot() {
        takeUp(injury::kShowerCopy);
        sprayOn(foam(1));  // at least one move, so foam the arrows wiped away counts
        for (int k = 1; k <= injury::kFoam && view->showerHeld; ++k) {
            const vx::Vec2 spot = foam(k);
            const vx::Vec2 area(spot.x, std::max(spot.y, injury::kSprayAreaLine + 2));
            for (int i = 0; i < 60 && view->showerHeld && view->imgFoam[k]->getOpacity() > 0; ++i)
                sprayOn(area);
        }
        up();
    }
    // A drop at scale 0 meets nothing: those shrunk by a visit to another
    // page until their first cycle ends, and every drop for the 0.2 s its
    // cycle rests at scale 0. Passes go on over the drops left.
    void wipeEveryDrop() {
        takeUp(injury::kTowel);
        for (int pass = 0; pass < 12 && view->towelHeld; ++pass)
            for (int k = 1; k <= injury::kDrops && view->towelHeld; ++k)
                if (view->imgDrop[k]->getOpacity() > 0) towelOn(injury::kDropPoints[k - 1]);
        up();
    }
    // Soap, shower and towel on page 0; the shower's late call is let pass
    // before the towel, so the drops stay as the shower left them.
    void cleaningChain() {
        soapEverySpot();
        advance(1.1f);  // the dirt fades
        rinseEverySpot();
        advance(1.0f);
        wipeEveryDrop();
    }
    void removeEveryPaint() {
        takeUp(injury::kRemover);
        for (int k = 1; k <= injury::kNails && view->removerHeld; ++k)
            for (int i = 0; i < 45 && view->removerHeld && view->imgNailPart1[k]->getOpacity() > 0; ++i)
                removerOn(injury::kNailRowA[k - 1]);
        up();
    }
    void fileEveryTip() {
        takeUp(injury::kNailFile);
        for (int k = 1; k <= injury::kNails && view->fileHeld; ++k)
            for (int i = 0; i < 45 && view->fileHeld && view->nailFiled[k] == 0; ++i)
                fileOn(injury::kNailRowB[k - 1]);
        up();
    }
    // Through the check points in table order and one step past the last.
    void brushEveryCheckPoint(bool green) {
        takeUp(green ? injury::kScrub2 : injury::kScrub1);
        bool& held = green ? view->greenMaskHeld : view->pinkMaskHeld;
        for (int k = 0; k < injury::kCheckPoints && held; ++k) brushFrom(injury::kCheckPointTable[k]);
        if (held) brushFrom(injury::kCheckPointTable[injury::kCheckPoints - 1] + vx::Vec2(30, 0));
        up();
    }
    // A finished mask fades out before the arrows take taps again.
    void maskAndFade(bool green) {
        brushEveryCheckPoint(green);
        advance(injury::kMaskFadeAfter + injury::kMaskFade + 0.1f);
    }

    // --- what shows ---------------------------------------------------------------------
    int maskAlpha(const vx::Vec2& p) const {
        std::vector<uint8_t> px;
        if (!view->maskTexture->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, px)) return -1;
        return px[3];
    }
    std::size_t plays(const char* file) const { return effectPlays(file).size(); }
    std::size_t taps() const { return effectPlays(injury::kClick).size(); }
    std::size_t praises() const {
        std::size_t n = 0;
        for (const char* voice : injury::kPraise) n += plays(voice);
        return n;
    }
    std::size_t completions() const { return plays(injury::kCompleteVoice); }
    // Small bursts played so far (each stays a child of the burst layer).
    std::size_t smallBursts() const {
        std::size_t n = 0;
        for (vx::Node* child : view->particleLayer->getChildren())
            if (child->getLocalZOrder() == ParticleSetup::kSmallZOrder) ++n;
        return n;
    }

    InjuryView* view = nullptr;
    vx::Vec2 finger;
};

}  // namespace footspa_test
