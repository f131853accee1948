// The face spa's tools: taking one up from the panel, using it on the face and
// putting it back; the cleansing cycle (soaps, showers, drops, towels) and the
// tools of the later pages (eye masks, nose strip, dark circles, tweezers,
// powder, and the page-3 pimple tools).
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "bride/Phase2_SpaView.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

constexpr float kParked = 100000;
const Vec2 kParkedAt(kParked, kParked);

unsigned play(const char* file, bool loop = false) {
    return AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// One chance in `n`, from the game's one random source.
bool oneIn(unsigned n) {
    return rng().below(n) == 0;
}

// Pages 1, 2 and 4 have a shower each, with an id of its own, so that the rinse knows what it is
// washing off. Zero, no tool, gives false.
bool isShower(int id) {
    return id == 4 || id == 9 || id == 16;
}

bool isTowel(int id) {
    return id == 5 || id == 8 || id == 15;
}

void setSquashedScale(Node* node) {
    const DesignScale d = designScale();
    node->setScale(d.sx, scaleY * d.sy);
}

// Compares boxes in the space of each node's parent, so it is meaningful only for nodes whose
// parents share a space. Hidden nodes still have a box and still meet; callers test visibility,
// scale or tag for themselves.
bool meets(Node* a, Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// The format must take exactly one int. Names longer than 95 characters are cut, not overrun.
std::string numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

// --- shared terms -----------------------------------------------------------------

Vec2 Phase2_SpaView::facePoint() const {
    return maskSprite->getPosition();
}

// The mask picture's box, shown or not.
Rect Phase2_SpaView::faceArea() const {
    return maskSprite->getBoundingBox();
}

void Phase2_SpaView::smallBurst(const Vec2& at) {
    prtcl_P2->ResetParticle(false, at, 0.1f);
}

// One rubbing sound at a time for all tools: the first call takes the slot, and calls in the next
// 0.5 s are dropped. Handlers can therefore call it on every move.
void Phase2_SpaView::rubSound(const char* file) {
    if (rubSoundBusy != 0) return;
    rubSoundBusy = 1;
    rubSoundId = play(file);
    scheduleOnce([this](float) { soundReset(); }, 0.5f, "soundReset");
}

// Cuts the sound even if its file is longer, then frees the slot.
void Phase2_SpaView::soundReset() {
    AudioEngine::getInstance().stopEffect(rubSoundId);
    rubSoundBusy = 0;
}

// --- touch-began: the tool tests, in order -----------------------------------------

void Phase2_SpaView::toolsBegan(const Vec2& p) {
    // The first tool that passes ends the tests, apart from the soaps. Icons of other pages are
    // shrunk to nothing, so the page needs no test of its own. `ready` also wants full opacity,
    // which shuts out a towel waiting at 150.
    auto on = [&](int id) { return toolIcon[id]->getBoundingBox().containsPoint(p); };
    auto ready = [&](int id) { return on(id) && toolIcon[id]->getOpacity() == 255; };

    // Choosing a soap does not end the tests.
    for (int n = 1; n <= 3; ++n)
        if (on(n)) chooseSoap(n);

    if (ready(4)) return showerPickUp(4, "SHOWER PLEASE .mp3");
    if (ready(5)) return towelPickUp(5);
    if (ready(6)) return clayMaskPickUp(true);
    if (ready(8)) return towelPickUp(8);
    if (ready(9)) return showerPickUp(9, "SHOWER AGAIN .mp3");
    if (ready(10)) return pimpleRemoverPickUp();
    if (ready(12)) return earBudPickUp();
    if (ready(14)) return clayMaskPickUp(false);
    if (ready(16)) return showerPickUp(16, "WOW COOL SHOWER .mp3");
    if (ready(15)) return towelPickUp(15);
    // A piece lying on an eye has opacity 0 in the hand, so its icon can't hand it out a second
    // time.
    for (int id : spa::kEyePieces)
        if (on(id) && toolInHand[id]->getOpacity() >= 251) return eyePiecePickUp(id);
    // The laid masks are tested with touchPoint, not the page point, because they are not on the
    // page layer. The icon test refuses a piece whose return to the panel is still running.
    auto maskOff = [&](Sprite* mask, int piece) {
        return mask->getBoundingBox().containsPoint(touchPoint) && mask->isVisible() && !fallBlocked &&
               (!toolIcon[piece] || toolIcon[piece]->getNumberOfRunningActions() == 0);
    };
    if (maskOff(eyeMaskLeft, leftEyeTool)) return takeEyeMaskOff(true);
    if (maskOff(eyeMaskRight, rightEyeTool)) return takeEyeMaskOff(false);
    if (on(30)) return noseStripPickUp();
    if (on(31)) return darkCirclePickUp();
    if (on(32)) return tweezersPickUp();
    // This icon's table row has opacity 0, an invisible touch area, so `ready` would refuse it and
    // only the box is tested.
    if (on(34)) return glowPickUp();
    if (on(36)) return powderPickUp();
}

// A soap has no sprite of its own in the hand and does not become selectedTool; soapInHand and
// soapNo carry the choice. They outlast the touch, so later touches go on rubbing until another
// tool is taken up.
void Phase2_SpaView::chooseSoap(int n) {
    hideUI();
    play("Tap button.mp3");
    soapNo = n;
    Hide_Water_Drops();
    soapInHand = true;
    // All three tubes are put down before the chosen one is raised from 12 to 49 and rocked, so
    // one stands out at a time.
    for (int t = 1; t <= 3; ++t) {
        toolIcon[t]->setPositionY(12);
        toolIcon[t]->stopAllActions();
        toolIcon[t]->setRotation(0);
    }
    toolIcon[n]->setPositionY(49);
    toolIcon[n]->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.8f, 8), RotateTo::create(0.8f, -8))));
}

