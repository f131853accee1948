// The salon's set-up, its timed callbacks and the helper operations on the
// hair, the bars and the particles.
#include "bride/hair_salon.h"

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "bride/BrideScenes.h"
#include "bride/hair_salonData.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "common/SkeletonHelpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace hair_salon_data;

namespace {

// Multiplies each axis by its own factor: with sx 2 and sy 0.5, the point (100, 40) becomes (200,
// 20). Layout constants are passed through here once; a point already scaled must not come back
// through it.
Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// A home point shifted `dx` design units sideways (unscaled, as parking is).
Vec2 shifted(const Vec2& home, float dx) {
    // The scaling comes first, so dx stays free of it: a home x of 100 with sx 2 and dx -50 gives
    // 150, where adding first would give 100.
    Vec2 p = design(home);
    p.x += dx;
    return p;
}

// The dispatcher belongs to the Director, not to this layer, so what Touch_Disable() and
// Touch_Enable() switch on it is not limited to the salon's own listeners.
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The false means no looping. Nothing is kept from the call, so the salon can cut such a sound
// short only with stopAllEffects().
void playOnce(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The slot's alpha, or false when the skeleton has no such slot.
bool slotAlpha(skel::SkeletonNode* skeleton, const std::string& name, float& alpha) {
    // A null skeleton counts as a missing slot, so callers may ask before CreateHairJson() has
    // built the skeletons. On false, alpha is left unwritten.
    skel::Slot* slot = skeleton ? skeleton->findSlot(name) : nullptr;
    if (!slot) return false;
    alpha = slot->getColor().a;
    return true;
}

// The comparison is exact on purpose of its callers: a slot halfway through a fade, say at 0.4,
// matches neither 0 nor 1. A missing slot matches no value, so false for 0 does not prove that the
// slot is visible.
bool slotIs(skel::SkeletonNode* skeleton, const std::string& name, float alpha) {
    float a = 0;
    return slotAlpha(skeleton, name, a) && a == alpha;
}

void hideSlots(skel::SkeletonNode* skeleton, const std::vector<std::string>& names) {
    for (const std::string& name : names) HideSlot(skeleton, name.c_str());
}

// A grow or style skeleton through the skeleton cache, "Idle" looping on track 1.
skel::SkeletonNode* addSkeleton(Node* parent, const char* json, const char* atlas, const Vec2& at, int z) {
    // The point is scaled here, so callers pass plain design units. The result may be null, and
    // the callers check it before setting a scale.
    skel::SkeletonNode* skeleton = createSkeletonAnimation(parent, json, atlas, 1, design(at), z);
    if (skeleton) skeleton->setAnimation(kIdleTrack, bride::kIdle, true);
    return skeleton;
}

}  // namespace

Scene* hair_salon::createScene() {
    return sceneWithLayer<hair_salon>();
}

hair_salon* hair_salon::create() {
    return createAutoreleased<hair_salon>();
}

// The comparison matters when another salon has been initialised before this one is destroyed. The
// global then points at the newer particle layer and must be left alone.
hair_salon::~hair_salon() {
    // The global serves the running salon only; never leave it dangling.
    if (phase_4_particl == _particles.get()) phase_4_particl = nullptr;
}

// Only a failing Layer::init() makes this fail; a picture or particle that could not be made stays
// null, and later code checks for that. Input is off from here until the scheduled Touch_Enable().
bool hair_salon::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    // 1.
    _tallOffset = kTallOffset;
    // These two are not members, so a choice made earlier would carry over without this reset. The
    // hair methods build the style's slot name from choise_hair.
    choise_hair = 1;
    choise_color_hair = 1;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    _currentTool = 1;

    // 2. Buttons and the loading picture, which goes at 3 s.
    _next = createSprite(this, kNextButton, design(kNextAt), kButtonZ);
    _menu = createSprite(this, kMenuButton, design(kMenuAt), kButtonZ);
    // The picture is a child of this layer, so taking the layer out later removes both together.
    _loadingLayer = Layer::create();
    if (_loadingLayer) {
        addChild(_loadingLayer.get(), kLoadingZ);
        _loadingPicture = createSprite(_loadingLayer.get(), kLoadingPicture, centre);
        if (_loadingPicture) _loadingPicture->setScaleY(kLoadingScaleY);
    }
    // CreateHairJson() and Touch_Enable() are scheduled below with the same delay, so the
    // skeletons are built and touches open at the time the picture goes.
    scheduleOnce([this](float) { loding_screen_remov(); }, kLoadingTime, "loding_screen_remov");

