// The routines the spa's tools share: marking a step with its praise, the
// foam, the coverage probes, the stamps that wipe a render target along the
// finger's path, the face copy, one shower tick and the cucumbers' return.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "salon/SalonShared.h"
#include "salon/SpaView.h"

using namespace vx;
using namespace salonspa;

namespace {

constexpr float kFoamThrottle = 0.7f;
constexpr float kMaskThrottle = 1.02f;
// Multiplied by the design scale on each axis, so the stamp keeps its proportion to the layout.
constexpr float kStampScale = 0.5f;
constexpr float kBrushStampRotation = 25;
// Places the stamp at the brush head rather than the finger. It equals moveBrush's probe offset
// for a picture 120 wide and 180 high: -60 + 20 is -40 and 180 - 20 is 160.
constexpr Vec2 kBrushStampOffset{-40, 160};

void play(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool meets(Node* a, Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// A probe's scale is its state: above 0.5 it still waits for the tool, and 0 means covered. A
// missing probe counts as covered, so it can't block a step.
bool uncovered(Node* probe) {
    return probe && probe->getScaleX() > 0.5f;
}

// Drawing into a texture must not be squashed: the running scene's and the
// layer's vertical scales are 1 while it lasts.
class UnsquashedDrawing {
  public:
    // The layer must not be null, but the running scene may be.
    explicit UnsquashedDrawing(Node* layer)
        : _layer(layer), _scene(Director::getInstance()->getRunningScene()) {
        if (_scene) {
            _sceneScale = _scene->getScaleY();
            _scene->setScaleY(1);
        }
        _layerScale = _layer->getScaleY();
        _layer->setScaleY(1);
    }
    ~UnsquashedDrawing() {
        // Queued drawing has to be carried out before the scales return, or it would be drawn with
        // the squashed values.
        Renderer::getInstance().flush();
        _layer->setScaleY(_layerScale);
        if (_scene) _scene->setScaleY(_sceneScale);
    }
    // A copy would restore the scales a second time, possibly in the middle of other drawing.
    UnsquashedDrawing(const UnsquashedDrawing&) = delete;
    UnsquashedDrawing& operator=(const UnsquashedDrawing&) = delete;

  private:
    Node* _layer;
    Scene* _scene;
    float _sceneScale = 1, _layerScale = 1;
};

}  // namespace

// Uses a delay action on the background as its timer, so the rubbing sounds share one throttle.
// Anything else running on the background mutes them too, and without a background there is no
// sound.
void SpaView::rubSound(const char* file, float throttle) {
    if (!background || background->getNumberOfRunningActions() > 0) return;
    play(file);
    background->runAction(DelayTime::create(throttle));
}

void SpaView::ToolCompleteFun(int step) {
    // Callers may pass -1 for a page without such a step or repeat a finished one; both end here,
    // so praise is given once per step.
    if (step < 0 || step >= kSteps || stepDone[step]) return;
    play(salon::praiseVoice());
    play("Tool Complete 1.mp3");
    if (toolCompleteParticle) toolCompleteParticle->resetSystem();
    stepDone[step] = true;
}

void SpaView::bubbleVisibleFun() {
    // Tested before this move's bubbles: the step comes with the move after
    // the one that showed the last bubble.
    if (std::all_of(std::begin(bubbleShown), std::end(bubbleShown), [](bool shown) { return shown; }))
        ToolCompleteFun(0);
    // The foam follows the bottle lifted now, so rubbing old bubbles after changing bottles gives
    // them the new picture.
    const std::string foam = getFormatedString("Spa_Bubble%d.png", liftedBottle + 1);
    for (int i = 0; i < kBubbles; ++i) {
        Sprite* bubble = bubbleSprites[i].get();
        if (!bubble || !bubble->getBoundingBox().containsPoint(touchPoint)) continue;
        bubble->setTexture(foam);
        // A new bubble grows from nothing, while one already shown gives a small bounce from 0.9.
        // Both are raised to layer 30 during the motion and settle at 11.
        if (!bubbleShown[i]) {
            bubbleShown[i] = true;
            bubble->setScale(0);
            bubble->setOpacity(255);
            bubble->runAction(Sequence::create(FxZorderLocal::create(30), ScaleTo::create(0.3f, 1.0f),
                                               FxZorderLocal::create(11)));
        } else {
            bubble->setScale(0.9f);
            bubble->runAction(Sequence::create(FxZorderLocal::create(30), ScaleTo::create(0.2f, 1.0f),
                                               FxZorderLocal::create(11)));
        }
        rubSound("Blue mask.mp3", kFoamThrottle);
    }
}

// Reports whether the tool has covered the whole area and does the marking as well: each call sets
// the touched probes to scale 0. The tool's probe must therefore be positioned before the call.
bool SpaView::maskVisibleFun() {
    if (toolProbe && toolProbe->getBoundingBox().intersectsRect(faceArea()))
        rubSound("Red mask.mp3", kMaskThrottle);
    // The dark circles have their own probes, so wiping the eyes doesn't count towards covering
    // the face.
    if (currentTool == kDarkCircleRemover) {
        for (RefPtr<Sprite>& probe : eyeDirtProbes)
            if (uncovered(probe.get()) && meets(probe.get(), toolProbe.get())) probe->setScale(0);
        return std::none_of(eyeDirtProbes.begin(), eyeDirtProbes.end(),
                            [](const RefPtr<Sprite>& p) { return uncovered(p.get()); });
    }
    for (RefPtr<Sprite>& probe : faceProbes) {
        if (!uncovered(probe.get()) || !meets(probe.get(), toolProbe.get())) continue;
        probe->setScale(0);
        // Leaves the shower a mask to wash off. The cream is excluded because it isn't rinsed
        // away.
        if (currentTool != kCreamHand) lastWash = kMaskBrush;
    }
    return std::none_of(faceProbes.begin(), faceProbes.end(),
                        [](const RefPtr<Sprite>& p) { return uncovered(p.get()); });
}

// Wipes the active target along the finger's last move. A move of one unit or less leaves no
// stamp.
void SpaView::setSmoothRender(Touch* touch) {
    if (!touch || !activeTexture || !brushStamp) return;
    const Vec2 current = convertToNodeSpace(touch->getLocation());
    const Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    const DesignScale d = designScale();
    UnsquashedDrawing unsquashed(this);
    activeTexture->begin();
    const float distance = current.distance(previous);
    if (distance > 1) {
        // One stamp per unit of travel, so a fast stroke leaves no gaps.
        const int n = static_cast<int>(distance);
        // Runs from the old point to the new one. For a move of 3.5 units n is 3, giving four
        // stamps at 3, 2, 1 and 0 units before the finger, the last exactly under it.
        for (int i = n; i >= 0; --i) {
            const Vec2 p = current + (previous - current) * (static_cast<float>(i) / distance);
            brushStamp->setScale(kStampScale * d.sx, kStampScale * d.sy);
            brushStamp->setRotation(0);
            if (currentTool == kCreamHand) {
                brushStamp->setPosition(p);
            } else if (currentTool == kDarkCircleRemover && darkCircleRemover) {
                const Size size = darkCircleRemover->getContentSize();
                // The same offset as the probe in moveDarkCircleRemover, so the wiped spot and the
                // tested spot coincide.
                brushStamp->setPosition(p + Vec2(-size.width / 2.5f, size.height - 20));
            } else {
                brushStamp->setPosition(p + kBrushStampOffset);
                brushStamp->setRotation(kBrushStampRotation);
            }
            activeTexture->drawNode(brushStamp.get());
            ++stampsDrawn;
        }
    }
    activeTexture->end();
}

// Draws a node into a render target for the stamps to wipe. Without clearFirst the node is added
// over what the target already holds.
void SpaView::captureFaceCopy(Node* node, RenderTarget* texture, bool clearFirst) {
    if (!node || !texture) return;
    UnsquashedDrawing unsquashed(this);
    if (clearFirst) texture->clear(0, 0, 0, 0);
    texture->begin();
    texture->drawNode(node);
    texture->end();
}

bool SpaView::showerVisibleFun() {
    const Rect area(kShowerAreaOrigin.x * designScale().sx, kShowerAreaOrigin.y * designScale().sy,
                    kShowerAreaSize.width, kShowerAreaSize.height);
    // Water that misses the area makes no progress: neither the counter nor the foam or mask
    // changes.
    if (!showerParticle || !showerParticle->getBoundingBox().intersectsRect(area)) return false;
    switch (lastWash) {
        case kNoTool:
            // Equality shows the drops once per count. The result stays false because plain water
            // completes no step, so the shower keeps running.
            if (++showerTicks == kShowerTicksForDrops) Show_Water_Drops();
            return false;
        case kMaskBrush: {
            Sprite* mask = currentMask();
            Sprite* dirt = dirtMasks[maskSet == 1 ? 1 : 0].get();
            if (!mask) return false;
            // Subtracted as an int and held at 0, because a uint8_t would wrap: opacity 3 less a
            // fade of 5 would become 254 and the mask would flash back.
            mask->setOpacity(static_cast<uint8_t>(std::max(0, mask->getOpacity() - kMaskFadePerTick)));
            if (dirt)
                dirt->setOpacity(
                    dirt->getOpacity() < kMaskFadePerTick ? 0 : dirt->getOpacity() - kMaskFadePerTick);
            // The last faint remainder is dropped in one go instead of being faded tick by tick.
            if (mask->getOpacity() > kMaskGoneAt) return false;
            mask->setOpacity(0);
            if (dirt) dirt->setOpacity(0);
            Show_faceDummy();
            break;
        }
        case kFoamHand: {
            bool allGone = true;
            for (int i = 0; i < kBubbles; ++i) {
                Sprite* bubble = bubbleSprites[i].get();
                if (!bubble) continue;
                // A bubble is removed on the tick after it has shrunk below the limit, so allGone
                // holds only on a tick in which no bubble needed shrinking.
                if (bubble->getScaleX() < kFoamGoneBelow) {
                    bubble->setScale(0);
                    bubbleShown[i] = false;
                } else {
                    bubble->setScale(bubble->getScaleX() - kFoamShrinkPerTick);
                    allGone = false;
                }
            }
            if (!allGone) return false;
            Hide_Bubble();
            break;
        }
        default:
            return false;
    }
    // Nothing is left to wash, so further water goes back to counting ticks. The new drops give
    // the towel its work.
    lastWash = kNoTool;
    Show_Water_Drops();
    return true;
}

// Lets the placed cucumbers drop straight down out of view, then puts them in their panel slots
// without a visible trip back. They can't be picked until that sequence ends.
void SpaView::cucumberVisibleFun() {
    for (int i = 0; i < kPairs; ++i) {
        auto fall = [&](Sprite* cucumber, const char* picture, const Vec2& slot) {
            if (!cucumber) return;
            cucumber->setTexture(getFormatedString(picture, i + 1));
            cucumber->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(cucumber->getPositionX(), -200)),
                                                 Place::create(lowered(slot))));
        };
        if (leftPlaced[i])
            fall(leftCucumbers[i].get(), "Spa_PanelLeftCucumber_%d.png", kLeftCucumberSlots[i]);
        if (rightPlaced[i])
            fall(rightCucumbers[i].get(), "Spa_PanelRightCucumber_%d.png", kRightCucumberSlots[i]);
        leftPlaced[i] = rightPlaced[i] = false;
    }
    // Cleared together with the placed flags, so cucumberCheck stops asking for a return and both
    // eyes can be covered again.
    leftEyeCovered = rightEyeCovered = false;
    openEye();
}
