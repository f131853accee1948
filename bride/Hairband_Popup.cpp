// The crown puzzle: its layout from the crown's tables, the drag with its
// snap, placing, completion and the hand-back to the salon.
#include "bride/Hairband_Popup.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "bride/BrideCharacterData.h"
#include "bride/hair_salon.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace crown_puzzle_data;

namespace {

// Scales each axis on its own: with sx 2 and sy 1.5, the table's (389, 412) lands at (778, 618).
Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

unsigned playOnce(const char* file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

Scene* Hairband_Popup::createScene() {
    return sceneWithLayer<Hairband_Popup>();
}

Hairband_Popup* Hairband_Popup::create() {
    return createAutoreleased<Hairband_Popup>();
}

Hairband_Popup::~Hairband_Popup() {
    // The globals are cleared only while they still point at this puzzle and its particle layer,
    // so a late destruction cannot wipe a pointer stored by a newer puzzle.
    if (HairBandPopup == this) HairBandPopup = nullptr;
    if (prtcl_CrownMake == _particles.get()) prtcl_CrownMake = nullptr;
}

bool Hairband_Popup::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();
    // SelectedBand is read once; the layout, the picture names and later lookups use this copy. It
    // has to hold a crown number from 1 to 4 by now, not the 0 that resetBrideLook leaves.
    _band = SelectedBand;
    const Crown& c = crown(_band);
    _pieces = c.pieces;

    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), kTopZ);
    prtcl_CrownMake = _particles.get();

    _background = createSprite(this, kBackground, Vec2(win.width / 2, win.height / 2), 0);
    _table = createSprite(this, kTable, design(kTableAt), 0);
    _back = createSprite(this, kBackButton, design(kBackAt), 0);
    if (_back) _back->setScaleY(kBackScaleY * d.sy);
    _barBack = createSprite(this, kBarBack, design(kBarAt), kTopZ);
    if (Sprite* front = Sprite::create(kBarFront)) {
        _bar = ProgressTimer::create(front);
        if (_bar) {
            _bar->setType(ProgressTimer::Type::BAR);
            _bar->setMidpoint(Vec2(0, 0.5f));
            _bar->setBarChangeRate(Vec2(1, 0));
            _bar->setScale(d.sx, d.sy);
            _bar->setPosition(design(kBarAt));
            _bar->setPercentage(0);
            addChild(_bar.get(), kTopZ);
        }
    }
    if (_band <= 2) {
        _base = createSprite(this, kBase, design(kBaseAt), 0);
    } else {
        _base = createSprite(this, kPillow, design(kPillowAt), 0);
        _crownPicture = createSprite(this, bride::slotName(kCrownPicture, _band),
                                     design(_band == 4 ? kCrown4PictureAt : kCrownPictureAt), 0);
    }
    _tray = createSprite(this, kTray, design(kTrayAt), 0);

    // k counts from 1 as in the picture names, the arrays from 0: piece 3 uses slot 2 and tag 103.
    // A silhouette shares its tag with its piece, which is how the drag recognises the matching
    // place.
    for (int k = 1; k <= _pieces; ++k) {
        _target[k - 1] = design(c.target[k - 1]);
        _start[k - 1] = design(c.start[k - 1]);
        Sprite* dim = createSprite(this, bride::slotName(kSilhouette, _band, k), _target[k - 1], 0);
        if (dim) {
            dim->setVisible(false);
            dim->setTag(kFirstTag + k - 1);
        }
        _silhouette[k - 1] = dim;
    }
    for (int k = 1; k <= _pieces; ++k) {
        const std::string file = bride::slotName(kPiece, _band, k);
        Sprite* piece = createSprite(this, file, _start[k - 1], kPieceZ);
        if (!piece) continue;
        piece->setTag(kFirstTag + k - 1);
        _piece[k - 1] = piece;
        const Size& size = piece->getContentSize();
        // As a child of the piece the shadow follows the drag by itself. Its position counts from
        // the piece's lower left corner: an 80 by 60 picture puts it at (40, 20), 10 below the
        // middle.
        Sprite* shadow = createSprite(piece, file, Vec2(size.width / 2, size.height / 2 - kShadowDrop), -1);
        if (shadow) {
            shadow->setColor(Color3B(0, 0, 0));
            shadow->setOpacity(kShadowOpacity);
        }
        _shadow[k - 1] = shadow;
    }

    _barSparkle = AddParticle(this, kBarSparkle, design(kBarSparkleAt), true, false, kTopZ);

    isCrownPopup = true;
    // A crown finished in an earlier puzzle must not crown the bride when
    // this one is left unfinished.
    SetBand = false;
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    scheduleOnce([this](float) { Start_Vocal(); }, kOpenDelay, "Start_Vocal");
    scheduleOnce([this](float) { EnabledKeyBack(); }, kOpenDelay, "EnabledKeyBack");
    return true;
}