    // 3.
    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), kParticleLayerZ);
    // A plain pointer that owns nothing: _particles keeps the layer alive, and the destructor
    // clears the global again.
    phase_4_particl = _particles.get();
    _background = createSprite(this, kBackground, centre, 0);

    // 4.
    buildBride();
    // Must follow buildBride(), because the skeletons are attached to the character layer made
    // there.
    scheduleOnce([this](float) { CreateHairJson(); }, kLoadingTime, "CreateHairJson");

    // 5. The potion slides in from the right.
    _potion = createSprite(this, kPotion, shifted(kPotionStart, 0), kPotionZ);
    if (_potion) {
        _potion->runAction(MoveTo::create(kPotionSlideTime, design(kPotionHome)));
        const Size& size = _potion->getContentSize();
        // Placed in the potion's own coordinates, at the middle of its content size: a 100 by 60
        // picture puts the glow at (50, 30). As a child it follows the slide without an action of
        // its own.
        _potionGlow =
            AddParticle(_potion.get(), kPotionGlow, Vec2(size.width / 2, size.height / 2), false, false, 0);
    }

    // 6. The side panel's frame waits off the right edge.
    _sidePanel = createSprite(this, kSidePanel.picture, shifted(kSidePanel.home, kPark), kSidePanelZ);
    _sideUp = createSprite(this, kSideUpArrow.picture, shifted(kSideUpArrow.home, kPark), kSidePanelZ);
    _sideDown = createSprite(this, kSideDownArrow.picture, shifted(kSideDownArrow.home, kPark), kSidePanelZ);
    buildSideItems();

    // 7.
    buildBars();

    // 8.
    _comb = createSprite(this, kCombInHand, shifted(kBarAt, -kPark), kCombZ);
    if (_comb) _comb->setVisible(false);
    _hairSparkle = AddParticle(this, kHairSparkle, design(kHairSparkleAt), true, false, kHairSparkleZ);
    _pourSparkle = AddParticle(this, kPourSparkle, Vec2(), true, false, kPourSparkleZ);
    _barSparkle = AddParticle(this, kBarSparkle, Vec2(), true, false, kBarSparkleZ);
    if (_barSparkle) _barSparkle->setPosition(design(kBarSparkleRest));

    // 9. The tall-screen squash; the background makes up for it.
    setScaleY(kTallLayerScaleY);
    if (_background) _background->setScaleY(kBackgroundScaleY);

    // 10. Input: the back key from 1 s, touches from 3 s.
    scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, "EnabledKeyBack");
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kLoadingTime, "Touch_Enable");
    return true;
}

// Works from back to front: back hair and overlays, then the figure, then front hair and shadow.
// Without a character layer it stops at once and these sprites stay null, which fadeNode()
// accepts.
void hair_salon::buildBride() {
    const DesignScale d = designScale();
    Layer* character = _bride.createLayers(this, bride::BrideStage::HairSalon);
    if (!character) return;
    _backHair = createSprite(character, kBackHair, design(kBackHairAt), 0);
    for (int i = 0; i < 2; ++i) {
        _grownOverlays[i] =
            createSprite(character, kGrownOverlay, design(kGrownOverlayAt[i]), kGrownOverlayZ);
        if (!_grownOverlays[i]) continue;
        _grownOverlays[i]->setScaleX(kGrownOverlayScaleX * d.sx);
        // Present but unseen until all_img_json_hide() fades the overlays in; hair_set_prper()
        // fades them out again.
        _grownOverlays[i]->setOpacity(0);
    }
    _bride.buildFigure();
    _frontHair = createSprite(character, kFrontHair, design(kFrontHairAt), kFrontHairZ);
    _shadow = createSprite(character, kShadow, design(kShadowAt), kShadowZ);
    if (_shadow) _shadow->setScale(kShadowScale * d.sx, kShadowScale * d.sy);
    _bride.DressSwitch();
}

