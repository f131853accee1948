/*
 * Builds the leg care scene in its starting state, with the held tools and effects parked, shrunk,
 * hidden or clear until play calls for them. init drives the set-up: it resets globals and
 * counters, makes mainLayer before the pieces that become its children, schedules the timed
 * callbacks and attaches the input listeners last. The sprites stay in RefPtr members, where the
 * tool handlers find them; their arrays count from 1, except the check points. setDropAnimation is
 * not part of the set-up: it starts or restarts the drops that buildTools placed.
 */
#include "footspa/InjuryView.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GL.h"
#include "engine/scene/Scene.h"
#include "footspa/SettingPanel.h"

using namespace vx;
using namespace injury;

namespace {

constexpr int kToes = 10;

// A design point under the design factors.
Sprite* put(Node* parent, const std::string& picture, const Vec2& position, int z) {
    return createSprite(parent, picture, position, z);
}

// Accepts null so that callers can pass on the result of put without checking it first.
void scaleTo(Node* node, float sx, float sy) {
    if (node) node->setScale(sx, sy);
}

// A particle system parked or placed, added at z.
ParticleSystem* addParticles(Node* parent, const char* list, const Vec2& position, int z) {
    ParticleSystem* system = ParticleSystem::create(list);
    // A list that cannot be loaded gives null and adds nothing, so callers test the result before
    // using it.
    if (!system) return nullptr;
    system->setPosition(position);
    parent->addChild(system, z);
    return system;
}

}  // namespace

// Pointers to members, so that trayTool(k) can reach a named sprite by number. The rows must keep
// the order of injury::TrayTool; swapping two would make the code act on the wrong tool.
RefPtr<Sprite> InjuryView::*const InjuryView::trayMembers[kTrayTools] = {
    &InjuryView::imgSoapBoxBack, &InjuryView::imgSoapBoxFront, &InjuryView::imgSoap,
    &InjuryView::imgShower,      &InjuryView::imgTowel,        &InjuryView::imgLaser,
    &InjuryView::imgBottle,      &InjuryView::imgBud,          &InjuryView::imgPlate,
    &InjuryView::imgPlateShadow, &InjuryView::imgBandage1,     &InjuryView::imgBandage2,
    &InjuryView::imgRemover,     &InjuryView::imgNailFile,     &InjuryView::imgScrub1,
    &InjuryView::imgScrub2,      &InjuryView::imgShowerCopy,
};

Scene* InjuryView::scene() {
    return sceneWithLayer<InjuryView>();
}

InjuryView* InjuryView::create() {
    return createAutoreleased<InjuryView>();
}

// Defined here, where the classes that the header only forward-declares are complete, since the
// RefPtr members release them.
InjuryView::~InjuryView() = default;

bool InjuryView::init() {
    // 1.
    if (!Layer::init()) return false;

    // 2. Every toe painting of leg decoration is wiped, each time.
    layoutOffsetY = 0;
    // Tasks 5, 6, 7 and 8 belong to the tray page that is never shown. Left false, they would keep
    // PhaseComplete waiting for good. The other tasks start false from their member initialiser.
    for (int t = 5; t <= 8; ++t) taskDone[t] = true;
    setKeypadEnabled(false);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    for (int toe = 1; toe <= kToes; ++toe) demoClass::removeSticker(toe);
    isApplyRenderTexture = false;
    // The opposite of chooseToe, which sets this to 1 when a toe is about to be painted.
    IsPlayArea1 = 0;
    scheduleOnce([this](float) { setTouchON(); }, kTouchOnDelay, "setTouchON");

    // 3.
    for (int k = 1; k <= kLaserInjuries; ++k) laserInjuryOpacity[k] = 255;
    // Slot 0 of these arrays is not used, as with the sprite arrays that they go with.
    for (int k = 1; k <= kCuts; ++k) cutOpacity[k] = 255;
    nailsDone = 0;
    soapSoundOn = budSoundOn = polishSoundOn = 0;
    maskSoundOn = false;
    loopSoundId = 0;

    // 4, 5.
    mainLayer = Layer::create();
    mainLayer->setPosition(0, static_cast<float>(layoutOffsetY));
    addChild(mainLayer.get(), 0);
    // The order of these calls counts: children that share a z draw in the order they were added,
    // so moving a call can change what covers what.
    buildLegs();
    buildTray();
    buildHandHint();

    // 6 to 8.
    buildTools();
    buildCheckPoints();
    buildLayers();

    // 9.
    scheduleOnce([this](float) { WelcomeSound(); }, kWelcomeDelay, "WelcomeSound");
    scheduleOnce([this](float) { key_back_stop(); }, kTouchOnDelay, "key_back_stop");
    // Scheduled after the build calls, because its work is on the drops and the towel that they
    // make.
    schedule([this](float) { touchOn(); }, "touchOn");

    // 10. Both listeners work at once; only the keypad switch waits.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    touchListener = dispatcher->addTouchHandlersOf(this, false);
    return true;
}