void Phase2_SpaView::showerPickUp(int id, const char* voice) {
    play("Tap button.mp3");
    // The loop runs until toolEnd stops it by this id, so the id must not be overwritten while the
    // tool is in the hand.
    toolSoundId = play("Shower.mp3", true);
    toolBegan(id);
    const float x = touchPoint.x, y = touchPoint.y;
    if (showerSpray) {
        showerSpray->setLocalZOrder(99);
        showerSpray->resetSystem();
        showerSpray->setPosition(x - 150, y + 180);
    }
    // The probe marks where the water lands: update tests its box against the face, not the box of
    // the shower head. These positions come after toolBegan, which puts the head right at the
    // finger.
    showerProbe->setPosition(x - 133, y + 14);
    toolInHand[id]->setPosition(x - 20, y - 400);
    if (isIphone5 && showerSpray) showerSpray->setPosition(x - 150, y + 100);
    if (oneIn(9)) play(voice);
}

void Phase2_SpaView::towelPickUp(int id) {
    play("Tap button.mp3");
    toolBegan(id);
    if (oneIn(9)) play("USE TOWEL .mp3");
}

// The shared start of a pick-up: put the soaps down, select the tool, shrink its panel icon and
// give the hand sprite its size. Callers that hold the tool away from the finger must set the
// position afterwards. With no hand sprite for the id, selectedTool keeps its old value.
void Phase2_SpaView::toolBegan(int id, bool) {
    hideUI();
    soapInHand = false;
    for (int t = 1; t <= 3; ++t) {
        toolIcon[t]->setPositionY(12);
        toolIcon[t]->stopAllActions();
        toolIcon[t]->setRotation(0);
    }
    if (id <= 3) return;
    Sprite* inHand = toolInHand[id];
    if (!inHand) return;
    play("Tap button.mp3");
    selectedTool = id;
    inHand->setPosition(isIphone5 ? touchPoint + Vec2(0, 100) : touchPoint);
    // The icon stays in the scene at scale 0; toolEnd finds the way home from its position and
    // lets it grow again.
    toolIcon[id]->setScale(0);
    setSquashedScale(inHand);
}

// Puts a tool back. With `all` it also parks the probes, stops spray and sound, and deselects.
// Calling it with id 0 is fine: it moves no tool but still does the rest.
void Phase2_SpaView::toolEnd(int id, bool all) {
    const DesignScale d = designScale();
    showUI();
    soapHand->setVisible(false);
    Sprite* inHand = id > 0 && id < 100 ? toolInHand[id] : nullptr;
    if (inHand) {
        Sprite* icon = toolIcon[id];
        if (spa::isEyePiece(id) && !fallBlocked) {
            // The piece drops to the panel where the finger let go and shows on
            // its plate again.
            inHand->runAction(Sequence::create(
                Spawn::create(MoveTo::create(0.5f, Vec2(releaseX, 80)), FadeOut::create(1.0f)),
                Place::create(kParkedAt), FadeIn::create(0), ScaleTo::create(0, 0)));
            icon->runAction(
                Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0, d.sx, scaleY * d.sy)));
        } else {
            EyeOpen();
            // Showers go home at once, other tools glide for 0.5 s. The icon waits just as long,
            // so the tool is not seen in the hand and on the panel at full size together.
            const float glide = isShower(id) ? 0.0f : 0.5f;
            inHand->runAction(Sequence::create(MoveTo::create(glide, icon->getPosition()),
                                               Place::create(kParkedAt), ScaleTo::create(0, 0)));
            icon->runAction(
                Sequence::create(DelayTime::create(glide), ScaleTo::create(0, d.sx, scaleY * d.sy)));
        }
    }
    if (!all) return;
    // The probes are what the tools touch things with. Left over the face, they could meet a
    // pimple or a hair before the next move places them.
    for (Node* n : {static_cast<Node*>(tipProbe2), static_cast<Node*>(tipProbe),
                    static_cast<Node*>(maskBrush), static_cast<Node*>(showerProbe)})
        n->setPosition(kParkedAt);
    for (ParticleSystem* p : {showerSpray, hairOilParticle, hairOilParticle2, hairParticle})
        if (p) p->setPosition(kParkedAt);
    if (showerSpray) {
        // Stopping the spray is matched in showerPickUp, which restarts it and lifts it from -30
        // back to 99.
        showerSpray->stopSystem();
        showerSpray->setLocalZOrder(-30);
    }
    AudioEngine::getInstance().stopEffect(toolSoundId);
    // From here on moves of the same touch reach no tool, so a finished step can't be run again
    // before the finger lifts.
    selectedTool = 0;
}

