/*
 * Builds the whole face spa scene before the first touch. Later props start hidden, parked
 * off-screen or scaled to zero, so that a treatment has sprites ready to move and show. The order
 * inside init() matters: buildFace() creates the layer that buildOverlays() fills, and
 * buildPanel() creates the page layers that buildTools() fills. Sprites inside a squashed layer
 * take their vertical scale from it, while those added straight to the scene are scaled one by
 * one. The scene-level z values decide what covers the face, the masks and the panel.
 */
#include "bride/Phase2_SpaView.h"

#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "bride/BrideRecords.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

// A coordinate far outside the 768 by 1024 design area. Parking a sprite there keeps it in the
// tree without using its visible flag.
constexpr float kParked = 100000;

// A new empty layer squashed by the bride salon's vertical scale.
Layer* squashedLayer(Node* parent, int z) {
    Layer* layer = Layer::create();
    // The scale sits on the layer, so it applies to the children's positions as well as their
    // pictures. Passing a child through squashed() too would apply the vertical scale twice.
    layer->setScaleY(scaleY * designScale().sy);
    parent->addChild(layer, z);
    return layer;
}

// For sprites added straight to the scene. It replaces any scale the sprite had and leaves its
// position alone, so the isIphone5 branches below correct positions separately.
void squashed(Sprite* sprite) {
    const DesignScale d = designScale();
    sprite->setScale(d.sx, scaleY * d.sy);
}

}  // namespace

Scene* Phase2_SpaView::createScene() {
    return sceneWithLayer<Phase2_SpaView>();
}

// The constructor is private; createAutoreleased reaches it as a friend.
Phase2_SpaView* Phase2_SpaView::create() {
    return createAutoreleased<Phase2_SpaView>();
}

Phase2_SpaView::Phase2_SpaView() = default;
Phase2_SpaView::~Phase2_SpaView() = default;

bool Phase2_SpaView::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();

    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    prtcl_P2 = ParticleSetup::create();
    addChild(prtcl_P2, 1000);

    // Every run of the spa starts from the bride's natural look.
    bride::resetBrideLook();

    background = createSprite(this, "Spa_Background.png", win.width / 2, win.height / 2, 0);

    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
    scheduleOnce([this](float) { Entry_Sound(); }, 4.0f, "Entry_Sound");

    homeButton = createSprite(this, "Setting_2_1.png", 59, 963, 100);
    nextButton = createSprite(this, "NextBtn.png", 702, 962, 100);
    squashed(homeButton);
    squashed(nextButton);

    buildFace();
    buildOverlays();

    // The brush erases what it is drawn into: it keeps the destination only
    // where the brush is transparent.
    maskBrush = createSprite(this, "fire.png", -kParked, kParked, -200);
    // What remains is destination times (1 - brush alpha). A brush pixel of alpha 0.25 leaves 0.75
    // of the canvas, and a second pass leaves 0.5625, so soft edges wear through gradually while
    // an opaque pixel clears at once.
    maskBrush->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    maskBrush->setScale(2.5f * d.avg);

    glowCanvas = RenderTarget::create(static_cast<int>(768 * d.sx), static_cast<int>(1024 * d.sy));
    maskCanvas = RenderTarget::create(static_cast<int>(768 * d.sx), static_cast<int>(1024 * d.sy));
    // Creating a canvas may fail. The pointer then stays null and the rest of the scene is still
    // built, so later users have to test it as well.
    for (RenderTarget* canvas : {glowCanvas, maskCanvas}) {
        if (!canvas) continue;
        canvas->setPosition(384, 512);
        // Tag 1 marks a canvas as still to be prepared; reset() and reset2() do their work once
        // per such period.
        canvas->setTag(1);
        canvas->setVisible(false);  // shown once prepared
    }
    // Each canvas lies above the picture it hides: glowPack at 5 under 15, maskSprite at 16 under
    // 17. A hole rubbed into the face snapshot therefore shows the picture below. Changing one of
    // these z values alone can break that.
    if (glowCanvas) addChild(glowCanvas, 15);
    if (maskCanvas) addChild(maskCanvas, 17);

    buildPanel();
    buildEffects();
    buildTools();

    soapHand = createSprite(this, "Phase2_SpaView_hand.png", Vec2(kParked, kParked), 100);
    // The negative z puts both probes behind the background at 0, so they stay out of sight even
    // when moved onto the face.
    tipProbe = createSprite(this, "fire.png", Vec2(kParked, kParked), -100);
    tipProbe2 = createSprite(this, "fire.png", Vec2(kParked, kParked), -100);
    noseStrip = createSprite(this, "Phase2_SpaView_NoseTool_Use.png", Vec2(378, 539), 100);
    noseStrip->setVisible(false);

    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");
    Director::getInstance()->getEventDispatcher()->addTouchHandlersOf(this, false);
    // Completion is polled, so a treatment only has to set its flag and need not know which step
    // comes last.
    schedule([this](float) { viewComplete(); }, "viewComplete");
    return true;
}

