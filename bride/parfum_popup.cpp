// The perfume scene's set-up, its timed callbacks and its ways out.
#include <utility>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "bride/BrideScenes.h"
#include "bride/parfum_popup.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"

using namespace vx;
namespace pd = parfum_data;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// Plays once without looping; the id it returns is what stopEffect needs later.
unsigned int play(const char* file) {
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// A null scene is ignored, so the current one keeps running.
void replace(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

// a[k] swapped with a[r mod (k + 1)] for k = count - 1 down to 1, a fresh
// draw each time; a starts as 0..count - 1.
void shuffle(int count, int* a) {
    for (int i = 0; i < count; ++i) a[i] = i;
    // With count 3 and draws 4 and 3: 4 mod 3 = 1 swaps a[2] and a[1], giving 0, 2, 1; then 3 mod
    // 2 = 1 swaps a[1] with itself. The result is a permutation, so no value repeats. A count of 0
    // or 1 makes no draw.
    for (int k = count - 1; k >= 1; --k) std::swap(a[k], a[rng().next() % static_cast<unsigned>(k + 1)]);
}

}  // namespace

Scene* parfum_popup::createScene() {
    return sceneWithLayer<parfum_popup>();
}

parfum_popup* parfum_popup::create() {
    return createAutoreleased<parfum_popup>();
}

// The comparison matters: if another instance has already put its own ParticleSetup in the global,
// that pointer is left alone.
parfum_popup::~parfum_popup() {
    // The global serves the running scene only; never leave it pointing at a
    // layer that is gone.
    if (phase_4_inside_particl == _particles.get()) phase_4_inside_particl = nullptr;
}

// The tall offset is added after scaling and is not scaled itself. With factors of 0.5 and an
// offset of 10, a spot at (100, 200) with offsets = 2 lands at (50, 120).
Vec2 parfum_popup::place(const pd::Spot& spot) const {
    const DesignScale d = designScale();
    return Vec2(spot.x * d.sx, spot.y * d.sy + static_cast<float>(spot.offsets) * _tallOffset);
}

bool parfum_popup::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();

    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    // isIphone5 is always set once the game runs.
    _tallOffset = pd::kTallOffset;

    _particles = ParticleSetup::create();
    // The global is a plain pointer; _particles holds the reference that keeps the object alive,
    // and the destructor clears the global.
    phase_4_inside_particl = _particles.get();
    if (_particles) addChild(_particles.get(), 200);

    // Silent until the opening voice has had its time.
    _praiseLock = true;
    // Needs _tallOffset set first, since place() adds it to the spots laid out here and in
    // Generate_Unique.
    Create_PanelItem4_popup();
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _touchListener = dispatcher->addTouchHandlersOf(this, false);
    // Input stays off through the opening: Start_Vocal runs after 1 s and turns it on 5 s later,
    // about 6 s in all.
    Touch_Disable();
    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

    _fire = AddParticle(this, pd::kFireParticle, pd::kPark, true, false, 50);

    _nextButton = createSprite(this, pd::kNextPicture, place(pd::kNextButton), 100);
    _menuButton = createSprite(this, pd::kMenuPicture, place(pd::kMenuButton), 100);
    for (Sprite* button : {_nextButton.get(), _menuButton.get()}) {
        if (!button) continue;
        button->setScale(d.avg);
        // setScale writes both axes, so the separate y scale has to follow it. The 0.8 matches the
        // panel's squash, which these buttons do not inherit because they hang on the scene layer.
        button->setScaleY(d.sy * 0.8f);
    }

    // The wand and the bar are built now but kept at parked positions, ready for the stirring
    // stage.
    _wand = createSprite(this, pd::kWandPicture, pd::kPark + Vec2(800, 0), 50);
    _wandTip = createSprite(this, pd::kWandTipPicture, Vec2(win.width / 2, win.height / 2), 50);
    if (_wandTip) _wandTip->setVisible(false);

    _barBack = createSprite(this, pd::kBarBackPicture, pd::kPark + Vec2(2000, 0), 100);
    if (Sprite* front = Sprite::create(pd::kBarPicture)) {
        _bar = ProgressTimer::create(front);
        if (_bar) {
            _bar->setType(ProgressTimer::Type::BAR);
            // The midpoint at the bottom and a change rate in y alone make the bar grow upwards:
            // at 50 % its lower half shows.
            _bar->setMidpoint(Vec2(0.5f, 0));
            _bar->setBarChangeRate(Vec2(0, 1));
            _bar->setPercentage(0);
            _bar->setPosition(pd::kPark + Vec2(2000, 0));
            addChild(_bar.get(), 100);
        }
    }
    _barSparkle = AddParticle(this, pd::kBarSparkleParticle, pd::kBarSparkleStart, true, false, 100);
    return true;
}

