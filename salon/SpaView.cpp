/*
 * Builds the spa scene and runs its paged tool panel. Setting up clears the look record, then
 * creates the face, the overlays on it, the panel and the effects, in that order because later
 * parts hang on earlier ones. Turning a page first resets the tools and overlays to a neutral
 * state and then pops in the tools of the new page, so currentPage, maskSet and currentTool
 * describe what the player can use. The remaining methods switch the eyes, water drops, sounds and
 * input, and the two exits stop this activity before they replace the scene.
 */
#include "salon/SpaView.h"

#include <string>

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GL.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "salon/SalonScenes.h"
#include "salon/SalonShared.h"

using namespace vx;
using namespace salonspa;

namespace {

constexpr int kNextArrowTag = 101;
constexpr int kPrevArrowTag = 102;
constexpr uint8_t kDimmed = 150;
// Marks the towel's delayed dimming, so that it can be cancelled without touching the towel's
// other actions.
constexpr int kTowelDimTag = 7301;
constexpr float kBlinkEvery = 2.5f;
constexpr float kBlinkFrame = 0.1f;
constexpr float kPopIn = 0.4f;
constexpr float kArrowSquash = 0.2f;

void play(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The anchor moves to the bottom centre, so the spot given is the tool's foot and the tool grows
// upwards from it. A tool that is not shown stays in the scene at scale 0 until popIn enlarges it.
Sprite* panelTool(Node* panel, const std::string& picture, const Vec2& at, bool shown) {
    Sprite* tool = createSprite(panel, picture, at);
    if (!tool) return nullptr;
    tool->setAnchorPoint(Vec2(0.5f, 0));
    if (!shown) tool->setScale(0);
    return tool;
}

std::string numbered(const char* format, int n) {
    return getFormatedString(format, n);
}

}  // namespace

// Turns design units into screen units: with sx and sy both 0.5, the design point (390, 617)
// becomes (195, 308.5).
Vec2 SpaView::scaled(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// Panel spots move down by I5_Height after scaling, so that offset is in screen units and is not
// scaled itself.
Vec2 SpaView::lowered(const Vec2& p) {
    return scaled(p) - Vec2(0, static_cast<float>(I5_Height));
}

// The green mask gives the face's box even while its opacity is 0, because the box depends on
// position and size. Without the mask the area is empty.
Rect SpaView::faceArea() const {
    return greenMask ? greenMask->getBoundingBox() : Rect();
}

Scene* SpaView::createScene() {
    return sceneWithLayer<SpaView>();
}

SpaView* SpaView::create() {
    return createAutoreleased<SpaView>();
}

SpaView::SpaView() = default;
SpaView::~SpaView() = default;

bool SpaView::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen("velmora : SpaView");
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    // Every visit starts a new look.
    for (int slot = 0; slot < 30; ++slot) {
        // 50 is the empty mark (kNone) that the dressed character checks for, so cleared slots
        // keep their default pictures. 0 would not do, because it is a valid item number.
        Menage_ALl_Item[slot] = 50;
        Color_Piker[slot] = 0.0f;
    }

    // Clears all the step flags first, since the pending celebration is the one that must start
    // out true.
    for (bool& done : stepDone) done = false;
    stepDone[kCelebrationPending] = true;
    leftEyeCovered = rightEyeCovered = false;

    createPlayArea();

    scheduleOnce([this](float) { Entry_Sound(); }, 1.0f, "Entry_Sound");

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The listener is registered while disabled and switched on after 1 s, so a key released while
    // the scene is opening does nothing.
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    keyListener->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");

    touchListener = dispatcher->addTouchHandlersOf(this, false);
    // The dispatcher belongs to the Director and outlives this layer, so a disabled state from an
    // earlier scene would otherwise carry over and block input here.
    dispatcher->setEnabled(true);

    // Must follow createPlayArea, because the loop takes its pointers from the twinkles created
    // there.
    bg_Paritlc();

    // The background is a child of the squeezed layer, so its own stretch makes up for the
    // squeeze: 0.8 * 1.3 = 1.04, slightly more than its normal height.
    if (isIphone5) {
        setScaleY(0.8f);
        if (background) background->setScaleY(1.3f);
    }
    return true;
}

void SpaView::createPlayArea() {
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();

    // Both targets are as large as the window and centred on it, so window positions match
    // positions in the texture. At z 5 the face copy covers the character layer at z 0; the eye
    // target at z 7 lies above the dark eye part at z 6.
    faceCopyTexture = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    eyeDarkTexture = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (faceCopyTexture) {
        faceCopyTexture->setPosition(win.width / 2, win.height / 2);
        addChild(faceCopyTexture.get(), 5);
    }
    if (eyeDarkTexture) {
        eyeDarkTexture->setPosition(win.width / 2, win.height / 2);
        addChild(eyeDarkTexture.get(), 7);
    }
    // Starts on the face copy, which is also where each page change returns it.
    activeTexture = faceCopyTexture.get();

    background = createSprite(this, "Spa_Background.png", win.width / 2, win.height / 2);

    // The pulse runs even while a twinkle is hidden. The background loop only moves and shows or
    // hides them, so the two do not compete for the same property.
    for (RefPtr<Sprite>& twinkle : twinkles) {
        twinkle = createSprite(this, "Particlal_Siing.png", 0, 0, 1000);
        if (!twinkle) continue;
        twinkle->setVisible(false);
        twinkle->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.0f))));
    }

    // Carries the face and its masks as one group below the overlays, which are children of the
    // scene layer itself.
    characterLayer = Layer::create();
    addChild(characterLayer.get(), 0);
    buildFace();
    buildOverlays();
    // The panel must exist before buildEffects, which adds the shower and talk particles and the
    // page dots to it.
    buildPanel();
    buildEffects();
    (void)d;
}