// --- touch-moved and touch-ended -----------------------------------------------------

void Phase2_SpaView::onTouchMoved(Touch* touch, Event*) {
    // Passes the move to the handler of the tool in use. The held sprite is first put at the
    // finger, and the handlers then shift it by their own offset. A soap in the hand comes before
    // any selected tool.
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (selectedTool != 0 && toolInHand[selectedTool]) toolInHand[selectedTool]->setPosition(touchPoint);
    if (soapInHand) return rubSoap();
    const int id = selectedTool;
    if (isShower(id)) return showerMove();
    if (isTowel(id)) return towelMove();
    if (id == 7 || id == 14 || id == 34) return brushMove();
    if (spa::isEyePiece(id)) return eyePieceMove();
    switch (id) {
        case 10:
            return pimpleRemoverMove();
        case 12:
            return earBudMove();
        case 30:
            return noseStripMove();
        case 31:
            return darkCircleMove();
        case 32:
            return tweezersMove();
        case 36:
            return powderMove();
        default:
            return;
    }
}

void Phase2_SpaView::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    showUI();
    // A piece just laid on an eye stays there, and stays selected.
    if (spa::isEyePiece(selectedTool) && toolInHand[selectedTool]->getOpacity() == 0) {
        EyeClose();
        return;
    }
    if (!fallBlocked) {
        // toolEnd drops an eye piece straight down from this x, so it must be set before the call.
        releaseX = touchPoint.x;
        toolEnd(selectedTool, true);
    }
    for (int i = 1; i <= 5; ++i) hint[i]->HideRoundHint();
}

// --- soaps ---------------------------------------------------------------------------

void Phase2_SpaView::rubSoap() {
    // Runs over all the bubbles on each move. A bubble under the finger appears if it was hidden
    // and takes the current soap's picture even if it was showing, so a second soap recolours the
    // foam.
    const DesignScale d = designScale();
    soapHand->setVisible(true);
    soapHand->setPosition(isIphone5 ? touchPoint + Vec2(0, 50) : touchPoint);
    EyeClose();
    hideUI();
    toolIcon[5]->setOpacity(150);
    const std::string picture = numbered("Phase2_bubble_Tube_%d.png", soapNo);
    for (Sprite* bubble : bubbles) {
        if (bubble->getBoundingBox().containsPoint(touchPoint)) {
            rubSound("soap rub.mp3");
            if (!bubble->isVisible()) {
                ++bubbleCount;
                bubble->setVisible(true);
                // The bubble needs 0.4 s to reach full size, and rinseFoam passes over it until
                // then.
                bubble->runAction(Sequence::create(ScaleTo::create(0, 0), DelayTime::create(0.2f),
                                                   EaseOut::create(ScaleTo::create(0.2f, d.avg), 0.5f)));
            }
            bubble->setTexture(picture);
        }
        // The test sits inside the loop, so it is met again after the count is full. The first
        // time it earns soapDone; the next bubble looked at, or the next move, sets foamReady,
        // which the shower needs as well. On a later round soapDone is already set and full foam
        // sets foamReady at once.
        if (bubbleCount == spa::kBubbles) {
            if (!soapDone) {
                soapDone = true;
                smallBurst(facePoint());
            } else {
                foamReady = 1;
            }
        }
    }
}

// --- showers and the rinse -----------------------------------------------------------

void Phase2_SpaView::showerMove() {
    const DesignScale d = designScale();
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* inHand = toolInHand[selectedTool];
    EyeClose();
    // Up here the head and the spray follow the finger sideways only. The probe is not moved, so
    // rinsing goes on being judged from where it last was.
    if (y >= 700) {
        // The shower head rises no further.
        inHand->setPosition(x - 20, 350);
        if (showerSpray) showerSpray->setPosition(x - 150, isIphone5 ? 920 - 80 * d.sy : 920);
        return;
    }
    if (showerSpray) showerSpray->setPosition(x - 150, isIphone5 ? y + 100 : y + 180);
    showerProbe->setPosition(x - 133, y + 14);
    inHand->setPosition(x - 20, y - 400);
}

// Rinses once a frame, so holding the shower still over the face is enough. It needs a shower in
// the hand and the probe over the face; tool 4 washes foam, 9 the blue mask and 16 the orange one.
void Phase2_SpaView::update(float) {
    if (!isShower(selectedTool)) return;
    if (!showerProbe->getBoundingBox().intersectsRect(faceArea())) return;
    if (selectedTool == 4)
        rinseFoam();
    else
        rinseMask(selectedTool == 9);
}