void parfum_popup::Create_PanelItem4_popup() {
    const DesignScale d = designScale();
    _panel = Layer::create();
    if (!_panel) return;
    // Children of the panel inherit this squash, so their positions are in panel space and cannot
    // be compared directly with a point in the scene layer.
    _panel->setScaleY(0.8f);
    addChild(_panel.get(), 30);
    Layer* panel = _panel.get();

    // Added to the scene layer, not the panel, so it escapes the 0.8 squash.
    if (Sprite* backdrop = createSprite(this, pd::kBackdropPicture, place(pd::kBackdrop), 0))
        backdrop->setScale(1.2f * d.sx, d.sy);
    createSprite(panel, pd::kTopPanelPicture, place(pd::kTopPanel), 0);

    for (int n = 1; n <= kBottles; ++n) {
        // Picture names and tags count bottles from 1, the arrays from 0.
        const int i = n - 1;
        // Homes are kept in panel space, apart from the sprites, so the resting place is still
        // known after a bottle or cap has moved.
        _home[i] = place(pd::kBottleHome[i]);
        _capHome[i] = place(pd::kCapHome[i]);
        const std::string full = pd::formatName(pd::kBottleFormat, n, 1);
        _shadow[i] = createSprite(panel, pd::formatName(pd::kShadowFormat, n), _home[i]);
        _bottle[i] = createSprite(panel, full, _home[i]);
        _hitCopy[i] = createSprite(panel, full, _home[i]);
        _cap[i] = createSprite(panel, pd::formatName(pd::kCapFormat, n, n), _capHome[i], 2);
        for (Sprite* s : {_shadow[i].get(), _bottle[i].get()})
            if (s) s->setTag(n);
        if (Sprite* copy = _hitCopy[i].get()) {
            // Its box is the bottle's tap area: half the picture about its home.
            copy->setScale(0.5f);
            copy->setTag(n);
            copy->setVisible(false);
        }
    }

    for (auto& drop : _drop) {
        drop = createSprite(panel, pd::kDropPicture, place({pd::kDropRest.x, pd::kDropRest.y}), 20);
        // Drops exist from the start but are fully transparent.
        if (drop) drop->setOpacity(0);
    }

    // Must follow the creation of _panel: without it the target colours are still drawn but get no
    // icons.
    Generate_Unique();

    _wood = createSprite(panel, pd::kWoodPicture, place(pd::kWood), 1);
    _boilingLiquid = createSprite(panel, pd::formatName(pd::kLiquidFormat, 1), place(pd::kBoilingLiquid), 25);
    // Scale 0 hides the liquid until fir_animaiton gives it its size.
    if (_boilingLiquid) _boilingLiquid->setScale(0);
    _bowlBack = createSprite(panel, pd::kBowlBackPicture, place(pd::kBowl), 1);
    // The z orders build the bowl in layers: back at 1, inside at 20, liquid at 25 and front at
    // 30, so the liquid shows inside the bowl and behind its front.
    _bowlInside = createSprite(panel, pd::kBowlInsidePicture, place(pd::kBowl), 20);
    _bowlFront = createSprite(panel, pd::kBowlFrontPicture, place(pd::kBowl), 30);
}

// Shuffles the numbers 1 to kBottles and uses the first kTargets of them to look up the colours
// asked for. As the shuffle repeats nothing, the targets read different entries of the table.
void parfum_popup::Generate_Unique() {
    const float avg = designScale().avg;
    for (int k = 0; k < kTargets; ++k) _targetPosition[k] = place(pd::kTargetSpot[k]);

    int a[kBottles];
    shuffle(kBottles, a);
    for (int i = 0; i < kBottles; ++i) {
        NewAry[i] = a[i] + 1;
        log("NewAry[%d]=%d", i, NewAry[i]);
    }

    for (int k = 0; k < kTargets; ++k) {
        // NewAry holds 1 to kBottles, so the table must reach index kBottles; entry 0 is not read
        // here.
        const int colour = Create_random_number1[NewAry[k]];
        _targetColour[k] = colour;
        log("get_value=======%d", colour);
        Sprite* icon = _panel ? createSprite(_panel.get(), pd::formatName(pd::kBottleFormat, colour, 1),
                                             _targetPosition[k], 0)
                              : nullptr;
        _targetIcon[k] = icon;
        if (!icon) continue;
        icon->setScale(0);
        // The tag carries the colour number, in the same numbering as the bottles' tags.
        icon->setTag(colour);
        // The icons pop up one after another, at 0.2, 0.4 and 0.6 s, growing from nothing to
        // normal size in 0.1 s.
        icon->runAction(
            Sequence::create(DelayTime::create((k + 1) * 0.2f), ScaleTo::create(0.1f, avg), nullptr));
    }
}