void SpaView::buildFace() {
    faceTowel = createSprite(this, "Spa_FaceTowel.png", scaled({403, 775}), 10);
    character = createSprite(characterLayer.get(), "Spa_Character.png", scaled({383, 463}));
    eyelash = createSprite(this, "Spa_OpenEyelash.png", scaled({390, 617}), 7);
    // Needs the eyelash sprite created just above, and also starts the regular blinking.
    openEye();

    // The masks sit beside the face; the face copy above hides them until wiped.
    greenMask = createSprite(characterLayer.get(), "Spa_GreenMask.png", scaled({386, 584}));
    blueMask = createSprite(characterLayer.get(), "Spa_BlueMask.png", scaled({386, 584}));
    whiteMask = createSprite(characterLayer.get(), "Spa_White Mask.png", scaled({386, 584}));
    // All three masks share one spot, so they start fully transparent and are told apart by
    // opacity.
    for (Sprite* mask : {greenMask.get(), blueMask.get(), whiteMask.get()})
        if (mask) mask->setOpacity(0);

    eyeDarkPart = createSprite(this, "Spa_EyeDarkPart.png", scaled({390, 582}), 6);
    if (eyeDarkPart) eyeDarkPart->setScale(0.5f);
    // Picture numbers start at 1 while the array starts at 0, so entry 0 loads Spa_DirtMask_1.png.
    for (int i = 0; i < kDirtMasks; ++i)
        dirtMasks[i] = createSprite(this, numbered("Spa_DirtMask_%d.png", i + 1), scaled({381, 598}), 10);
}