void InjuryView::buildLegs() {
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    Layer* main = mainLayer.get();
    imgBackground = put(main, kBackground, Vec2(win.width / 2, win.height / 2), kLegZ);
    scaleTo(imgBackground.get(), d.sx, d.sy);
    imgLeg = put(main, getFormatedString(kLegPattern, CommonLegNo), designPoint(kLegPosition), kLegZ);
    auto leg = [&](const Placed& p) {
        Sprite* sprite = put(main, p.picture, designPoint(p.position), kLegZ);
        scaleTo(sprite, d.sx, d.sy);
        return sprite;
    };
    imgCut1Back = leg(kCut1Back);
    imgCut1 = leg(kCut1);
    imgCut2Back = leg(kCut2Back);
    imgCut2 = leg(kCut2);
    imgDirt = leg(kDirt);
    // The sprites count from 1 and the table from 0, so injury 1 takes row 0.
    for (int k = 1; k <= kLaserInjuries; ++k) ImgLegLaserInjury[k] = leg(kLaserInjury[k - 1]);

    // Lowest first: part 2, part 1 over it, the tips over both.
    auto nails = [&](RefPtr<Sprite>* set, const char* pattern, const Vec2* row) {
        for (int k = 1; k <= kNails; ++k) {
            set[k] = put(main, getFormatedString(pattern, k), designPoint(row[k - 1]), kNailZ);
            scaleTo(set[k].get(), d.sx, d.sy);
        }
    };
    // Part 1 and part 2 share the positions of row A and so lie on each other; the tips have a row
    // of their own.
    nails(imgNailPart2, kNailPart2, kNailRowA);
    nails(imgNailPart1, kNailPart1, kNailRowA);
    nails(imgNailPart3, kNailPart3, kNailRowB);
}

void InjuryView::buildHandHint() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    // mainLayer already carries the vertical offset, so it is taken off here to avoid counting it
    // twice. With the offset at 0 the point is unchanged.
    const Vec2 start = designPoint(kHandStart - Vec2(0, offset));
    imgIndicationHand = put(mainLayer.get(), kIndicationHand, start, kHandZ);
    if (!imgIndicationHand) return;
    imgIndicationHand->setScale(d.sx, d.sy);
    imgIndicationHand->setRotation(kHandRotation);
    // One trip slides the hand to the end point, then hides it before Place jumps it back, so the
    // return is not seen. It rests hidden and is shown again at the start, which is also where the
    // last repeat leaves it.
    ActionInterval* trip =
        Sequence::create(MoveTo::create(kHandSlide, designPoint(kHandEnd - Vec2(0, offset))), Hide::create(),
                         Place::create(start), DelayTime::create(kHandRest), Show::create(), nullptr);
    imgIndicationHand->runAction(Sequence::create(DelayTime::create(kHandWait), FadeIn::create(0),
                                                  Repeat::create(trip, kHandRepeats), nullptr));
}