void hair_salon::buildBars() {
    const DesignScale d = designScale();
    const Vec2 parked = shifted(kBarAt, -kPark);
    // Takes the members by reference so that one body fills both pairs. If the front picture or
    // the timer cannot be made, fill stays null and the bar is only a back.
    auto make = [&](RefPtr<Sprite>& back, RefPtr<ProgressTimer>& fill) {
        back = createSprite(this, kBarBack, parked, kBarZ);
        if (Sprite* front = Sprite::create(kBarFront)) {
            fill = ProgressTimer::create(front);
            if (fill) {
                fill->setType(ProgressTimer::Type::BAR);
                // The midpoint at the bottom edge, with a change rate on y alone, makes the bar
                // fill upwards: at 25 percent the lowest quarter shows at full width.
                fill->setMidpoint(Vec2(0.5f, 0));
                fill->setBarChangeRate(Vec2(0, 1));
                fill->setScale(d.sx, d.sy);
                fill->setPosition(parked);
                fill->setPercentage(0);
                addChild(fill.get(), kBarZ);
            }
        }
    };
    make(_combBack, _combBar);
    make(_colourBack, _colourBar);
}

// --- timed callbacks ---------------------------------------------------------------------

void hair_salon::EnabledKeyBack() {
    // Keeps a repeated call from registering a second listener, which would deliver each key
    // release twice.
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

// Both references are dropped after the removal, so the salon no longer keeps the layer or its
// picture alive and loadingLayer() returns null from then on.
void hair_salon::loding_screen_remov() {
    if (_loadingLayer) _loadingLayer->removeFromParentAndCleanup(true);
    _loadingLayer = nullptr;
    _loadingPicture = nullptr;
    scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, "Start_Vocal");
}

void hair_salon::CreateHairJson() {
    if (_grow) return;  // built once
    const DesignScale d = designScale();
    // With no character layer nothing is built. The skeleton members stay null, and slotIs() and
    // fadeSlot() treat that as nothing to do.
    Layer* character = _bride.characterLayer();
    if (!character) return;

    // 1. The grow skeleton, its hair hidden until the potion is poured.
    _grow = addSkeleton(character, kGrowJson, kGrowAtlas, kGrowAt, kGrowZ);
    if (_grow) _grow->setScale(kGrowScale * d.sx, kGrowScale * d.sy);
    hideSlots(_grow.get(), growSlots());

    // 2. The crown waits hidden until one is won.
    _crown = createSprite(character, kCrown, design(kCrownAt), kCrownZ);
    if (_crown) _crown->setVisible(false);

    // 3. The second grow skeleton and the two back-hair pictures, all unseen.
    _secondGrow = addSkeleton(character, kGrowJson, kGrowAtlas, kSecondGrowAt, kSecondGrowZ);
    if (_secondGrow) _secondGrow->setScale(kGrowScale * d.sx, kGrowScale * d.sy);
    // This picture and the second back hair hang on the salon layer itself, unlike the skeletons
    // and the crown, so a change to the character layer does not carry them along.
    _extraBackHair = createSprite(this, kExtraBackHair, design(kExtraBackHairAt), 0);
    if (_extraBackHair) {
        _extraBackHair->setScale(kExtraBackHairScale * d.sx, kExtraBackHairScale * d.sy);
        _extraBackHair->setOpacity(0);
    }
    _secondBackHair = createSprite(this, kSecondBackHair, design(kSecondBackHairAt), 0);
    if (_secondBackHair) {
        _secondBackHair->setScale(kSecondBackHairScale * d.sx, kSecondBackHairScale * d.sy);
        _secondBackHair->setOpacity(0);
    }
    hideSlots(_secondGrow.get(), growSlots());

    // 4. The style skeleton, every style, colour, decoration and pin hidden.
    _style = addSkeleton(character, bride::kHairJson, bride::kHairAtlas, kStyleAt, kStyleZ);
    // One uniform scale without the design factors, unlike the two grow skeletons.
    if (_style) _style->setScale(bride::kHairScale);
    hideSlots(_style.get(), styleSlots());
}

// Also marks the crown popup as closed, so input coming back through here and the end of that
// state go together.
void hair_salon::Touch_Enable() {
    isCrownPopup = false;
    dispatcher()->setEnabled(true);
}

void hair_salon::Touch_Disable() {
    dispatcher()->setEnabled(false);
}

void hair_salon::soud_mange() {
    _voiceLock = false;
}

void hair_salon::CallLevel() {
    // leaveBy() has already silenced the effects once, but its click and anything begun during the
    // delay may still be sounding.
    AudioEngine::getInstance().stopAllEffects();
    if (Scene* scene = TransitionRoundFade::create(kRoundFadeTime, bride::hubScene()))
        Director::getInstance()->replaceScene(scene);
}

void hair_salon::CallNext() {
    AudioEngine::getInstance().stopAllEffects();
    if (Scene* scene = TransitionRoundFade::create(kRoundFadeTime, bride::dressupScene()))
        Director::getInstance()->replaceScene(scene);
}

