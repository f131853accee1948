// The photo show's pop-ups: the background choice and the companion choice,
// built each time they open, and the photo pop-up of the camera.
#include "bride/Phase6_Show.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"

using namespace vx;
using namespace show;

namespace {

Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// A new pop-up layer over the show that grows from nothing.
Layer* growingPopup(Node* parent) {
    Layer* popup = Layer::create();
    if (!popup) return nullptr;
    parent->addChild(popup, kPopupZ);
    popup->setScale(0);
    popup->runAction(ScaleTo::create(kPopupGrow, 1));
    return popup;
}

}  // namespace

// The flag, not the handle, sends touches to tapBackgroundPopup. Input is not locked here:
// tapButtons does that for 1 s, which outlasts the 0.5 s grow, so the choices have their full size
// when taps count again.
void Phase6_Show::create_bg_layer() {
    _bgPopupOpen = 1;
    // The question runs on the show layer, so the stopAllActions in closePopup does not cut it
    // off.
    runAction(Sequence::create(DelayTime::create(kAskDelay),
                               FxSoundAction::create(kChooseBackground, kAskLength, 0), nullptr));
    _bgPopup = growingPopup(this);
    Layer* popup = _bgPopup.get();
    if (!popup) return;
    _bgBack = createSprite(popup, kPopupBack, design(kScreenCentre));
    _bgFrame = createSprite(popup, kBgFrame, design(kBgFrameAt));
    for (int k = 0; k < kBackgroundChoices; ++k)
        _bgChoices[k] = createSprite(popup, kBgChoices[k].file, design(kBgChoices[k].at));
    _bgTitle = createSprite(popup, kBgTitle, design(kBgTitleAt));
    _bgClose = createSprite(popup, kBgClose, design(kBgCloseAt));
}

void Phase6_Show::create_charcter_layer() {
    _companionPopupOpen = 1;
    runAction(Sequence::create(DelayTime::create(kAskDelay),
                               FxSoundAction::create(kChooseCompanion, kAskLength, 0), nullptr));
    const DesignScale d = designScale();
    _companionPopup = growingPopup(this);
    Layer* popup = _companionPopup.get();
    if (!popup) return;
    // The pop-up bobs while it waits for a choice.
    popup->runAction(RepeatForever::create(
        EaseBackOut::create(JumpBy::create(kPopupBobTime, Vec2(0, 0), kPopupBob * d.sy, 1))));

    _companionBack = createSprite(popup, kPopupBack, design(kScreenCentre));
    // Replaces the vertical scale rather than multiplying it, so the screen's sy has to be
    // included.
    if (_companionBack) _companionBack->setScaleY(kCompanionBackScaleY * d.sy);
    for (int i = 0; i < 3; ++i) {
        _cards[i] = createSprite(popup, kCards[i].file, design(kCards[i].at));
        // At z -1 the frame lies behind its card although it is added later. The frame is what
        // tapCompanionPopup tests; the card only gives the point for the burst.
        _cardFrames[i] = createSprite(popup, kCardFrame, design(kCards[i].frameAt), -1);
    }
    _none = createSprite(popup, kNoneButton, design(kNoneAt));
    for (int i = 0; i < 3; ++i) {
        Label* caption = Label::createWithSystemFont(kCards[i].caption, kCaptionFont, kCaptionSize, Size(),
                                                     TextHAlignment::LEFT, TextVAlignment::TOP);
        _captions[i] = caption;
        if (!caption) continue;
        caption->setScale(d.sx, d.sy);
        caption->setPosition(design(kCards[i].captionAt));
        caption->setDimensions(kCaptionBox.width, kCaptionBox.height);
        popup->addChild(caption);
    }
}

// Only starts the closing, which takes 0.5 s of waiting and 0.5 s of shrinking. Callers clear the
// open flag themselves. The handle's address is kept until the end, so pass a member of the show,
// not a local.
void Phase6_Show::closePopup(RefPtr<Layer>& popup) {
    Layer* layer = popup.get();
    if (!layer) return;
    // A grow still running would fight the shrink over the scale, and the companion pop-up's bob
    // would not end by itself.
    layer->stopAllActions();
    // Once shrunk away the pop-up leaves the scene, so opening and closing it
    // again and again leaves nothing behind; a later pop-up keeps its handle.
    RefPtr<Layer>* handle = &popup;
    // After the horse is chosen input returns at 0.5 s, so a new pop-up can take over the handle
    // before the old one is gone at 1 s. The old one then finds another layer there and leaves it
    // alone.
    layer->runAction(Sequence::create(DelayTime::create(kPopupCloseWait), ScaleTo::create(kPopupShrink, 0),
                                      CallFunc::create([handle, layer] {
                                          if (handle->get() == layer) *handle = nullptr;
                                      }),
                                      RemoveSelf::create(), nullptr));
}

// The scale is this pop-up's state: 0 is closed, TakePhoto grows it to 1, and onTouchBegan treats
// anything above 0 as showing. It is not removed on closing.
void Phase6_Show::buildPhotoPopup() {
    const DesignScale d = designScale();
    _photoPopup = Layer::create();
    if (!_photoPopup) return;
    addChild(_photoPopup.get(), kPhotoPopupZ);
    _photoPopup->setScale(0);
    _photoBack = createSprite(_photoPopup.get(), kPopupBack, design(kScreenCentre));
    _photoFrame = createSprite(_photoPopup.get(), kPhotoFrame, design(kScreenCentre));
    if (!_photoFrame) return;
    _photoFrame->setScale(kPhotoFrameScale * d.sx, kPhotoFrameScale * d.sy);
    const Size frame = _photoFrame->getContentSize();
    // As a child of the frame the picture shares its scale and is centred in the frame's own
    // units, so its point does not go through design(). It shows the frame's file until TakePhoto
    // gives it a texture.
    _photoPicture = createSprite(_photoFrame.get(), kPhotoFrame, Vec2(frame.width / 2, frame.height / 2), -1);
}