void Phase2_SpaView::buildFace() {
    const DesignScale d = designScale();
    faceLayer = squashedLayer(this, 4);
    // These six share z 0, so z does not tell them apart. The eyes are created before the face and
    // the brows last; reordering the lines could change what covers what.
    eyesBack = createSprite(faceLayer, "Phase2_SpaView_Eyes_Back.png", 379, 600, 0);
    eyeBall = createSprite(faceLayer, "Phase2_SpaView_EyeBall.png", 380, 603, 0);
    body = createSprite(faceLayer, "Phase2_Spa_Body.png", 383, 158, 0);
    face = createSprite(faceLayer, "Phase2_SpaView_Face.png", 387, 653, 0);
    lips = createSprite(faceLayer, "Phase2_SpaView_Lips.png", 375, 468, 0);
    eyebrows = createSprite(faceLayer, "Phase2_SpaView_Eyebrows.png", 382, 653, 0);

    // The eyes belong to the scene, not to faceLayer: at 99 they stay above both canvases (15 and
    // 17) and just below the tools in hand at 100.
    eyesOpen = createSprite(this, "_Default_Final.png", 378, 618, 99);
    eyesClosed = createSprite(this, "Phase2_SpaView_Eye_Closed.png", 378, 601, 99);
    squashed(eyesOpen);
    squashed(eyesClosed);
    eyesClosed->setVisible(false);
    eyeBlink();
    if (isIphone5) {
        // Replaces the y given at creation, and starts from 615 instead of 618. If d.sy were 0.9,
        // the open eyes would land at 615 * 0.9 - 17 = 536.5.
        eyesOpen->setPosition(378, 615 * d.sy - 17);
        eyesClosed->setPosition(378, 601 * d.sy - 17);
    }
}