void Phase2_SpaView::rinseFoam() {
    const DesignScale d = designScale();
    // Takes off one bubble a frame, in array order. One that is already shrinking is below full
    // scale and is skipped, so it is not counted twice. The closing ScaleTo restores its size once
    // it is hidden.
    for (Sprite* bubble : bubbles) {
        if (!bubble->isVisible() || bubble->getScaleX() < d.avg) continue;
        --bubbleCount;
        bubble->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.2f, 0), 0.5f), Hide::create(),
                                           ScaleTo::create(0, d.avg)));
        break;
    }
    // Because bubbles go in array order, the last one stands for the whole foam: while it shows,
    // there is more to rinse.
    if (bubbles[spa::kBubbles - 1]->isVisible()) return;
    // A partly foamed face can be rinsed, but the step is granted only after full foam.
    if (!shower1Done && soapDone && foamReady == 1) {
        foamReady = 0;
        EyeOpen();
        shower1Done = true;
        smallBurst(facePoint());
        toolEnd(4, true);
    }
    Show_Water_Drops();
    // The towel is released here, after drops have been put on the face for it to wipe.
    toolIcon[5]->setOpacity(255);
}

// Works in two phases. While the mask shows, each frame takes 3 off its opacity and returns, 85
// frames from 255 to 0. After that the step is granted if it was earned, the marks are made ready
// for the next mask, and the drops and the towel are brought out.
void Phase2_SpaView::rinseMask(bool blue) {
    const DesignScale d = designScale();
    const bool maskDone = blue ? blueMaskDone : orangeMaskDone;
    bool& showerDone = blue ? shower2Done : shower3Done;
    Sprite* dirt = blue ? blueMaskDirt : orangeMaskDirt;
    int& dirtCleared = blue ? blueDirtCleared : orangeDirtCleared;
    const int id = blue ? 9 : 16;

    if (maskSprite->getOpacity() > 0) {
        // Clamped before the cast: 2 - 3 would wrap to 255 in a byte and the mask would flash
        // back.
        maskSprite->setOpacity(static_cast<uint8_t>(std::max(0, maskSprite->getOpacity() - 3)));
        // The next take-up of a clay mask snapshots the face anew.
        if (maskCanvas) maskCanvas->setTag(1);
        if (maskDone) dirt->setOpacity(static_cast<uint8_t>(std::max(0, dirt->getOpacity() - 3)));
        return;
    }
    bool completed = false;
    // Needs both the mask's own done flag and a full coat since the last rinse, so the shower
    // alone earns nothing.
    if (!showerDone && maskDone && maskPainted == 1) {
        maskPainted = 0;
        toolEnd(id, true);
        showerDone = true;
        smallBurst(facePoint());
        completed = true;
    }
    maskSprite->setVisible(false);
    maskSprite->setOpacity(0);
    // The count and the marks' scales must be reset together. With one alone, the next mask would
    // finish too early or never reach 101.
    coveredCount = 0;
    for (Sprite* mark : coverageMarks) mark->setScale(d.avg);
    const bool removable = blue ? blueMaskDone : shower3Done;
    // dirtCleared limits this to the first time, so the voice is not repeated while the shower
    // stays on the face.
    if (removable && !dirtCleared) {
        dirt->setOpacity(0);
        dirt->setVisible(false);
        dirtCleared = 1;
        if (blue) play("I FEEL SO FRESH .mp3");
    }
    // After an earned step the tool is gone and the eyes open; otherwise water is still running
    // over the face and they stay shut.
    if (completed)
        EyeOpen();
    else
        EyeClose();
    Show_Water_Drops();
    toolIcon[blue ? 8 : 15]->setOpacity(255);
}

// --- drops and towels -----------------------------------------------------------------

void Phase2_SpaView::Show_Water_Drops() {
    // The rinse calls this frame after frame. Drops already showing are left alone, or their loops
    // would restart each time and never fall; hidden ones start anew, so the full count is right
    // again.
    dropsLeft = spa::kDrops;
    for (int k = 1; k <= spa::kDrops; ++k) {
        Sprite* drop = waterDrops[k - 1];
        if (drop->isVisible()) continue;
        const Vec2 home = dropPoints[k - 1];
        drop->setOpacity(255);
        drop->setVisible(true);
        drop->stopAllActions();
        drop->setPosition(home);
        // The drop's number spreads the rhythm. Drop 1 falls for 1 s, hides for 0.15 s and jumps
        // home, 1.15 s in all; drop 2 hides for 0.2 s and takes another 0.2 s to go home unseen,
        // 1.4 s in all.
        const bool odd = k % 2 == 1;
        drop->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(1.0f, Vec2(0, -30)), Hide::create(), DelayTime::create(k * (odd ? 0.15f : 0.1f)),
            MoveTo::create(odd ? 0.0f : k * 0.1f, home), Show::create())));
    }
}