void SpaView::buildOverlays() {
    const DesignScale d = designScale();
    for (int i = 0; i < kBubbles; ++i) {
        bubbleSprites[i] = createSprite(this, "Spa_Bubble1.png", scaled(kBubblePosition[i]), 10);
        if (bubbleSprites[i]) bubbleSprites[i]->setOpacity(0);
        bubbleShown[i] = false;
    }
    // The probes mark points on the face and stay invisible; Show_faceDummy later restores their
    // scale, not their visibility.
    for (int i = 0; i < kFaceProbes; ++i) {
        faceProbes[i] = createSprite(this, "DummyBrush.png", scaled(kFaceDummyPosition[i]));
        if (faceProbes[i]) faceProbes[i]->setVisible(false);
    }
    for (int i = 0; i < kEyeDirtProbes; ++i) {
        eyeDirtProbes[i] = createSprite(this, "DummyBrush.png", scaled(kFaceDummyEyeDirtSprite[i]));
        if (!eyeDirtProbes[i]) continue;
        eyeDirtProbes[i]->setScale(0.5f);
        eyeDirtProbes[i]->setVisible(false);
    }
    // Each pimple and its ring share a position. The ring pulses between scale 0.3 and 0.2 from
    // the start though hidden, so showing it later needs no new action.
    for (int i = 0; i < kPimples; ++i) {
        pimpleSprites[i] = createSprite(this, "Spa_FacePimple.png", scaled(kFacePimplePosition[i]), 10);
        pimpleStage[i] = kPimpleStage;
        pimpleRings[i] =
            createSprite(this, "Common_Indication_Round.png", scaled(kFacePimplePosition[i]), 10);
        if (!pimpleRings[i]) continue;
        pimpleRings[i]->setScale(0.3f);
        pimpleRings[i]->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 0.2f), ScaleTo::create(0.3f, 0.3f))));
        pimpleRings[i]->setVisible(false);
    }

    // Water drops: each bobs and fades in a rhythm of its own, hidden until shown.
    for (int i = 0; i < kDrops; ++i) {
        const Vec2 p = scaled(kDropPoint[i]);
        Sprite* drop = createSprite(this, "Spa_sprywater.png", p, 10);
        dropSprites[i] = drop;
        if (!drop) continue;
        drop->setScale(d.sx, d.sy);
        drop->setVisible(false);
        drop->setOpacity(0);
        // Draws a wait between 0.5 and 1.5 s. Both loops below use this same wait and a 2 s run,
        // so a drop's movement and its fade stay in step.
        const float delay = 0.5f + static_cast<float>(rng().next() / 4294967295.0);
        // The first run sinks 8 units from the middle; each later one starts 8 above it and sinks
        // 16, because Place puts the drop back at the top.
        drop->runAction(RepeatForever::create(Sequence::create(DelayTime::create(delay),
                                                               MoveTo::create(2.0f, Vec2(p.x, p.y - 8)),
                                                               Place::create(Vec2(p.x, p.y + 8)))));
        drop->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(delay), FadeTo::create(2.0f, 0), FadeTo::create(0, 255))));
    }

    for (int i = 0; i < kHairs; ++i) {
        // The hairs sit kHairRaise above their scaled positions; the raise is added after scaling,
        // so it is in screen units. The mark array and the sprite tag start with the same state.
        eyebrowHairs[i] = createSprite(this, numbered("Spa_EyeBrow%d.png", i + 1),
                                       scaled(kHairPosition[i]) + Vec2(0, kHairRaise), 10);
        hairMark[i] = kHairOnFace;
        if (eyebrowHairs[i]) eyebrowHairs[i]->setTag(kHairOnFace);
    }
}