// Makes the sprites and particle systems up front, so that the handlers need only move, scale or
// show them. A piece that fails to load leaves its member null, and the rest are still built.
void InjuryView::buildTools() {
    const DesignScale d = designScale();
    Layer* main = mainLayer.get();

    for (int k = 1; k <= kUseTools; ++k) {
        // Scale 0 keeps the tool invisible as well as parked, so taking it up has to restore the
        // scale as well as move it.
        imgUseTool[k] = put(main, getFormatedString(kUseTool, k), kParked, 0);
        scaleTo(imgUseTool[k].get(), 0, 0);
    }
    imgShowerDummy = put(main, kShowerDummy, kParked, kDotZ);
    if (imgShowerDummy) {
        imgShowerDummy->setScale(d.avg);
        imgShowerDummy->setAnchorPoint(kShowerDummyAnchor);
        imgShowerDummy->setRotation(kShowerDummyRotation);
    }
    imgSoapDot = put(main, kDot, kParked, kDotZ);
    imgToolDot = put(main, kDot, kParked, kDotZ);
    imgTowelDummy = put(main, kWaterDrop, kParked, 0);
    if (imgTowelDummy) imgTowelDummy->setScale(2 * d.avg);
    bubbleParticle = addParticles(main, kBubbles, kParked, kBubblesZ);

    for (int k = 0; k < kFoam; ++k) {
        foamX[k] = kFoamX[k];
        foamY[k] = kFoamY[k];
    }
    for (int k = 1; k <= kFoam; ++k) {
        // The table holds design units, and each axis is scaled by its own factor. Foam 1 reads
        // index 0 of foamX and foamY, foam 2 reads index 1, and so on.
        Sprite* foam = put(main, kFoamPicture, Vec2(foamX[k - 1] * d.sx, foamY[k - 1] * d.sy), 0);
        imgFoam[k] = foam;
        if (!foam) continue;
        foam->setScale(d.avg);
        foam->setOpacity(0);
    }
    showerParticle = addParticles(main, kShowerSpray, Vec2(), kSprayZ);
    // Stopped straight after it is made, or it would spray from the layer's origin before the
    // shower is taken up.
    if (showerParticle) showerParticle->stopSystem();
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = put(main, kWaterDrop, designPoint(kDropPoints[k - 1]), 0);
        imgDrop[k] = drop;
        if (!drop) continue;
        drop->setScale(d.avg);
        // Hidden and clear at once, so both must be undone: setDropAnimation restores the opacity,
        // and the Show in each cycle makes the drop visible after its delay.
        drop->setVisible(false);
        drop->setOpacity(0);
    }

    imgHandTray = put(main, kHandTray, designPoint(kHandTrayPosition), 0);
    if (imgHandTray) {
        imgHandTray->setScale(0);
        // Pointers to the two members let one loop fill both. The bandages are children of the
        // tray, so their positions are relative to it and its scale applies to them too.
        RefPtr<Sprite>* bandages[2] = {&imgHandTrayBandage1, &imgHandTrayBandage2};
        for (int k = 0; k < 2; ++k) {
            *bandages[k] =
                put(imgHandTray.get(), getFormatedString(kHandTrayBandage, k + 1), kHandTrayBandages[k], 0);
            if (*bandages[k]) (*bandages[k])->setScale(0);
        }
    }
    // A child of mainLayer and not of the tray, so the tray's scale of 0 does not affect it.
    imgBandageDot = put(main, kDot, designPoint(kHandTrayPosition), kDotZ);

    for (int k = 1; k <= kNails; ++k) {
        imgRemoverHint[k] = put(main, kRing, designPoint(kRemoverHints[k - 1]), kRingZ);
        scaleTo(imgRemoverHint[k].get(), 0, 0);
    }
    for (int k = 1; k <= kNails; ++k) {
        imgFileHint[k] = put(main, kRing, designPoint(kFileHints[k - 1]), kRingZ);
        scaleTo(imgFileHint[k].get(), 0, 0);
    }
    pinkNailParticle = addParticles(main, kPinkNails, kParked, kNailParticleZ);
    if (pinkNailParticle) {
        pinkNailParticle->setScale(d.sx, d.sy);
        pinkNailParticle->setVisible(false);
    }
    imgFileTip = put(main, kFileTip, designPoint(kFileTipPosition), kFileTipZ);
    if (imgFileTip) {
        imgFileTip->setRotation(kFileTipRotation);
        imgFileTip->setAnchorPoint(kFileTipAnchor);
        imgFileTip->setVisible(false);
    }
    yellowNailParticle = addParticles(main, kYellowNails, kParked, kNailParticleZ);
    if (yellowNailParticle) {
        yellowNailParticle->setScale(d.sx, d.sy);
        yellowNailParticle->setVisible(false);
    }
    imgPinkMask = put(main, kPinkMask.picture, designPoint(kPinkMask.position), kLegMaskZ);
    if (imgPinkMask) imgPinkMask->setOpacity(0);
    imgGreenMask = put(main, kGreenMask.picture, designPoint(kGreenMask.position), kLegMaskZ);
    if (imgGreenMask) imgGreenMask->setOpacity(0);

    // The window's size in whole design units; a new target starts transparent.
    const Size win = Director::getInstance()->getWinSize();
    maskTexture = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (maskTexture) {
        // A target of the window's size, centred on the window, lines up with the legs, so what is
        // drawn into it falls over the same spot.
        maskTexture->setPosition(win.width / 2, win.height / 2);
        main->addChild(maskTexture.get(), kMaskTextureZ);
        // Nothing to show until a mask is taken up.
        maskTexture->getSprite()->setVisible(false);
    }
    // Drawn into maskTexture, it wipes out what lies there.
    imgEraser = put(main, kWaterDrop, kParked, kEraserZ);
    if (imgEraser) {
        imgEraser->setScale(2 * d.avg);
        // The source adds nothing and the target keeps one minus the source alpha: where the
        // drop's alpha is 1 the target becomes empty, and where it is 0.25 three quarters remain.
        imgEraser->setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    }
}