// Wiping comes first, so the count is current when the step is tested. dropsLeft starts full and
// falls only for drops that show, so the towel can't finish before a shower has wetted the face.
void Phase2_SpaView::towelMove() {
    EyeClose();
    Towel_Tool();
    const int id = selectedTool;
    bool& done = id == 5 ? towel1Done : id == 8 ? towel2Done : towel3Done;
    if (dropsLeft == 0 && !done) {
        play("I FEEL SO FRESH .mp3");
        toolIcon[id]->setOpacity(150);
        done = true;
        smallBurst(facePoint());
        EyeOpen();
        toolEnd(id, true);
    }
}

void Phase2_SpaView::Towel_Tool() {
    const float x = touchPoint.x, y = touchPoint.y;
    // A small box near the finger decides the sound, the larger one below decides the wiping. With
    // the finger at (300, 500), drops from x 300 to 450 and y 550 to 700 are wiped.
    if (Rect(x, y + 50, 50, 50).intersectsRect(faceArea()) && background->getNumberOfRunningActions() == 0) {
        rubSound("towel RUB.mp3");
        // At most one towel sound a second; the arrows wait meanwhile.
        background->stopAllActions();
        background->runAction(DelayTime::create(1.0f));
    }
    const Rect wipe(x, y + 50, 150, 150);
    for (Sprite* drop : waterDrops) {
        // A drop in the hidden part of its loop is passed over and caught by a later move once it
        // shows again. Testing visibility also keeps a wiped drop from being counted twice.
        if (!drop->isVisible() || !drop->getBoundingBox().intersectsRect(wipe)) continue;
        --dropsLeft;
        drop->stopAllActions();
        drop->setOpacity(0);
        drop->setVisible(false);
    }
}

// --- eye masks ----------------------------------------------------------------------

void Phase2_SpaView::eyePiecePickUp(int id) {
    play("Tap button.mp3");
    toolBegan(id);
    if (isIphone5) toolInHand[id]->setPosition(touchPoint + Vec2(0, 120));
    if (eyeMaskPromptSaid == 0) {
        eyeMaskPromptSaid = 1;
        play("APPLY YOUR FAVORITE EYE MASK .mp3");
    }
}

void Phase2_SpaView::eyePieceMove() {
    const int n = selectedTool;
    Sprite* inHand = toolInHand[n];
    inHand->setLocalZOrder(101);
    if (isIphone5) inHand->setPosition(touchPoint + Vec2(0, 120));
    // Lays the held piece on one eye if that eye is free. Full opacity is required, so a piece
    // just laid, now at 0, can't go on the other eye too, and the icon must be at rest, so a piece
    // just taken off is refused until it is back.
    auto lay = [&](Sprite* eyeMask, int& eyeTool) {
        if (!meets(inHand, eyeMask) || eyeMask->isVisible() || inHand->getOpacity() != 255 ||
            toolIcon[n]->getNumberOfRunningActions() != 0)
            return false;
        EyeClose();
        play("Cucumber put.mp3");
        // Remembers which piece lies here: taking it off and the match test both need it.
        eyeTool = n;
        // Opacity 0 also tells onTouchEnded that the piece was laid, so it is not sent back to the
        // panel.
        inHand->setOpacity(0);
        inHand->setPosition(kParkedAt);
        ++maskedEyes;
        // Piece 21 belongs to pair 2 and so shows Phase2_SpaView_EyeMask_Use2.png.
        eyeMask->setTexture(TextureCache::getInstance()->addImage(
            numbered("Phase2_SpaView_EyeMask_Use%d.png", spa::eyeMaskPair(n))));
        eyeMask->setVisible(true);
        return true;
    };
    // The left eye is tried first, the right one only if the left refused.
    if (!lay(eyeMaskLeft, leftEyeTool)) lay(eyeMaskRight, rightEyeTool);
    if (maskedEyes == 2) {
        // Starts over at two, so a count of 1 in takeEyeMaskOff means a single mask was on.
        maskedEyes = 0;
        if (funnyVoiceSaid == 0) {
            funnyVoiceSaid = 1;
            play("HA HA HA DO I LOOK FUNNY .mp3");
            hint2[1]->RoundHint(eyeMaskLeft->getPosition(), 0.1f);
            hint2[2]->RoundHint(eyeMaskRight->getPosition(), 0.1f);
        }
    }
}