void SpaView::buildPanel() {
    const DesignScale d = designScale();
    toolPanel = Layer::create();
    // Lets an opacity change on the panel reach the tools on it, so they can fade together.
    toolPanel->setCascadeOpacityEnabled(true);
    addChild(toolPanel.get(), 50);
    Layer* panel = toolPanel.get();
    panelBar = createSprite(panel, "Spa_Panel.png", lowered(kPanelBarSpot));

    // Both arrows share one callback, which tells them apart by tag. A picture that fails to load
    // gives a null item.
    auto arrow = [&](const char* picture, int tag) {
        MenuItemImage* item =
            MenuItemImage::create(picture, picture, [this](Ref* sender) { controlNextPrev(sender); });
        if (!item) return item;
        item->setTag(tag);
        item->setScale(d.sx, d.sy);
        return item;
    };
    nextArrow = arrow("Spa_NextArrow.png", kNextArrowTag);
    prevArrow = arrow("Spa_PrevArrow.png", kPrevArrowTag);
    // Page 0 has nothing before it, so the back arrow starts dimmed.
    if (prevArrow) prevArrow->setOpacity(kDimmed);
    pageMenu = Menu::create(prevArrow.get(), nextArrow.get(), nullptr);
    if (pageMenu) {
        pageMenu->setPosition(lowered(kPageMenuSpot));
        pageMenu->alignItemsHorizontallyWithPadding(kArrowGap);
        panel->addChild(pageMenu.get());
    }
    currentPage = 0;

    // The bottles, towel and shower belong to page 0 and start visible; the tools of later pages
    // are created at scale 0.
    for (int i = 0; i < 2; ++i)
        faceWashBottles[i] =
            panelTool(panel, numbered("Spa_FaceWash_%d.png", i + 1), lowered(kFaceWashSlots[i]), true);
    liftedBottle = -1;
    towel = panelTool(panel, "Spa_Towel.png", lowered(kTowelSpot), true);
    // The towel starts dimmed because there are no water drops to wipe yet; Show_Water_Drops
    // brings it to full opacity.
    if (towel) towel->setOpacity(kDimmed);
    shower = panelTool(panel, "Spa_Shower.png", lowered(kShowerSpot), true);

    masks[0] = panelTool(panel, "Spa_Mask1.png", lowered(kMaskSpot), false);
    // Selects the mask and brush pair in use: 0 for page 1 and 1 for page 3.
    maskSet = 0;
    maskBrushes[0] = panelTool(panel, "Spa_BrushMask1.png", lowered(kBrushSpot), false);
    pimpleRemover = panelTool(panel, "Spa_PimpleRemover.png", lowered(kPimpleRemoverSpot), false);
    markRemover = panelTool(panel, "Spa_PimpleMarkRemover.png", lowered(kMarkRemoverSpot), false);
    masks[1] = panelTool(panel, "Spa_Mask2.png", lowered(kMaskSpot), false);
    maskBrushes[1] = panelTool(panel, "Spa_BrushMask2.png", lowered(kBrushSpot), false);
    brushState[0] = brushState[1] = kBrushFresh;

    // The plate is added before its two cucumbers so that they draw on top of it.
    for (int i = 0; i < kPairs; ++i) {
        plates[i] = panelTool(panel, "Spa_CucumberPlate.png", lowered(kPlateSpots[i]), false);
        leftCucumbers[i] = panelTool(panel, numbered("Spa_PanelLeftCucumber_%d.png", i + 1),
                                     lowered(kLeftCucumberSlots[i]), false);
        rightCucumbers[i] = panelTool(panel, numbered("Spa_PanelRightCucumber_%d.png", i + 1),
                                      lowered(kRightCucumberSlots[i]), false);
        leftPlaced[i] = rightPlaced[i] = false;
    }

    darkCircleRemover =
        panelTool(panel, "Spa_Eye_Dark-CircleRemover.png", lowered(kDarkCircleRemoverSpot), false);
    tweezer = panelTool(panel, "Spa_Tweeser.png", lowered(kTweezerSpot), false);
    hairsPicked = 0;
    creamJar = panelTool(panel, "Spa_Cream.png", lowered(kCreamSpot), false);
    blusherBox = panelTool(panel, "Spa_BlusherBox.png", lowered(kBlusherBoxSpot), false);
    blusher = panelTool(panel, "Spa_Blusher.png", lowered(kBlusherSpot), false);
    blushRubs = 0;
    // Waits at the parked point, where parkHand also returns it.
    applicatorHand = createSprite(panel, "Spa_Hand.png", Vec2(kParked, kParked), 5);
    if (applicatorHand) applicatorHand->setScale(0.7f);
}