// The caller must provide room for `count` ints. A count below 1 or a null array leaves everything
// untouched. A shuffle of 2, 0, 1 is written as 3, 1, 2.
void parfum_popup::GenerateRandomUniqueNSValue(int count, int* values) {
    if (count < 1 || !values) return;
    std::vector<int> a(static_cast<std::size_t>(count));
    shuffle(count, a.data());
    for (int j = 0; j < count; ++j) {
        values[j] = a[j] + 1;
        log("NewAry[%d]=%d", j, values[j]);
    }
}

void parfum_popup::Start_Vocal() {
    play(pd::kStartVoice);
    // Input and praise come back together, once the voice has had its 5 s; until then init's
    // _praiseLock keeps Appreciation_Sound quiet.
    scheduleOnce([this](float) { Touch_Enable(); }, 5.0f, "Touch_Enable");
    scheduleOnce([this](float) { soud_mange(); }, 5.0f, "soud_mange");
}

void parfum_popup::EnabledKeyBack() {
    // The back key does nothing here; the listener only claims it.
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(),
                                                                                          this);
}

// Acts on the Director's dispatcher, not on this layer's listener alone, so keys and other layers
// are switched along with it.
void parfum_popup::Touch_Enable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void parfum_popup::Touch_Disable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

// Relies on the layer's scheduler to undo the lock; `seconds` should cover the animation being
// protected.
void parfum_popup::lockInput(float seconds) {
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, "Touch_Enable");
}

void parfum_popup::icon_effect() {
    for (int k = 0; k < kTargets; ++k) {
        Sprite* icon = _targetIcon[k].get();
        // Icons that are not at full opacity sit out the hop.
        if (!icon || icon->getOpacity() != 255) continue;
        // The two jumps move up 40 and down 40, so the icon ends where it began. The delay grows
        // by 0.2 s per icon, which makes the hops run along the row.
        icon->runAction(Sequence::create(DelayTime::create((k + 1) * 0.2f),
                                         JumpBy::create(0.5f, Vec2(0, 40), 8, 1),
                                         JumpBy::create(0.5f, Vec2(0, -40), 8, 1), nullptr));
    }
}

void parfum_popup::Appreciation_Sound() {
    // Calls made during the lock are dropped, not queued; soud_mange opens it again 1 s after a
    // praise starts.
    if (_praiseLock) return;
    _praiseLock = true;
    audio().stopEffect(_praiseId);
    // The remainder is 0 to 2, so kPraise needs at least three entries.
    _praiseId = play(pd::kPraise[rng().next() % 3]);
    scheduleOnce([this](float) { soud_mange(); }, 1.0f, "soud_mange");
}

void parfum_popup::soud_mange() {
    _praiseLock = false;
}

void parfum_popup::fir_animaiton() {
    if (!_boilingLiquid) return;
    _boilingLiquid->setScale(designScale().avg);
    play(pd::kFireSound);
    // Three pictures at 0.4 s make one pass of 1.2 s.
    Animation* boil = Animation::create();
    for (int f = 1; f <= 3; ++f) boil->addSpriteFrameWithFile(pd::formatName(pd::kLiquidFormat, f));
    boil->setDelayPerUnit(0.4f);
    _boilingLiquid->runAction(Animate::create(boil));
}

// Ends the stirring sound and frees its lock together, so the next stir can start the sound
// afresh.
void parfum_popup::soundSFXManage() {
    _stirSoundLock = false;
    audio().stopEffect(_stirSoundId);
}

void parfum_popup::CallLevel() {
    // Effects are stopped before the change of scene, so a voice or the fire does not run on into
    // the next one.
    audio().stopAllEffects();
    replace(TransitionRoundFade::create(1.0f, bride::hubScene()));
}

void parfum_popup::CallNext() {
    audio().stopAllEffects();
    replace(TransitionRoundFade::create(1.0f, bride::dressupScene()));
}

// Moves the drops to the pouring spot while making them transparent, so the jump is not seen.
void parfum_popup::DropProcess() {
    for (auto& drop : _drop) {
        if (!drop) continue;
        drop->setPosition(place({pd::kDropProcess.x, pd::kDropProcess.y}));
        drop->setOpacity(0);
    }
}

void parfum_popup::Tap_Sound() {
    play(pd::kTapSound);
}

void parfum_popup::Entry_Sound() {
    play("");
}