void Phase2_SpaView::takeEyeMaskOff(bool left) {
    const DesignScale d = designScale();
    ++masksTakenOff;
    if (maskedEyes == 1) {
        // The touch end that follows must not put a piece back.
        selectedTool = 0;
        fallBlocked = true;
        scheduleOnce([this](float) { EnableFall(); }, 1.0f, "EnableFall");
    }
    maskedEyes = 0;
    play("Cucumber pick out.mp3");
    (left ? eyeMaskLeft : eyeMaskRight)->setVisible(false);
    hint2[left ? 1 : 2]->HideRoundHint();
    const int piece = left ? leftEyeTool : rightEyeTool;
    if (Sprite* inHand = toolInHand[piece]) {
        // Just under full: visible for the fall, yet refused by the exact 255 test for laying it
        // on an eye.
        inHand->setOpacity(254);
        inHand->stopAllActions();
        inHand->setPosition(left ? spa::kLeftEyeTakeOff : spa::kRightEyeTakeOff);
        // The fall takes 0.5 s and the fade 1 s; then the piece is parked, and at 2 s it is opaque
        // again. The icon shows after 0.5 s but stays busy until 3 s, so the piece is ready before
        // it can be used.
        inHand->runAction(Sequence::create(
            Spawn::create(MoveTo::create(0.5f, left ? spa::kLeftEyeLanding : spa::kRightEyeLanding),
                          FadeOut::create(1.0f)),
            Place::create(kParkedAt), DelayTime::create(1.0f), FadeIn::create(0), ScaleTo::create(0, 0)));
        // While this runs the piece cannot be laid on an eye again.
        toolIcon[piece]->runAction(Sequence::create(
            DelayTime::create(0.5f), ScaleTo::create(0, d.sx, scaleY * d.sy), DelayTime::create(2.5f)));
    }
    background->runAction(DelayTime::create(1.5f));
    // Called after the mask was hidden, because the check looks at which masks still show.
    checkCorrectEyeMask();
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, 1.0f, "Touch_Enable");
}

// The step needs both masks off and two different pieces of one pair: 18 and 19 match, 18 and 21
// do not. After a mismatch nothing is granted here; the timer of page 5 opens the eyes, which also
// clears the count for a new try.
void Phase2_SpaView::checkCorrectEyeMask() {
    if (masksTakenOff == 2 && !eyeMaskDone) {
        if (spa::eyeMaskPair(leftEyeTool) != 0 &&
            spa::eyeMaskPair(leftEyeTool) == spa::eyeMaskPair(rightEyeTool) && leftEyeTool != rightEyeTool) {
            eyeMaskDone = true;
            EyeOpen();
            smallBurst(Vec2(384, 512));
        }
    } else if (masksTakenOff == 2 && eyeMaskDone) {
        EyeOpen();
    } else if (masksTakenOff != 2) {
        if (!eyeMaskLeft->isVisible() && !eyeMaskRight->isVisible()) EyeOpen();
    }
}

void Phase2_SpaView::checkEyeMaskVisible() {
    if (eyeMaskLeft->isVisible() || eyeMaskRight->isVisible())
        EyeClose();
    else
        EyeOpen();
}

void Phase2_SpaView::EnableFall() {
    fallBlocked = false;
}

// --- nose strip -------------------------------------------------------------------------

void Phase2_SpaView::noseStripPickUp() {
    if (noseDirt->isVisible()) {
        AudioEngine::getInstance().stopAllEffects();
        play("AWW THIS UGLI BLACKHEADS .mp3");
        hint[1]->RoundHint(noseDirt->getPosition(), 0.1f);
    }
    play("Tap button.mp3");
    toolBegan(30);
    toolInHand[30]->setPosition(touchPoint + Vec2(0, 100));
}

void Phase2_SpaView::noseStripMove() {
    const DesignScale d = designScale();
    Sprite* inHand = toolInHand[30];
    inHand->setPosition(touchPoint + Vec2(0, 100));
    // The strip sticks when a 5 x 5 box at the finger meets the nose. The finger is tested and not
    // the strip, which is drawn 100 above it: (400, 450) sticks, (300, 450) does not.
    if (!Rect(touchPoint.x, touchPoint.y, 5, 5).intersectsRect(Rect(spa::kNoseTarget, Size(50, 50)))) return;
    play("tape apply.mp3");
    hint[1]->HideRoundHint();
    // The strip in the hand turns invisible, and the one on the nose takes over until it peels
    // off.
    inHand->setOpacity(0);
    noseDirt->setVisible(false);
    noseStrip->setVisible(true);
    if (!noseStripDone) {
        noseStripDone = true;
        prtcl_P2->ResetParticle(false, spa::kNoseTarget, 2.0f);
    }
    inHand->runAction(
        Sequence::create(DelayTime::create(2.5f), FadeTo::create(0, 255), Place::create(kParkedAt)));
    toolIcon[30]->runAction(
        Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0, 1), FadeTo::create(0, 255)));
    // The strip peels off after 2 s with its sound.
    noseStrip->runAction(Sequence::create(
        DelayTime::create(2.0f), ScaleTo::create(0, 0), FxSoundAction::create("tape release.mp3", 0.5f, 0),
        FadeTo::create(0, 0), Hide::create(), ScaleTo::create(0, d.avg), FadeIn::create(0)));
    // Deselected here directly, so the end of the touch does not send the strip home while its own
    // timed return is running.
    selectedTool = 0;
    // The longest of the sequences above ends at about 2.5 s, so by 3.5 s strip and icon are back
    // in place before another touch can take them.
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, 3.5f, "Touch_Enable");
}

// --- dark circles -------------------------------------------------------------------------

void Phase2_SpaView::darkCirclePickUp() {
    play("Tap button.mp3");
    toolBegan(31);
    if (darkPromptSaid == 0) {
        darkPromptSaid = 1;
        play("REMOVE THE DARK CIRCLES .mp3");
    }
}