void Hairband_Popup::Start_Vocal() {
    playOnce("");
}

void Hairband_Popup::EnabledKeyBack() {
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

void Hairband_Popup::Touch_Enable() {
    dispatcher()->setEnabled(true);
}

// The switch sits on the Director's dispatcher, not on this layer, so it stops input for whatever
// else is on screen too, until Touch_Enable is called.
void Hairband_Popup::Touch_Disable() {
    dispatcher()->setEnabled(false);
}

void Hairband_Popup::Tap_Sound() {
    playOnce(kTapSound);
}

void Hairband_Popup::Entry_Sound() {
    playOnce("");
}

bool Hairband_Popup::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    const DesignScale d = designScale();
    if (_back && _back->getBoundingBox().containsPoint(_touchPoint)) {
        playOnce(kTapSound);
        _back->runAction(Sequence::create(ScaleTo::create(kBackSquash, 0.9f * d.sx, 0.9f * d.sy),
                                          ScaleTo::create(kBackSquash, d.sx, d.sy), nullptr));
        scheduleOnce([this](float) { navigate(); }, kBackNavigate, "navigate");
    }
    for (int k = 1; k <= _pieces; ++k) {
        Sprite* piece = _piece[k - 1].get();
        // A running action means the piece is flying back to the tray or settling into its place,
        // and a settled piece ends hidden. Together the two tests keep a placed piece from being
        // picked again.
        if (!piece || !piece->isVisible() || piece->getNumberOfRunningActions() > 0) continue;
        if (!piece->getBoundingBox().containsPoint(_touchPoint)) continue;
        playOnce(kPickSound);
        _held = true;
        _heldPiece = k;
        if (_silhouette[k - 1]) _silhouette[k - 1]->setVisible(true);
        if (_shadow[k - 1]) _shadow[k - 1]->setVisible(false);
    }
    return true;
}

void Hairband_Popup::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (!_held) return;
    Sprite* piece = _piece[_heldPiece - 1].get();
    if (!piece) return;
    piece->setPosition(_touchPoint + Vec2(0, kLift));
    // The piece's whole bounding box is tested against the small rectangle, so it snaps as soon as
    // an edge reaches it, before the middles meet. The tag test makes the places of other pieces
    // ignore it as it passes over them.
    for (int i = 1; i <= _pieces; ++i) {
        Sprite* dim = _silhouette[i - 1].get();
        const Rect snap(_target[i - 1], Size(kSnapSize, kSnapSize));
        if (dim && piece->getTag() == dim->getTag() && piece->getBoundingBox().intersectsRect(snap)) {
            place(i);
            break;
        }
    }
}

// Settles the held piece, which must exist; onTouchMoved has checked that. The steps on different
// nodes share one clock: the piece moves for 0.2 s and grows for 0.5 s, and at 0.7 s (kColourSwap)
// the silhouette takes the coloured picture. The piece hides at 1.8 s, when its coloured double
// already shows beneath it, so no gap is seen.
void Hairband_Popup::place(int i) {
    const DesignScale d = designScale();
    Sprite* piece = _piece[_heldPiece - 1].get();
    // Silhouette tags start at 101, so 0 matches none of them and the piece cannot be counted
    // twice.
    piece->setTag(0);
    ++_placed;

    if (_barSparkle) {
        _barSparkle->resetSystem();
        _barSparkle->setPosition(
            Vec2(_barSparkle->getPositionX() + _pieces * crown(_band).sparkleStep, kBarSparkleY));
    }
    piece->runAction(Sequence::create(MoveTo::create(kSnapMove, _target[i - 1]),
                                      ScaleTo::create(0, kPlacedScale * d.sx, kPlacedScale * d.sy),
                                      ScaleTo::create(kPlacedGrow, d.sx, d.sy),
                                      DelayTime::create(kPlacedWait), Hide::create(), nullptr));
    if (Sprite* dim = _silhouette[i - 1].get())
        dim->runAction(Sequence::create(DelayTime::create(kColourSwap),
                                        FxImageChange::create(bride::slotName(kPiece, _band, i)), nullptr));
    if (_background)
        _background->runAction(Sequence::create(DelayTime::create(kColourSwap),
                                                FxSoundAction::create(kPutSound, kPutSoundTime, 0), nullptr));
    // The bar shows the share placed, so a finished crown shows a full bar
    // whatever its piece count.
    if (_bar) _bar->runAction(ProgressTo::create(kBarFillTime, 100.0f * _placed / _pieces));
    if (_particles) _particles->ResetParticle(false, _target[i - 1], kColourSwap);

    // Letting go here makes the remaining moves and the lift of this same touch do nothing;
    // otherwise the lift could send the placed piece back to the tray.
    _held = false;
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kPlaceLock, "Touch_Enable");
    if (_placed == _pieces && !_completed) complete();
}