void Phase2_SpaView::buildOverlays() {
    const DesignScale d = designScale();
    darkCircleRight = createSprite(faceLayer, "Phase2_SpaView_DarkCirle_R.png", 467, 584, 100);
    darkCircleLeft = createSprite(faceLayer, "Phase2_SpaView_DarkCirle_L.png", 300, 580, 100);
    darkCircleRight->setOpacity(255);
    darkCircleLeft->setOpacity(255);
    soapDirt = createSprite(faceLayer, "Phase2_SpaView_SoapDirt.png", 392, 558, 100);
    blueMaskDirt = createSprite(faceLayer, "Phase2_SpaView_BlueMaskDirt.png", 385, 585, 100);
    orangeMaskDirt = createSprite(faceLayer, "Phase2_SpaView_OrangeMaskDirt.png", 368, 537, 100);
    noseDirt = createSprite(faceLayer, "Phase2_SpaView_NoseDirt.png", 379, 554, 100);

    // Three sprites share each point and only the pimple itself starts visible, so the others can
    // take its place without moving. kPimples must not exceed 8, the size of pimplePoints.
    for (int i = 0; i < spa::kPimples; ++i) {
        pimplePoints[i] = spa::kPimplePoints[i];
        pimples[i] = createSprite(faceLayer, "Phase2_SpaView_pimple.png", pimplePoints[i], 0);
        pimpleDots[i] = createSprite(faceLayer, "Phase2_SpaView_pimple_dot.png", pimplePoints[i], 0);
        pimpleAnims[i] = createSprite(faceLayer, "Phase2_SpaView_PimpleAnim1.png", pimplePoints[i], 0);
        pimpleDots[i]->setVisible(false);
        pimpleAnims[i]->setVisible(false);
    }

    maskSprite = createSprite(this, "Phase2_SpaView_Orangemask.png", 377, 564, 16);
    glowPack = createSprite(this, "Phase2_SpaView_GlowPack.png", 387, 579, 5);
    squashed(maskSprite);
    squashed(glowPack);
    maskSprite->setVisible(false);
    glowPack->setVisible(false);
    if (isIphone5) {
        maskSprite->setPosition(377, 564 * d.sy - 11);
        // The glow pack starts from (384, 582) here, not from (387, 579) as above, so a change to
        // one pair does not carry over to the other.
        glowPack->setPosition(384, 582 * d.sy - 11);
    }

    eyeMaskLeft = createSprite(this, "Phase2_SpaView_EyeMask_Use1.png", 305, 606, 100);
    eyeMaskRight = createSprite(this, "Phase2_SpaView_EyeMask_Use1.png", 455, 602, 100);
    eyeMaskRight->setFlippedX(true);
    for (Sprite* m : {eyeMaskLeft, eyeMaskRight}) {
        squashed(m);
        m->setVisible(false);
        // Reads back the y set at creation, so it must run once per sprite. With d.sy at 0.9, 606
        // becomes 530.4; a second pass would give 462.36.
        if (isIphone5) m->setPositionY(m->getPositionY() * d.sy - 15);
    }

    headTowel = createSprite(faceLayer, "Phase2_SpaView_Towel.png", 376, 745, 100);

    // z 1000 ranks the bubbles only within faceLayer. The layer itself is at 4, so both canvases
    // still draw over them. kBubbles must fit the 200 entries of bubblePoints.
    for (int i = 0; i < spa::kBubbles; ++i) {
        bubblePoints[i] = spa::kBubblePoints[i];
        bubbles[i] = createSprite(faceLayer, "Phase2_bubble_Tube_3.png", bubblePoints[i], 1000);
        bubbles[i]->setScale(d.avg);
        bubbles[i]->setVisible(false);
    }
    // kCoverageMarks is likewise bound by the 200 entries of coveragePoints.
    for (int i = 0; i < spa::kCoverageMarks; ++i) {
        coveragePoints[i] = spa::kCoveragePoints[i];
        coverageMarks[i] = createSprite(faceLayer, "fire.png", coveragePoints[i], 1000);
        coverageMarks[i]->setScale(d.avg);
        coverageMarks[i]->setVisible(false);
    }

    // Picture names count from 1 and the arrays from 0: n = 1 loads hairL1 and hairR1 into entry
    // 0.
    for (int n = 1; n <= spa::kBrowHairs; ++n) {
        const std::string number = std::to_string(n);
        eyebrowHairsLeft[n - 1] = createSprite(faceLayer, "Phase2_SpaView_eyebrow_hairL" + number + ".png",
                                               spa::kBrowHairsLeft[n - 1], 100);
        eyebrowHairsRight[n - 1] = createSprite(faceLayer, "Phase2_SpaView_eyebrow_hairR" + number + ".png",
                                                spa::kBrowHairsRight[n - 1], 100);
    }

    // At 20 the drops fall over the face and both canvases but stay under the panel at 25. kDrops
    // must not exceed the 20 entries of dropPoints.
    dropLayer = squashedLayer(this, 20);
    for (int i = 0; i < spa::kDrops; ++i) {
        dropPoints[i] = spa::kDropPoints[i];
        Sprite* drop = createSprite(dropLayer, "phase4_Water_Drop_animation.png", dropPoints[i], 200);
        drop->setScale(d.avg);
        drop->setVisible(false);
        drop->setTag(0);
        drop->setOpacity(150);
        waterDrops[i] = drop;
    }

    // Ten hint markers: five over the drops, five in a layer of their own.
    for (int i = 1; i <= 5; ++i) {
        hint[i] = HintAnimation::create();
        hint[i]->getRoundMarker()->setTexture("Indication2.png");
        hint[i]->getRoundMarker()->setScale(d.sx, d.sy);
        dropLayer->addChild(hint[i], 101);
    }
    // At 101 these markers show above the panel and the tools in hand, while the first five share
    // dropLayer's place below the panel.
    hintLayer = squashedLayer(this, 101);
    for (int i = 1; i <= 5; ++i) {
        hint2[i] = HintAnimation::create();
        hint2[i]->getRoundMarker()->setTexture("Indication2.png");
        hint2[i]->getRoundMarker()->setScale(d.sx, d.sy);
        hintLayer->addChild(hint2[i], 101);
    }
}