void SpaView::buildEffects() {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 parked(kParked, kParked);
    showerParticle = AddParticle(toolPanel.get(), "shower_view1_particle.plist", parked, true, false, 5);
    toolCompleteParticle =
        AddParticle(this, "ToolCompleteParticle.plist", scaled({400, 546}), true, false, 49);
    phaseCompleteParticle =
        AddParticle(this, "PhaseCompleteParticle.plist", Vec2(win.width / 2, win.height), true, false, 49);
    talkParticle = AddParticle(toolPanel.get(), "talkemsp.plist", parked, true, false, 0);
    pimpleParticle = AddParticle(this, "New_pimple.plist", parked, true, false, 0);

    toolProbe = createSprite(this, "DummyImg.png", parked, 1000);
    if (toolProbe) toolProbe->setVisible(false);
    // Under the blend factors below, each target pixel is multiplied by the stamp's alpha: 1
    // leaves it unchanged, 0.5 halves it and 0 clears it.
    brushStamp = Sprite::create("DummyBrush.png");
    // Keeps the texture only where the stamp is opaque: its clear centre wipes.
    if (brushStamp) brushStamp->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});

    const DesignScale d = designScale();
    // Each page has a yellow dot with a white one for the current page over it. Both are moved by
    // the same shift, so page 2 lies two pitches from page 0.
    for (int i = 0; i < kPages; ++i) {
        const float shift = kDotPitch * static_cast<float>(i);
        pageDots[i] = createSprite(toolPanel.get(), "Spa_YellowIndication.png",
                                   lowered(kYellowDotSpot) + Vec2(shift, 0));
        currentPageDots[i] =
            createSprite(toolPanel.get(), "Spa_WhiteIndication.png", lowered(kWhiteDotSpot) + Vec2(shift, 0));
        if (currentPageDots[i]) currentPageDots[i]->setVisible(i == 0);
    }

    homeButton =
        createSprite(this, "menu.png", Vec2(61 * d.sx, 958 * d.sy + static_cast<float>(I5_Height)), 1000);
    nextButton = createSprite(this, "Setting_6.png",
                              Vec2(701 * d.sx, 96200 * d.sy + static_cast<float>(I5_Height)), 1000);
}

// --- pager -------------------------------------------------------------------------------

void SpaView::controlNextPrev(Ref* sender) {
    auto* arrow = dynamic_cast<MenuItem*>(sender);
    // Taps are ignored while the arrow's squash is running, 0.4 s in all, so quick taps on one
    // arrow do not turn several pages.
    if (!arrow || arrow->getNumberOfRunningActions() > 0) return;
    const int tag = arrow->getTag();
    if (tag == kNextArrowTag && currentPage <= 6) {
        // Going forward steps over page 2, so 1 leads to 3. At the last page the counter moves on
        // to 7, which dims the arrow and changes nothing else; -1 is the matching position before
        // page 0, and a step of 2 from it leads to page 1.
        if (currentPage == 1) currentPage = 2;
        currentPage += currentPage == -1 ? 2 : 1;
        if (currentPage == 7) {
            arrow->setOpacity(kDimmed);
            return;
        }
    } else if (tag == kPrevArrowTag && currentPage >= 0) {
        // Mirrors the forward steps: 3 leads to 1, and from 7, where page 6 is still on show, a
        // step of 2 leads to page 5. From 0 the counter becomes -1 and the page stays as it is.
        if (currentPage == 3) currentPage = 2;
        currentPage -= currentPage == 7 ? 2 : 1;
        if (currentPage < 0) {
            arrow->setOpacity(kDimmed);
            return;
        }
    } else {
        arrow->setOpacity(kDimmed);
        return;
    }

    TapSound();
    play("Panel Entry.mp3");
    const float sx = arrow->getScaleX(), sy = arrow->getScaleY();
    // ScaleBy multiplies, so an arrow at scale 1 shrinks to 0.9. ScaleTo then sets the saved scale
    // exactly, so repeated taps do not make the arrow drift in size.
    arrow->runAction(Sequence::create(ScaleBy::create(kArrowSquash, sx - 0.1f, sy - 0.1f),
                                      ScaleTo::create(kArrowSquash, sx, sy)));
    // Both arrows return to full opacity first; the switch below then dims the one that has
    // reached an end.
    if (nextArrow) nextArrow->setOpacity(255);
    if (prevArrow) prevArrow->setOpacity(255);

    // Must run before the pop-ins, since it sets every tool to scale 0. It also has to see the old
    // maskSet, because it refreshes the brush of the page being left.
    scaleAllPanelItems();

    for (int i = 0; i < kPages; ++i)
        if (currentPageDots[i]) currentPageDots[i]->setVisible(i == currentPage);

    switch (currentPage) {
        case 0:
            if (prevArrow) prevArrow->setOpacity(kDimmed);
            for (Node* n : {faceWashBottles[0].get(), faceWashBottles[1].get(), towel.get(), shower.get()})
                popIn(n);
            break;
        case 1:
            // Restores the probes that an earlier page may have used up, so this page's wiping
            // starts over. Pages 3 and 5 do the same.
            Show_faceDummy();
            maskSet = 0;
            for (Node* n : {masks[0].get(), maskBrushes[0].get(), towel.get(), shower.get()}) popIn(n);
            break;
        case 2:
            popIn(pimpleRemover.get());
            popIn(markRemover.get());
            break;
        case 3:
            Show_faceDummy();
            maskSet = 1;
            for (Node* n : {masks[1].get(), maskBrushes[1].get(), towel.get(), shower.get()}) popIn(n);
            break;
        case 4:
            for (int i = 0; i < kPairs; ++i)
                for (Node* n : {plates[i].get(), leftCucumbers[i].get(), rightCucumbers[i].get()}) popIn(n);
            break;
        case 5:
            Show_faceDummy();
            popIn(darkCircleRemover.get());
            popIn(tweezer.get());
            break;
        case 6:
            if (nextArrow) nextArrow->setOpacity(kDimmed);
            for (Node* n : {creamJar.get(), blusherBox.get(), blusher.get()}) popIn(n);
            break;
        default:
            break;
    }
    currentTool = kNoTool;
}