void InjuryView::buildCheckPoints() {
    const DesignScale d = designScale();
    for (int k = 0; k < kCheckPoints; ++k) maskCheckPoint[k] = designPoint(kCheckPointTable[k]);
    for (int k = 0; k < kCheckPoints; ++k) {
        // Added to the scene layer while the legs are in mainLayer; the points agree because
        // mainLayer sits at the origin.
        Sprite* marker = put(this, kCheckPointMarker, maskCheckPoint[k], kCheckPointZ);
        imgCheckPoint[k] = marker;
        if (!marker) continue;
        marker->setScale(d.avg);
        marker->setVisible(false);
    }
}

void InjuryView::buildLayers() {
    particleLayer = ParticleSetup::create();
    if (particleLayer) mainLayer->addChild(particleLayer.get(), kBurstLayerZ);
    hintLayer = HintAnimation::create();
    if (hintLayer) addChild(hintLayer.get(), kHintLayerZ);
    for (int k = 1; k <= kInjuryHintCount; ++k) {
        imgInjuryHint[k] = put(mainLayer.get(), kRing, designPoint(kInjuryHints[k - 1]), kRingZ);
        scaleTo(imgInjuryHint[k].get(), 0, 0);
    }
    settingPanel = SettingPanel::create();
    // Leaves the function early, so a layer added below this line would be missing whenever the
    // panel could not be made.
    if (!settingPanel) return;
    addChild(settingPanel.get(), kPanelZ);
    settingPanel->setSettingPanel(true, true, 1);
    settingPanel->setScaleY(kPanelSquash);
    // Relative to where the panel already stands, so running this twice would lift it twice.
    settingPanel->setPositionY(settingPanel->getPositionY() + kPanelLift);
}

void InjuryView::setDropAnimation() {
    const DesignScale d = designScale();
    for (int k = 1; k <= kDrops; ++k) {
        if (imgTowel) imgTowel->setOpacity(kAvailable);
        Sprite* drop = imgDrop[k].get();
        if (!drop) continue;
        drop->setOpacity(255);
        // On a restart the old endless cycles are still running; without this the new ones would
        // be added to them and move the drop twice.
        drop->stopAllActions();
        // A 32-bit draw divided by 4294967295 lies between 0 and 1, so the delay runs from
        // kDropMinDelay to kDropMinDelay plus kDropDelaySpread.
        const float delay =
            kDropMinDelay + kDropDelaySpread * static_cast<float>(rng().next() / 4294967295.0);
        dropDelay[k] = delay;
        // Both cycles last delay + 1.2 s: each drop trickles and shrinks in
        // step with itself while the drops drift apart.
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(delay), Show::create(),
            MoveBy::create(kDropTrickle, Vec2(0, -kDropDrop * d.sy)), DelayTime::create(kDropPause),
            MoveBy::create(0, Vec2(0, kDropDrop * d.sy)), nullptr)));
        // Runs beside the fall, starting kDropShrinkAfter later, so the drop shrinks while it
        // trickles. The last step restores the scale set in buildTools, as the fall's last step
        // takes back the whole distance, so each round starts from the same state.
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(delay + kDropShrinkAfter), Show::create(), ScaleTo::create(kDropShrink, 0),
            DelayTime::create(kDropPause), ScaleTo::create(0, d.avg), nullptr)));
    }
}

void InjuryView::WelcomeSound() {
    AudioEngine::getInstance().playEffect(kWelcomeVoice, false, 1.0f, 0.0f, 1.0f);
}

void InjuryView::setTouchON() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

void InjuryView::key_back_stop() {
    // Scheduled with the same delay as setTouchON, which also enables the keypad, so the result
    // does not depend on which of the two runs first.
    setKeypadEnabled(true);
}