// The order counts. Input goes off first so that a second tap cannot start another departure, and
// the click comes after stopAllEffects(), which would otherwise cut it off. The delay leaves time
// for the squash and the click before the scene changes.
void hair_salon::leaveBy(Sprite* button, void (hair_salon::*go)()) {
    Touch_Disable();
    TapEffect(button);
    AudioEngine::getInstance().stopAllEffects();
    playOnce(kClick);
    scheduleOnce([this, go](float) { (this->*go)(); }, kLeaveDelay, "Leave");
}

void hair_salon::Tap_Sound() {
    playOnce(kClick);
}

void hair_salon::Entry_Sound() {
    playOnce("");
}

// --- particles -------------------------------------------------------------------------------

void hair_salon::hair_work_particl() {
    // Moves the emitter to the work spot, restarts it and lets a sequence on the same node stop it
    // after kSparkleTime. The sound below plays even when the particle is missing.
    if (_hairSparkle) {
        _hairSparkle->setPosition(design(kHairSparkleWorkAt));
        _hairSparkle->resetSystem();
        _hairSparkle->runAction(Sequence::create(DelayTime::create(kSparkleTime),
                                                 CallFunc::create([this] { stop_hair_paricl(); }), nullptr));
    }
    playOnce(kHairParticleSound);
}

void hair_salon::stop_hair_paricl() {
    if (_hairSparkle) _hairSparkle->stopSystem();
}

void hair_salon::hair_patical() {
    if (_pourSparkle) {
        // The emitter is put back at its start before each run, then travels to the end point
        // while emitting; reaching it ends the emission.
        _pourSparkle->setPosition(design(kPourSparkleFrom));
        _pourSparkle->resetSystem();
        _pourSparkle->runAction(Sequence::create(MoveTo::create(kSparkleTime, design(kPourSparkleTo)),
                                                 CallFunc::create([this] { stop_hair_patical(); }), nullptr));
    }
    playOnce(kMagicVoice);
    // Held for kMagicVoiceLock seconds, until the scheduled soud_mange() clears it. Other code can
    // read it through voiceLocked().
    _voiceLock = true;
    scheduleOnce([this](float) { soud_mange(); }, kMagicVoiceLock, "soud_mange");
    playOnce(kPourSound);
    playOnce(kHairParticleSound);
}

void hair_salon::stop_hair_patical() {
    if (_pourSparkle) _pourSparkle->stopSystem();
}

// --- bars ---------------------------------------------------------------------------------------

void hair_salon::placeBar(Sprite* back, ProgressTimer* fill, const Vec2& at) {
    // Back and fill move together so that they stay aligned; either may be null. The position is
    // set directly, so the bar jumps and does not slide.
    if (back) back->setPosition(at);
    if (fill) fill->setPosition(at);
}

void hair_salon::progress_bar_move() {
    placeBar(_combBack.get(), _combBar.get(), shifted(kBarAt, -kPark));
}

void hair_salon::progress_bar_move1() {
    placeBar(_colourBack.get(), _colourBar.get(), shifted(kBarAt, -kPark));
}

void hair_salon::progress_bar_work() {
    // Running actions are stopped first, since a move still under way would overwrite the position
    // set below.
    if (_combBack) _combBack->stopAllActions();
    if (_combBar) _combBar->stopAllActions();
    // A full bar stays where it is.
    if (_combBar && _combBar->getPercentage() < 100)
        placeBar(_combBack.get(), _combBar.get(), design(kBarAt));
}

// The colour bar's twin of progress_bar_work(): at 60 percent it comes to its working place, at
// 100 it is not moved, so a full bar that was parked stays parked.
void hair_salon::progress_bar_work1() {
    if (_colourBack) _colourBack->stopAllActions();
    if (_colourBar) _colourBar->stopAllActions();
    if (_colourBar && _colourBar->getPercentage() < 100)
        placeBar(_colourBack.get(), _colourBar.get(), design(kBarAt));
}

// --- hair ---------------------------------------------------------------------------------------

void hair_salon::fadeSlot(skel::SkeletonNode* skeleton, const std::string& name, float seconds, bool in) {
    // The action runs on the skeleton and names its slot, so several slots of one skeleton can
    // fade side by side.
    if (!skeleton) return;
    if (in)
        skeleton->runAction(FxFadeInSlot::create(seconds, name.c_str()));
    else
        skeleton->runAction(FxFadeOutSlot::create(seconds, name.c_str()));
}