// Uses the mean of both scales so that tools keep their proportions: sx 1.0 and sy 0.8 give 0.9.
void SpaView::popIn(Node* node) {
    if (!node) return;
    const DesignScale d = designScale();
    node->runAction(ScaleTo::create(kPopIn, (d.sx + d.sy) / 2));
}

void SpaView::parkHand() {
    if (applicatorHand) applicatorHand->setPosition(kParked, kParked);
}

void SpaView::bottleBack() {
    for (int i = 0; i < 2; ++i) {
        Sprite* bottle = faceWashBottles[i].get();
        if (!bottle) continue;
        // Actions are stopped before the position is set, or a running move would carry the bottle
        // away again. The slot is a foot position, so the bottom-centre anchor has to be restored
        // with it.
        bottle->stopAllActions();
        bottle->setAnchorPoint(Vec2(0.5f, 0));
        bottle->setRotation(0);
        bottle->setPosition(lowered(kFaceWashSlots[i]));
    }
}

// Puts the jar upright in its slot the way bottleBack does for the bottles, again stopping its
// actions first.
void SpaView::jarBack() {
    if (!creamJar) return;
    creamJar->stopAllActions();
    creamJar->setRotation(0);
    creamJar->setAnchorPoint(Vec2(0.5f, 0));
    creamJar->setPosition(lowered(kCreamSpot));
}