void Phase2_SpaView::buildPanel() {
    panelBase = createSprite(this, "Phase2_SpaView_Panel_Base.png", 385, isIphone5 ? 50 : 42, 25);
    panelNextArrow = createSprite(this, "Phase2_NextBtn.png", 738, 66, 26);
    panelPrevArrow = createSprite(this, "Phase2_PrevBtn.png", 30, 68, 26);
    squashed(panelNextArrow);
    squashed(panelPrevArrow);
    // Page 1 has no page before it, so the back arrow starts dimmed.
    panelPrevArrow->setOpacity(150);
    pageNo = 1;
    for (int p = 1; p <= spa::kPages; ++p) {
        // Unlike faceLayer, a page layer carries no scale, so the icons have to bring the vertical
        // scale themselves.
        pageLayer[p] = Layer::create();
        addChild(pageLayer[p], 25);
    }
}

void Phase2_SpaView::buildEffects() {
    const DesignScale d = designScale();
    const Vec2 parked(kParked, kParked);
    showerSpray = AddParticle(this, "shower_view1_particle.plist", parked, false, false, 100);
    showerProbe = createSprite(this, "showerDumy.png", parked, -100);
    showerProbe->setRotation(-50);
    hairOilParticle = AddParticle(this, "hairoilparticle1.plist", parked, false, false, 100);
    hairOilParticle2 = AddParticle(this, "hairoilparticle1.plist", parked, false, false, 99);
    // A particle effect can come back null when it fails to load, hence the test before use.
    if (hairOilParticle2) hairOilParticle2->setScale(0.6f * d.avg);
    hairParticle = AddParticle(this, "hair.plist", parked, false, false, 101);
    hairTexture = TextureCache::getInstance()->addImage("hair.png");
    // Without the picture the effect keeps whatever texture it already has.
    if (hairParticle && hairTexture) hairParticle->setTexture(hairTexture);
}

void Phase2_SpaView::buildTools() {
    const DesignScale d = designScale();
    // Page ranges include both ends: a range of 5 to 8 makes four icons. Together they must cover
    // each id from 1 to kTools, because the scale loop below uses every toolIcon entry without a
    // null test.
    for (int p = 1; p <= spa::kPages; ++p) {
        const spa::Page& onPage = spa::kPageTools[p];
        for (int id = onPage.firstTool; id <= onPage.lastTool; ++id) {
            const spa::Tool& t = spa::kToolTable[id - 1];
            Sprite* icon = createSprite(pageLayer[p], t.panelPicture, t.position.x, t.position.y, 1);
            // The position then means the middle of the bottom edge, so the icon grows upwards
            // from its foot.
            if (t.anchoredAtFoot) icon->setAnchorPoint(Vec2(0.5f, 0));
            icon->setOpacity(t.opacity);
            toolIcon[id] = icon;
        }
        for (int id = onPage.firstTool; id <= onPage.lastTool; ++id) {
            const spa::Tool& t = spa::kToolTable[id - 1];
            // Such a tool keeps a null toolInHand entry, which callers of hand() must expect.
            if (!t.handPicture) continue;
            // The sprite in hand hangs on the scene, not on its page, so it can travel over the
            // face above the panel.
            Sprite* inHand = createSprite(this, t.handPicture, Vec2(kParked, kParked), 100);
            inHand->setFlippedX(t.handMirrored);
            inHand->setRotation(t.handRotation);
            toolInHand[id] = inHand;
        }
    }
    // Page 1 grows in once the scene has settled.
    for (int id = 1; id <= spa::kTools; ++id) toolIcon[id]->setScale(0);
    // Ends at the scale squashed() would give, reached 1.2 s after the start. The icons of the
    // other pages are left at zero here.
    for (int id = spa::kPageTools[1].firstTool; id <= spa::kPageTools[1].lastTool; ++id)
        toolIcon[id]->runAction(
            Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.2f, d.sx, scaleY * d.sy)));
}
