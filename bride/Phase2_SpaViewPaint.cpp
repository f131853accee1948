// The face spa's painted treatments: the two clay masks and the glow pack.
// The canvas over the picture to reveal holds a snapshot of the face; the
// brush erases it along the finger's path, and the hidden coverage marks
// count the progress, at most one a move.
#include <cmath>

#include "app/Globals.h"
#include "bride/Phase2_SpaView.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

unsigned play(const char* file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// Starts or resumes a clay mask. The drops are hidden and the page's towel is dimmed again,
// because both belong to the time after the rinse. The blue mask starts from icon 6, yet tool 7,
// the brush, is what goes into the hand; the orange one starts from its brush, 14.
void Phase2_SpaView::clayMaskPickUp(bool blue) {
    const float x = touchPoint.x, y = touchPoint.y;
    play("Tap button.mp3");
    Hide_Water_Drops();
    toolIcon[blue ? 8 : 15]->setOpacity(150);
    toolBegan(blue ? 7 : 14);
    strokeFrom = Vec2(x - 80, y + 65);
    maskSprite->setVisible(true);
    maskSprite->setTexture(TextureCache::getInstance()->addImage(blue ? "Phase2_SpaView_Bluemask.png"
                                                                      : "Phase2_SpaView_Orangemask.png"));
    reset();
    // The count stays at 101 until a rinse clears it. Completion left the canvas at tag 1, so the
    // reset above has just covered the finished mask with a new snapshot, and it has to be removed
    // again.
    if (coveredCount == spa::kCoverageToComplete) {
        // Painted and not rinsed yet: the whole mask shows at once.
        unscheduleUpdate();
        clearCanvas(maskCanvas);
    }
    if (blue) {
        if (maskPromptSaid == 0) {
            maskPromptSaid = 1;
            play("APPLY THE FACE MASK .mp3");
        }
    } else if (rng().below(9) == 0) {
        play("APPLY ANOTHER MASK .mp3");
    }
}

// The glow shares the brush, the marks and coveredCount with the clay masks. That works because
// they are on other pages and turning a page clears the count.
void Phase2_SpaView::glowPickUp() {
    const float x = touchPoint.x, y = touchPoint.y;
    play("Tap button.mp3");
    toolBegan(34);
    if (isIphone5) toolInHand[34]->setPosition(x, y + 50);
    strokeFrom = Vec2(x - 80, y + 65);
    glowPack->setVisible(true);
    reset2();
}

void Phase2_SpaView::brushMove() {
    const float x = touchPoint.x, y = touchPoint.y;
    const int id = selectedTool;
    Sprite* inHand = toolInHand[id];
    EyeClose();
    maskBrush->setScale(2);
    switch (id) {
        case 7:
            // This position serves the mark test when the finger has hardly moved; a longer stroke
            // moves the brush along its own path in paintInto.
            maskBrush->setPosition(x - 70, y + 65);
            strokeTo = Vec2(x - 70, y + 125);
            inHand->setPosition(x - 80, y + 65);
            toolIcon[8]->setOpacity(150);
            Draw_Render();
            clayMaskComplete();
            break;
        case 14:
            maskBrush->setPosition(x - 80, y + 65);
            strokeTo = Vec2(x - 75, y + 115);
            inHand->setPosition(x - 80, y + 85);
            toolIcon[15]->setOpacity(150);
            Draw_Render();
            clayMaskComplete();
            break;
        default:
            maskBrush->setPosition(x, y + 65);
            strokeTo = Vec2(x, y + 65);
            Draw_Render2();
            if (isIphone5) inHand->setPosition(x, y + 50);
            glowComplete();
            break;
    }
}

void Phase2_SpaView::Draw_Render() {
    paintInto(maskCanvas);
}

void Phase2_SpaView::Draw_Render2() {
    paintInto(glowCanvas);
}

void Phase2_SpaView::paintInto(RenderTarget* canvas) {
    const float d = strokeFrom.distance(strokeTo);
    log("distance======%f", d);
    // A step of 1 or less draws nothing and leaves strokeFrom alone, so tiny moves add up: three
    // moves of 0.5 in one line give 1.5, and the third one paints. It also keeps d from being 0 in
    // the division below.
    if (d > 1 && canvas) {
        // Stamps one unit apart from the last brush point to the new one, so a
        // fast stroke leaves no gaps.
        canvas->begin();
        // For d = 10.6 there are 10 stamps, at 0 to 9 units along the line. The rest is not lost,
        // since the next stroke starts at strokeTo itself.
        const int whole = static_cast<int>(d);
        log("d === %d", whole);
        for (int i = 0; i < whole; ++i) {
            maskBrush->setPosition(strokeFrom + (strokeTo - strokeFrom) * (static_cast<float>(i) / d));
            maskBrush->setRotation(static_cast<float>(rng().below(360)));
            canvas->drawNode(maskBrush);
        }
        canvas->end();
        Renderer::getInstance().flush();
        strokeFrom = strokeTo;
    }
    // After a stroke the brush stands at its last stamp, so marks are tested there and not along
    // the whole path.
    const Rect brushBox = maskBrush->getBoundingBox();
    const float uncovered = designScale().avg;
    // The loop leaves after one newly covered mark, so a full mask takes at least 101 moves,
    // however fast the finger is.
    for (Sprite* mark : coverageMarks) {
        if (mark->getScaleX() < uncovered || !mark->getBoundingBox().intersectsRect(brushBox)) continue;
        ++coveredCount;
        mark->setScale(0);
        // rinseMask grants the shower step only when this is set, so rinsing a half-painted mask
        // earns nothing.
        if (coveredCount == spa::kCoverageToComplete) maskPainted = 1;
        rubSound("spreading mask.mp3");
        // The arrows stay locked while painting goes on.
        background->stopAllActions();
        background->runAction(DelayTime::create(1.1f));
        break;
    }
}

void Phase2_SpaView::clayMaskComplete() {
    if (coveredCount != spa::kCoverageToComplete) return;
    unscheduleUpdate();
    clearCanvas(maskCanvas);
    // The flag is picked while selectedTool still names the brush; toolEnd sets it to 0.
    bool& done = selectedTool == 7 ? blueMaskDone : orangeMaskDone;
    if (done) return;
    toolEnd(selectedTool, true);
    done = true;
    smallBurst(facePoint());
    EyeOpen();
}

// Unlike a clay mask, a finished glow keeps its canvas, and with it the painted openings. The done
// flag stops a second award, after which the brush stays in the hand until the finger lifts.
void Phase2_SpaView::glowComplete() {
    if (coveredCount != spa::kCoverageToComplete || glowPackDone) return;
    toolEnd(selectedTool, true);
    glowPackDone = true;
    smallBurst(facePoint());
    EyeOpen();
    play((rng().next() & 1) == 0 ? "THIS IS MUCH BETTER .mp3" : "WOW CAN YOU SEE MY FACE GLOWING .mp3");
}