// Gives each page a neutral start: overlays hidden, tools returned and shrunk to nothing, progress
// marks cleared and the eyes open. The caller then enlarges just the tools it needs.
void SpaView::scaleAllPanelItems() {
    parkHand();
    Hide_Bubble();
    Hide_Water_Drops();
    lastWash = 0;
    for (Sprite* mask : {greenMask.get(), blueMask.get(), whiteMask.get()})
        if (mask) mask->setOpacity(0);
    activeTexture = faceCopyTexture.get();
    // The first brush is refreshed on each page change, the second only while maskSet is 1.
    brushState[maskSet == 1 ? 1 : 0] = kBrushFresh;
    brushState[0] = kBrushFresh;
    currentTool = kNoTool;
    bottleBack();
    jarBack();
    liftedBottle = -1;
    for (Node* n :
         {faceWashBottles[0].get(), faceWashBottles[1].get(), towel.get(), shower.get(), masks[0].get(),
          masks[1].get(), maskBrushes[0].get(), maskBrushes[1].get(), pimpleRemover.get(), markRemover.get(),
          darkCircleRemover.get(), tweezer.get(), creamJar.get(), blusherBox.get(), blusher.get()})
        if (n) n->setScale(0);
    for (int i = 0; i < kPairs; ++i) {
        if (plates[i]) plates[i]->setScale(0);
        // A cucumber may have been moved and given another picture during use, so its slot and its
        // panel picture are both restored along with its scale.
        if (Sprite* left = leftCucumbers[i].get()) {
            left->setScale(0);
            left->setPosition(lowered(kLeftCucumberSlots[i]));
            left->setTexture(numbered("Spa_PanelLeftCucumber_%d.png", i + 1));
        }
        if (Sprite* right = rightCucumbers[i].get()) {
            right->setScale(0);
            right->setPosition(lowered(kRightCucumberSlots[i]));
            right->setTexture(numbered("Spa_PanelRightCucumber_%d.png", i + 1));
        }
        leftPlaced[i] = rightPlaced[i] = false;
    }
    // The covered flags are cleared along with the placements, and then the eyes open and blink
    // again.
    leftEyeCovered = rightEyeCovered = false;
    openEye();
}

// --- probes and overlays -----------------------------------------------------------------

void SpaView::Show_faceDummy() {
    // Scale 1 marks a probe as ready again; visibility is left alone.
    for (RefPtr<Sprite>& probe : faceProbes)
        if (probe) probe->setScale(1);
    for (RefPtr<Sprite>& probe : eyeDirtProbes)
        if (probe) probe->setScale(1);
}

// Resets scale and opacity together with the shown flags, so that the sprites and the flags agree.
void SpaView::Hide_Bubble() {
    for (int i = 0; i < kBubbles; ++i) {
        if (Sprite* bubble = bubbleSprites[i].get()) {
            bubble->setScale(1);
            bubble->setOpacity(0);
        }
        bubbleShown[i] = false;
    }
}

void SpaView::Hide_Water_Drops() {
    for (RefPtr<Sprite>& drop : dropSprites) {
        if (!drop) continue;
        drop->setOpacity(0);
        // Opacity 0 alone would not hide a drop, because its endless fade loop keeps setting the
        // opacity back to 255.
        drop->setVisible(false);
    }
    if (!towel) return;
    towel->stopActionByTag(kTowelDimTag);
    // The towel dims 0.4 s later, and in one step because the fade lasts 0 s. Stopping the tagged
    // action above keeps a single dimming pending.
    Action* dim = towel->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0, kDimmed)));
    if (dim) dim->setTag(kTowelDimTag);
}

void SpaView::Show_Water_Drops() {
    // The count of wiped drops starts over whenever the drops are shown, even if some were already
    // visible.
    wipedDrops = 0;
    for (RefPtr<Sprite>& drop : dropSprites) {
        if (!drop || drop->isVisible()) continue;
        drop->setVisible(true);
        drop->runAction(FadeIn::create(1.0f));
    }
    if (!towel) return;
    // A dimming still pending from an earlier hide would leave the towel
    // unusable while the drops show.
    towel->stopActionByTag(kTowelDimTag);
    towel->setOpacity(255);
}

// --- eyes, twinkles, voices --------------------------------------------------------------

void SpaView::openEye() {
    if (eyelash) eyelash->setTexture("Spa_OpenEyelash.png");
    // Blinks every 2.5 s under a key, which closeEye uses to stop it.
    schedule([this](float) { EyeBlink(); }, kBlinkEvery, kBlinkKey);
}

void SpaView::EyeBlink() {
    if (!eyelash) return;
    // Three pictures at 0.1 s each make a blink of 0.3 s, which ends well before the next one and
    // leaves the eye open.
    Animation* blink = Animation::create();
    for (const char* picture : {"Spa_OpenEyelash.png", "Spa_CloseEyelash.png", "Spa_OpenEyelash.png"})
        blink->addSpriteFrameWithFile(picture);
    blink->setDelayPerUnit(kBlinkFrame);
    eyelash->runAction(Animate::create(blink));
}