void Phase2_SpaView::darkCircleMove() {
    Sprite* inHand = toolInHand[31];
    // The probe is the tool's working tip, well above the finger; the circles are tested against
    // it and not against the whole picture.
    tipProbe->setPosition(touchPoint + Vec2(0, 210));
    inHand->setPosition(touchPoint + Vec2(0, 100));
    if (inHand->getBoundingBox().intersectsRect(faceArea())) EyeClose();
    for (Sprite* circle : {darkCircleRight, darkCircleLeft}) {
        if (!meets(tipProbe, circle)) continue;
        rubSound("DARK CIRCLE.mp3");
        const int opacity = circle->getOpacity();
        // Each move over a circle takes off 5, and anything below 11 goes straight to 0. From 255
        // that is 49 moves down to 10 and a 50th to 0, so the test for exactly 0 below is sure to
        // be met.
        if (opacity != 0) circle->setOpacity(static_cast<uint8_t>(opacity < 11 ? 0 : opacity - 5));
    }
    if (darkCircleRight->getOpacity() == 0 && darkCircleLeft->getOpacity() == 0 && !darkCirclesDone) {
        darkCirclesDone = true;
        smallBurst(facePoint());
        toolEnd(selectedTool, true);
    }
}

// --- tweezers -------------------------------------------------------------------------------

void Phase2_SpaView::tweezersPickUp() {
    play("Tap button.mp3");
    toolBegan(32);
    if (browPromptSaid == 0) {
        browPromptSaid = 1;
        play("CAN YOU SHAPE UP MY EYE BROWS .mp3");
    }
}

void Phase2_SpaView::tweezersMove() {
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* inHand = toolInHand[32];
    tipProbe->setScale(2);
    tipProbe->setPosition(x + 40, y + 200);
    inHand->setPosition(x, y + 120);
    // Removes one hair, unless another went less than 0.5 s ago. The eyes close even when the hair
    // has to wait.
    auto pluck = [&](Sprite* hair, int i, bool left) {
        EyeClose();
        // At most one hair per 0.5 s: the background's wait is the clock.
        if (background->getNumberOfRunningActions() != 0) return;
        play("tweezer.mp3");
        // The endless open-and-close loop of the last hair is stopped first, or the loops would
        // pile up on the sprite.
        inHand->stopAllActions();
        inHand->runAction(
            RepeatForever::create(Sequence::create(FxImageChange::create("Phase2_Twizzers_open.png", 0.1f),
                                                   FxImageChange::create("Phase2_Twizzers_close.png", 0.1f),
                                                   FxImageChange::create("Phase2_Twizzers_open.png", 0.1f))));
        background->runAction(DelayTime::create(0.5f));
        hint[i]->HideRoundHint();
        // Tag 10 marks a plucked hair. Hiding it is not enough, since a hidden hair still has a
        // box the tip can meet.
        hair->setTag(10);
        hair->setVisible(false);
        if (hairParticle) hairParticle->setPosition(left ? Vec2(x - 50, y + 200) : Vec2(x + 50, y + 75));
    };
    for (int i = 1; i <= spa::kBrowHairs; ++i) {
        Sprite* l = eyebrowHairsLeft[i - 1];
        Sprite* r = eyebrowHairsRight[i - 1];
        // The left hair of an index is tried before the right. The tip may touch several hairs in
        // one move, but the clock lets one go, so ten hairs take at least 4.5 s.
        if (meets(tipProbe, l) && l->getTag() != 10)
            pluck(l, i, true);
        else if (meets(tipProbe, r) && r->getTag() != 10)
            pluck(r, i, false);
    }
    // Away from the brows the loop ends and the tweezers rest open.
    if (!meets(tipProbe, eyebrows)) {
        inHand->stopAllActions();
        inHand->runAction(FxImageChange::create("Phase2_Twizzers_open.png", 0.1f));
        if (hairParticle) hairParticle->setPosition(kParkedAt);
    }
    // Worked out from the tags on each move, so there is no separate count to keep in step.
    bool allPlucked = true;
    for (int i = 0; i < spa::kBrowHairs; ++i)
        allPlucked =
            allPlucked && eyebrowHairsLeft[i]->getTag() == 10 && eyebrowHairsRight[i]->getTag() == 10;
    if (allPlucked && !eyebrowsDone) {
        EyeOpen();
        eyebrowsDone = true;
        toolEnd(32, true);
        smallBurst(facePoint());
    }
}

// --- powder -------------------------------------------------------------------------------

void Phase2_SpaView::powderPickUp() {
    play("Tap button.mp3");
    toolSoundId = play("Shiner bottle.mp3", true);
    toolBegan(36);
}