void Hairband_Popup::complete() {
    _completed = true;
    playOnce(kDoneVoices[rng().next() & 1]);
    // Set at once rather than on closing: place gives input back after 1 s, and leaving by the
    // back button before the 3 s are over still counts as a finished crown.
    SetBand = true;
    schedule([this](float) { partical_two_method(); }, kSparkleEvery, kRepeatForever, kFirstSparkle,
             "partical_two_method");
    // The closing runs inside an action of the particle layer, a child of the puzzle; this is the
    // case for which navigate keeps the puzzle alive.
    if (_particles)
        _particles->runAction(Sequence::create(DelayTime::create(kDoneNavigate),
                                               CallFunc::create([this] { navigate(); }), nullptr));
    Touch_Disable();
}

void Hairband_Popup::partical_two_method() {
    const DesignScale d = designScale();
    // Cycles 1, 2, 3, 4, 1: the counter starts at 0, so the first call gives 1. m names the
    // particle file and, less one, picks the position.
    const int m = _sparkleCounter == 4 ? 1 : _sparkleCounter + 1;
    _sparkleCounter = m;
    ParticleSystem* sparkle = AddParticle(this, bride::slotName(kCompletionSparkle, m).c_str(),
                                          design(kCompletionSparkles[m - 1]), false, false, kSparkleZ);
    if (sparkle) {
        sparkle->setScale(d.sx, d.sy);
        sparkle->resetSystem();
    }
    playOnce(kSparkleSound);
}

void Hairband_Popup::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
    if (!_held) return;
    Sprite* piece = _piece[_heldPiece - 1].get();
    bool coversAll = true;
    for (int i = 1; i <= _pieces && piece; ++i)
        if (_silhouette[i - 1] &&
            !_silhouette[i - 1]->getBoundingBox().intersectsRect(piece->getBoundingBox()))
            coversAll = false;
    if (!piece || coversAll) return;
    piece->stopAllActions();
    // While this return runs, onTouchBegan passes the piece over, so it cannot be grabbed halfway.
    // The shadow waits the same 0.5 s and reappears when the piece lies on the tray.
    piece->runAction(MoveTo::create(kReturnTime, _start[_heldPiece - 1]));
    if (Sprite* shadow = _shadow[_heldPiece - 1].get())
        shadow->runAction(Sequence::create(DelayTime::create(kReturnTime), Show::create(), nullptr));
    _held = false;
    if (_silhouette[_heldPiece - 1]) _silhouette[_heldPiece - 1]->setVisible(false);
}

void Hairband_Popup::navigate() {
    // The back button's timer and the completion's action can both arrive here; the flag lets the
    // first one through, so the salon is not called twice.
    if (_closing) return;
    _closing = true;
    Node* parent = getParent();
    // The call is scheduled on the salon because the puzzle is about to leave the tree. Under
    // another kind of parent the cast gives null and nothing is handed back.
    if (auto* salon = dynamic_cast<hair_salon*>(parent))
        salon->scheduleOnce([salon](float) { salon->char_scal(); }, kHandBack, "char_scal");
    // Kept to the end of the frame: this may run inside one of the puzzle's
    // own actions, which must not outlive it mid-step.
    retain();
    autorelease();
    if (HairBandPopup == this) HairBandPopup = nullptr;
    if (parent) removeFromParentAndCleanup(true);
}