void SpaView::closeEye() {
    // The timer and any running blink must stop before the closed picture is set, or a blink frame
    // would open the eye again.
    unschedule(kBlinkKey);
    if (!eyelash) return;
    eyelash->stopAllActions();
    eyelash->setTexture("Spa_CloseEyelash.png");
}

void SpaView::bg_Paritlc() {
    salon::Twinkles loop{};
    // The twinkles are children of this layer, as the loop requires; one that failed to load is
    // passed on as null.
    for (int i = 0; i < 5; ++i) loop[i] = twinkles[i].get();
    salon::backgroundTwinkleStep(this, loop);
}

void SpaView::Entry_Sound() {
    play("its time for a spa.mp3");
}

void SpaView::EnableKeyBack() {
    if (keyListener) keyListener->setEnabled(true);
}

void SpaView::DisableKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

void SpaView::Tap_Sound() {
    play("Other button.mp3");
}

void SpaView::Start_Vocal(const char* file) {
    // About half the calls play nothing and leave the current sounds running. The others stop all
    // effects first, so two voices do not overlap.
    if ((rng().next() & 1u) == 0) return;
    AudioEngine::getInstance().stopAllEffects();
    play(file);
}

void SpaView::HideUIBtn() {
    if (homeButton) homeButton->setVisible(false);
    if (nextButton) nextButton->setVisible(false);
}

void SpaView::ShowUIBtn() {
    if (homeButton) homeButton->setVisible(true);
    if (nextButton) nextButton->setVisible(true);
}

// Blocks touches for a while; the timer turns them on again under kTouchKey.
void SpaView::touchOff(float seconds) {
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kTouchKey);
}

void SpaView::EnableTouch() {
    if (touchListener) touchListener->setEnabled(true);
}

void SpaView::DisableTouch() {
    if (touchListener) touchListener->setEnabled(false);
}

// --- exits -------------------------------------------------------------------------------

void SpaView::homeExit() {
    DisableTouch();
    if (pageMenu) pageMenu->setEnabled(false);
    AudioEngine::getInstance().stopAllEffects();
    // Ends the background twinkle loop. It must come before the layer's own exit action below,
    // which it would otherwise cancel.
    stopAllActions();
    TapSound();
    if (homeButton) {
        const float sx = homeButton->getScaleX(), sy = homeButton->getScaleY();
        homeButton->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.1f), ScaleBy::create(0.5f, sx - 0.1f, sy - 0.1f),
                             ScaleTo::create(0.5f, sx, sy))));
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Blocks all input for the 0.4 s before the change. The callback turns the dispatcher on again
    // before it replaces the scene, because the hub depends on the same one.
    dispatcher->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([dispatcher] {
                                   dispatcher->setEnabled(true);
                                   demoClass::ShowFullScreenAd();
                                   if (Scene* hub = TransitionFade::create(0.1f, salon::hubScene()))
                                       Director::getInstance()->replaceScene(hub);
                               })));
}

void SpaView::nextExit() {
    DisableTouch();
    if (pageMenu) pageMenu->setEnabled(false);
    AudioEngine::getInstance().stopAllEffects();
    stopAllActions();
    TapSound();
    if (nextButton) {
        // The scale is read before the actions stop, and the pulse returns to that value at its
        // end.
        const float sx = nextButton->getScaleX(), sy = nextButton->getScaleY();
        nextButton->stopAllActions();
        nextButton->runAction(Sequence::create(DelayTime::create(0.1f),
                                               ScaleBy::create(0.5f, sx - 0.1f, sy - 0.1f),
                                               ScaleTo::create(0.5f, sx, sy)));
    }
    // Unlike the way home, the scene is replaced at once with a 1 s fade, and the dispatcher stays
    // on throughout.
    if (Scene* makeup = TransitionFade::create(1.0f, salon::makeupScene()))
        Director::getInstance()->replaceScene(makeup);
}