// Counts moves with the powder over the face and finishes at the 100th. The eyes stay shut until
// then.
void Phase2_SpaView::powderMove() {
    Sprite* inHand = toolInHand[36];
    if (hairOilParticle) hairOilParticle->setPosition(touchPoint + Vec2(0, isIphone5 ? 160 : 60));
    inHand->setPosition(touchPoint + Vec2(0, 100));
    // After a finish the count is still 100. The next move over the face makes it 101, and the one
    // after fails this test and sets it to 0, from where a new run can begin.
    if (inHand->getBoundingBox().intersectsRect(faceArea()) && powderStrokes <= 100) {
        ++powderStrokes;
        EyeClose();
        if (powderStrokes == 100) {
            toolEnd(36, true);
            EyeOpen();
            if (!powderDone) {
                powderDone = true;
                smallBurst(Vec2(384, 512));
            }
        }
    } else {
        // Powdering needs the moves in a row over the face.
        powderStrokes = 0;
    }
}

// --- page 3: pimple remover and ear bud (the panel never offers them) ------------------------

void Phase2_SpaView::pimpleRemoverPickUp() {
    const DesignScale d = designScale();
    play("Tap button.mp3");
    // A pimple at full scale is still there; removal sets its scale to 0. Only those left get a
    // hint.
    for (int i = 0; i < spa::kPimples; ++i)
        if (pimples[i]->getScaleX() >= d.avg) hint[i + 1]->RoundHint(pimplePoints[i], 0.1f);
    toolBegan(10);
    if (oneIn(9)) play("REMOVE THE PIMPLES .mp3");
}

void Phase2_SpaView::pimpleRemoverMove() {
    const DesignScale d = designScale();
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* inHand = toolInHand[10];
    inHand->setPosition(x, y + 80);
    if (isIphone5)
        tipProbe2->setPosition(x + 20, y <= 490 ? y + 150 : y + 180);
    else
        tipProbe2->setPosition(x + 20, y + 160);
    if (inHand->getBoundingBox().intersectsRect(faceArea())) EyeClose();
    for (int i = 0; i < spa::kPimples; ++i) {
        // The scale test keeps a removed pimple from being taken again while the tip stays over
        // its place.
        if (!meets(tipProbe2, pimples[i]) || pimples[i]->getScaleX() < d.avg) continue;
        play("pimple remove.mp3");
        hint[i + 1]->HideRoundHint();
        pimples[i]->setScale(0);
        log("--------Pimple no : %d", i + 1);
        pimpleAnims[i]->runAction(
            Sequence::create(Show::create(), FxImageChange::create("Phase2_SpaView_PimpleAnim2.png", 0.1f),
                             FxImageChange::create("Phase2_SpaView_PimpleAnim3.png", 0.1f),
                             FxImageChange::create("Phase2_SpaView_PimpleAnim4.png", 0.1f),
                             DelayTime::create(0.3f), FadeOut::create(2.0f), Hide::create()));
        // Each removed pimple leaves a mark, which is what the ear bud works on.
        pimpleDots[i]->setVisible(true);
        if (i == 2) play("EEE I DON'T LIKE PIMPLES.mp3");
    }
    bool allGone = true;
    for (Sprite* p : pimples) allGone = allGone && p->getScaleX() == 0;
    if (allGone && !pimplesDone) {
        toolEnd(10, true);
        pimplesDone = true;
        smallBurst(facePoint());
    }
}

void Phase2_SpaView::earBudPickUp() {
    const DesignScale d = designScale();
    play("Tap button.mp3");
    toolSoundId = play("glow bottle.mp3", true);
    // A mark is hinted only if it is still there and its pimple is gone, the same two conditions
    // that earBudMove sets for cleaning it.
    for (int i = 0; i < spa::kPimples; ++i)
        if (pimpleDots[i]->getScaleX() >= d.avg && pimples[i]->getScaleX() == 0)
            hint[i + 1]->RoundHint(pimplePoints[i], 0.1f);
    toolBegan(12);
    if (oneIn(9)) play("REMOVE THE MARKS .mp3");
}

void Phase2_SpaView::earBudMove() {
    const DesignScale d = designScale();
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* inHand = toolInHand[12];
    if (hairOilParticle2) hairOilParticle2->setPosition(x - 30, y + 180);
    tipProbe2->setPosition(x - 10, y + 180);
    inHand->setPosition(x, y + 80);
    if (inHand->getBoundingBox().intersectsRect(faceArea())) EyeClose();
    for (int i = 0; i < spa::kPimples; ++i) {
        // A mark under a pimple still in place is skipped: the pimple remover has to go first.
        if (!meets(tipProbe2, pimpleDots[i]) || pimpleDots[i]->getScaleX() < d.avg ||
            pimples[i]->getScaleX() != 0)
            continue;
        play("ear bud clean.mp3");
        hint[i + 1]->HideRoundHint();
        pimpleDots[i]->setScale(0);
    }
    // Holds only when every mark is at scale 0, which in turn needs all the pimples removed first.
    bool allClean = true;
    for (Sprite* dot : pimpleDots) allClean = allClean && dot->getScaleX() == 0;
    if (allClean && !marksDone) {
        toolEnd(12, true);
        marksDone = true;
        smallBurst(facePoint());
        if (oneIn(6)) play("HMM BETTER THAN BEFORE .mp3");
    }
}