void hair_salon::fadeNode(Node* node, float seconds, bool in) {
    if (!node) return;
    if (in)
        node->runAction(FadeIn::create(seconds));
    else
        node->runAction(FadeOut::create(seconds));
}

void hair_salon::secodn_json_haid() {
    // Touches slots only; the hair sprites and overlays keep their opacity.
    hideSlots(_secondGrow.get(), growSlots());
    hideSlots(_grow.get(), growSlots());
    hideSlots(_style.get(), styleSlots());
}

void hair_salon::hair_set_prper() {
    // Everything in this block shares one duration, so the grown hair goes exactly as the chosen
    // style comes and the head is not left bare between them.
    for (const std::string& slot : growSlots()) fadeSlot(_grow.get(), slot, kStyleFinishFade, false);
    fadeNode(_extraBackHair.get(), kStyleFinishFade, false);
    fadeNode(_frontHair.get(), kStyleFinishFade, false);
    fadeNode(_backHair.get(), kStyleFinishFade, false);
    for (auto& overlay : _grownOverlays) fadeNode(overlay.get(), kStyleFinishFade, false);
    fadeSlot(_style.get(), bride::slotName(bride::kStyleSlot, choise_hair), kStyleFinishFade, true);

    progress_bar_move();
    _combing = false;
    // Tool 1, the comb, goes back to its slot on the bottom panel. It is null until that panel has
    // been built.
    if (Sprite* comb = _tools[0].get()) {
        comb->setPosition(design(kToolSlot));
        comb->setVisible(true);
    }
    if (_comb) {
        // The comb in the hand is hidden where it was last carried, kCarryLift from the touch
        // point, and is not sent back to its parking place.
        _comb->setPosition(_touchPoint + Vec2(0, kCarryLift));
        _comb->setVisible(false);
    }
}

void hair_salon::all_img_json_hide() {
    // Emptying the bars also lets progress_bar_work() and progress_bar_work1() bring them in
    // again, as both pass over a full bar.
    if (_combBar) _combBar->setPercentage(0);
    if (_colourBar) _colourBar->setPercentage(0);
    if (_crown) _crown->setVisible(false);

    // A style only half faded in is left to finish; a shown one fades away.
    const std::string style = bride::slotName(bride::kStyleSlot, choise_hair);
    if (slotIs(_style.get(), style, 1)) fadeSlot(_style.get(), style, kStyleResetFade, false);
    // Whole-style slots are skipped because hiding them here would cut off the fade just started.
    for (const std::string& slot : styleSlots())
        if (!isWholeStyleSlot(slot)) HideSlot(_style.get(), slot.c_str());
    // An earlier colour's extra piece would stay on the new style.
    for (const std::string& slot : colourExtraSlots()) HideSlot(_style.get(), slot.c_str());

    skel::SkeletonNode* grow = _grow.get();
    // Each of these pieces is judged alone: one at exactly 0 fades in, while one that is visible
    // or in mid-fade is left as it is.
    for (int i = 1; i <= 4; ++i) {
        const std::string piece = bride::slotName("2_Hair_%d", i);
        if (slotIs(grow, piece, 0)) fadeSlot(grow, piece, kGrowBackFade, true);
    }
    // These pieces return as a group: if the alphas are 1, 0 and 1, the single 0 makes all of them
    // fade in, and with none at 0 nothing starts. A slot the skeleton lacks does not count as
    // gone.
    bool anyGone = false;
    for (const char* piece : kGrownPieces) anyGone = anyGone || slotIs(grow, piece, 0);
    if (anyGone)
        for (const char* piece : kGrownPieces) fadeSlot(grow, piece, kGrowBackFade, true);
    // Zero seconds, so the combed hair goes without a visible fade while the grown pieces come
    // back.
    if (slotIs(grow, kCombedHair, 1)) fadeSlot(grow, kCombedHair, 0, false);

    fadeNode(_extraBackHair.get(), kOverlayFade, true);
    for (auto& overlay : _grownOverlays) fadeNode(overlay.get(), kOverlayFade, true);
}

// The range is tested before the array is read, so an index of -1 or 30 returns without a sound.
// The flags live outside the salon and init() does not clear them, so opening the salon again does
// not by itself bring a voice back.
void fist_time_sound(const char* file, int index) {
    if (index < 0 || index >= 30 || vocal_fist[index]) return;
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    vocal_fist[index] = true;
}
