// Set-up of the dress-up: the character dressed from the look record, the
// panels, tool buttons, thumbnails, slider, buttons and listeners.
#include "salon/DressUpView.h"

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace salon;
using namespace salon::dressup;

namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

Scene* DressUpView::createScene() {
    return sceneWithLayer<DressUpView>();
}

DressUpView* DressUpView::create() {
    return createAutoreleased<DressUpView>();
}

DressUpView::~DressUpView() = default;

// Builds the screen in drawing order and then restores what the character was wearing. Many
// sprites share depth 0, where later ones cover earlier ones, so moving a build step changes what
// hides what.
bool DressUpView::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();

    GoogleAnalytics::sendScreen("velmora : DressupView");
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    _dressBackground = createSprite(this, kBackground, win.width / 2, win.height / 2, 0);
    // Each tool must read as bare before the look record is applied, since restoreSlot fills in
    // only the tools it is called for.
    for (int& worn : _wornByTool) worn = kNoneWorn;

    _hintLayer = HintAnimation::create();
    if (_hintLayer) addChild(_hintLayer.get(), kOverlayZ);

    _character.buildDressedCharacter(this, [this, d] {
        // The resting place is noted here because DoEyeRotation measures from it and
        // StopEyeRotation returns to it.
        if (Sprite* eye = _character.eyeBall()) _eyeBallRest = eye->getPosition();
        // Made here so they draw behind the body and everything after it.
        for (std::size_t k = 0; k < _twinkles.size(); ++k) {
            Sprite* twinkle = createSprite(this, kTwinkle, 0, 0, 0);
            _twinkles[k] = twinkle;
            // The same sprites are kept in a second list, which bg_Paritlc passes on.
            _twinkleNodes[k] = twinkle;
            if (!twinkle) continue;
            twinkle->setVisible(false);
            // Each twinkle swells for half a second and shrinks for another half, so one pulse
            // lasts a second. The pulse runs even while the sprite is hidden.
            twinkle->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.0f), nullptr)));
        }
    });

    scheduleOnce([this](float) { Start_Vocal(); }, kStartTimers, "Start_Vocal");

    // The panels come first so that the buttons and thumbnails, at the same depth, are drawn on
    // top of them.
    buildPanels();
    buildToolButtons();
    buildThumbnails();
    subZero();

    // This has to follow buildThumbnails, because restoreSlot changes the thumbnails of what is
    // worn.
    _character.dressFromLookRecord([this](int slot, int item) { restoreSlot(slot, item); });

    buildSlider();
    _particleLayer = ParticleSetup::create();
    if (_particleLayer) addChild(_particleLayer.get(), kOverlayZ);

    // The screen opens with the hair tool on thumbnail page 0, set before the thumbnails are laid
    // out below.
    _currentTool = kHairTool;
    _thumbPage = 0;
    subZero();
    nextAndPreviwsThumb();

    _menuButton = createSprite(this, kMenuButton, kMenuAt.x * d.sx, kMenuAt.y * d.sy + I5_Height, kButtonZ);
    // The button is placed from the right edge of the window, not by the design scale.
    _nextButton = createSprite(this, kNextButton, win.width - kNextFromRight, I5_Height + kNextY, kButtonZ);
    // A negative width scale mirrors the picture so that it faces the other way.
    if (_nextButton) _nextButton->setScaleX(-1);

    if (isIphone5) {
        if (_dressBackground) _dressBackground->setScaleY(kTallBackgroundScaleY);
        setScaleY(kTallLayerScaleY);
    }

    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    // The listener stays off until the timer below calls EnableKeyBack.
    _keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, kStartTimers, "EnableKeyBack");

    bg_Paritlc();
    // Tool pages count from 1, unlike thumbnail pages, which start at 0.
    _toolPage = 1;

    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    // The dispatcher is shared between scenes and may have been left disabled, so it is switched
    // on once everything that takes touches is in place.
    dispatcher()->setEnabled(true);
    scheduleUpdate();
    return true;
}

void DressUpView::buildPanels() {
    const DesignScale d = designScale();
    // Turns a design position into a screen position.
    auto at = [&d](const Vec2& p) { return Vec2(p.x * d.sx, p.y * d.sy); };
    _toolPanel = createSprite(this, kToolPanel, at(kToolPanelAt), 0);
    _thumbDownArrow = createSprite(this, kDownArrow, at(kThumbDownAt), 0);
    _thumbUpArrow = createSprite(this, kUpArrow, at(kThumbUpAt), 0);
    // Both lists open at their top, so the down arrow is lit and the up arrow is dimmed; the tool
    // arrows below follow the same rule.
    if (_thumbDownArrow) _thumbDownArrow->setOpacity(kLit);
    if (_thumbUpArrow) _thumbUpArrow->setOpacity(kDimmed);
    _thumbPanel = createSprite(this, kThumbPanel, at(kThumbPanelAt), 0);
    // The shift is added after scaling, so it is the same on every screen; that is why this
    // position does not go through the helper.
    _toolPanelFrame =
        createSprite(this, kToolPanelFrame,
                     Vec2(kToolPanelFrameAt.x * d.sx, kToolPanelFrameAt.y * d.sy + kToolPanelFrameShift), 0);
    _toolDownArrow = createSprite(this, kDownArrow, at(kToolDownAt), 0);
    _toolUpArrow = createSprite(this, kUpArrow, at(kToolUpAt), 0);
    if (_toolDownArrow) _toolDownArrow->setOpacity(kLit);
    if (_toolUpArrow) _toolUpArrow->setOpacity(kDimmed);
    _thumbPanelFrame = createSprite(
        this, kThumbPanelFrame,
        Vec2(kThumbPanelFrameAt.x * d.sx, kThumbPanelFrameAt.y * d.sy + kThumbPanelFrameShift), 0);
}

void DressUpView::buildToolButtons() {
    const DesignScale d = designScale();
    // Tools are numbered from 1 but the table starts at 0, so tool 1 is described by kTools[0].
    for (int t = 1; t <= kToolCount; ++t) {
        const ToolRow& row = kTools[t - 1];
        _toolButtons[t] = createSprite(this, row.buildPicture, kToolX * d.sx, row.y * d.sy, 0);
    }
    // Buttons of later pages are made now and kept at scale zero until their page is wanted.
    for (int t = 1; t <= kToolCount; ++t)
        if (kTools[t - 1].page > 1 && _toolButtons[t]) _toolButtons[t]->setScale(0);
    // This list counts from the first jewel tool, which has index 0, while _toolButtonSparkles
    // further down is indexed by the tool number itself.
    for (int t = kFirstJewelTool; t <= kLastTool; ++t)
        _toolSparkleFiles[t - kFirstJewelTool] = kTools[t - 1].buttonSparkle;
    for (int t = kFirstJewelTool; t <= kLastTool; ++t) {
        Sprite* button = _toolButtons[t].get();
        if (!button) continue;
        const Size size = button->getContentSize();
        // As a child of the button, the sparkle is placed in the button's own space and shrinks to
        // nothing along with it.
        Sprite* sparkle = createSprite(button, _toolSparkleFiles[t - kFirstJewelTool],
                                       Vec2(size.width / 2, size.height / 2), 100);
        _toolButtonSparkles[t] = sparkle;
        runSparkleTwinkle(sparkle);
    }
}

// Looks up a slot in the list a row uses; anything but the two special lists falls through to the
// common one. The slot is not checked and must be below kSlotCount.
Vec2 DressUpView::slotPosition(SlotList list, int slot) const {
    switch (list) {
        case SlotList::Saree:
            return _sareeThumbSlots[slot];
        case SlotList::Kandoro:
            return _kandoroThumbSlots[slot];
        case SlotList::Thumb:
            break;
    }
    return _thumbSlots[slot];
}

// Fills the slot tables first, since the thumbnails are placed from them. Column 0 of each row
// holds the "none" picture and the items start at column 1. Rows follow the tools, with tool 1 in
// row 0.
void DressUpView::buildThumbnails() {
    const DesignScale d = designScale();
    for (int s = 0; s < kSlotCount; ++s) {
        _thumbSlots[s] = Vec2(kThumbX * d.sx, kThumbSlotY[s] * d.sy);
        _sareeThumbSlots[s] = Vec2(kThumbX * d.sx, kSareeSlotY[s] * d.sy);
        // Only the first slot goes without the extra shift.
        _kandoroThumbSlots[s] =
            Vec2(kThumbX * d.sx, s == 0 ? kKandoroSlotY[s] * d.sy : kKandoroSlotY[s] * d.sy + kKandoroShift);
    }
    auto wobbleRow = [this](int row) { wobble(_thumbs[row][0].get()); };

    for (int r = 0; r < kRowCount; ++r) {
        const Vec2 at = kThumbRows[r].slots == SlotList::Kandoro ? _kandoroThumbSlots[0] : _thumbSlots[0];
        _thumbs[r][0] = createSprite(this, kThumbRows[r].none, at, 0);
    }
    const int sareeRow = kSareeTool - 1;
    // The loop above put this picture in the common first slot, and here it gets its own height.
    if (Sprite* none = _thumbs[sareeRow][0].get())
        none->setPosition(kThumbX * d.sx, kThumbSlotY[0] * d.sy + kSareeNoneShift);
    // The "none" pictures of these two rows wobble to begin with, and restoreSlot moves the wobble
    // to an item if one is worn.
    wobbleRow(sareeRow);
    wobbleRow(kHairTool - 1);

    for (int n = 1; n < kSlotCount; ++n) {
        for (int r = 0; r < kRowCount; ++r) {
            const ThumbRow& row = kThumbRows[r];
            // Rows differ in length. Columns past a row's last item stay null, so later code has
            // to test for that.
            if (n > row.last) continue;
            Vec2 at = slotPosition(row.slots, n);
            // The position is a copy, so the shift does not alter the slot table.
            if (row.slots == SlotList::Saree) at.y += kSareeItemShift;
            // The offset lets the picture numbers of a row start elsewhere: with an offset of 10,
            // column 3 would load picture 13.
            _thumbs[r][n] = createSprite(this, getFormatedString(row.pattern, n + row.numberOffset), at, 0);
        }
    }
    for (int n = 1; n < kSlotCount; ++n) {
        for (int r = 0; r < kRowCount; ++r) {
            const ThumbRow& row = kThumbRows[r];
            Sprite* thumbnail = _thumbs[r][n].get();
            if (!row.sparkle || !thumbnail) continue;
            const Size size = thumbnail->getContentSize();
            // Sparkles have a number offset of their own, separate from that of the thumbnails.
            Sprite* sparkle = createSprite(thumbnail, getFormatedString(row.sparkle, n + row.sparkleOffset),
                                           Vec2(size.width / 2, size.height / 2), 0);
            _thumbSparkles[r][n] = sparkle;
            runSparkleTwinkle(sparkle);
        }
    }
}

// Carries one entry of the look record over to the thumbnails. Items count from 0 and column 0 is
// "none", so item 2 is found in column 3. A slot without a tool, a negative item or one past the
// last column changes nothing.
void DressUpView::restoreSlot(int slot, int item) {
    int tool = 0;
    for (int t = 1; t <= kToolCount; ++t)
        if (kTools[t - 1].slot == slot) tool = t;
    if (tool == 0 || item < 0 || item + 1 >= kSlotCount) return;
    const int row = tool - 1;
    // For hair and saree the worn item stays visible and wobbles, and nothing is noted in
    // _wornByTool.
    if (tool == kHairTool || tool == kSareeTool) {
        stopThumbs(tool, 0, kTools[row].restoreLast);
        wobble(_thumbs[row][item + 1].get());
        return;
    }
    // For the other tools the worn item's thumbnail is hidden and the item is recorded as worn.
    // The record is made even when that thumbnail does not exist.
    stopThumbs(tool, 1, kTools[row].restoreLast);
    if (Sprite* thumbnail = _thumbs[row][item + 1].get()) thumbnail->setVisible(false);
    _wornByTool[tool] = item;
}

void DressUpView::buildSlider() {
    const DesignScale d = designScale();
    _hueSlider = Slider::create(kSliderTrack, kSliderTrack, kSliderThumb);
    Slider* slider = _hueSlider.get();
    if (!slider) return;
    slider->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The range is set before the start value, so that value is judged against the right limits.
    slider->setMinimumValue(kSliderMin);
    slider->setMaximumValue(kSliderMax);
    slider->setValue(kSliderStart);
    slider->setMaximumAllowedValue(kSliderMaxAllowed);
    slider->setMinimumAllowedValue(kSliderMinAllowed);
    slider->setPosition(kSliderAt.x * d.sx, kSliderAt.y * d.sy);
    // The quarter turn makes the track vertical. The scale works on the slider's own axes, so sx
    // now acts along its height on screen.
    slider->setRotation(90);
    slider->setScale(d.sx, d.sy);
    // The callback is attached after the start value is set, so that first setting does not reach
    // valueChanged.
    slider->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Slider::EventType event) { valueChanged(sender, event); },
        Slider::EventType::VALUE_CHANGED);
    addChild(slider, kSliderZ);
}

// --- small members ------------------------------------------------------------------

void DressUpView::Start_Vocal() {
    AudioEngine::getInstance().playEffect(kStartVoice, false, 1.0f, 0.0f, 1.0f);
}

void DressUpView::Entry_Sound() {
    AudioEngine::getInstance().playEffect(kEntrySound, false, 1.0f, 0.0f, 1.0f);
}

void DressUpView::Tap_Sound() {
    AudioEngine::getInstance().playEffect(kTapButton, false, 1.0f, 0.0f, 1.0f);
}

void DressUpView::EnableTouch() {
    dispatcher()->setEnabled(true);
}

void DressUpView::DisableTouch() {
    dispatcher()->setEnabled(false);
}

void DressUpView::Touch_Method(float seconds) {
    lockTouch(seconds);
}

void DressUpView::EnableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(true);
}

void DressUpView::DisableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(false);
}

void DressUpView::HideUIBtn() {
    if (_menuButton) _menuButton->setVisible(false);
    if (_nextButton) _nextButton->setVisible(false);
}

void DressUpView::ShowUIBtn() {
    if (_menuButton) _menuButton->setVisible(true);
    if (_nextButton) _nextButton->setVisible(true);
}

// Hides the buttons of all pages the way buildToolButtons hides the later ones. Their sparkles are
// children and vanish with them.
void DressUpView::mainPanlescaleZero() {
    for (int t = 1; t <= kToolCount; ++t)
        if (_toolButtons[t]) _toolButtons[t]->setScale(0);
}

// Moves the eyeball by a fraction of the distance between the last touch and the eye's centre.
// With a fraction of 0.05, a touch 100 units to the right would move it 5. It is always measured
// from the resting place, so repeated calls do not add up.
void DressUpView::DoEyeRotation() {
    Sprite* eye = _character.eyeBall();
    if (!eye) return;
    const DesignScale d = designScale();
    const float follow = (isIphone5 || isIphone6) ? kEyeFollow : kEyeFollowShort;
    const Vec2 offset = _lastTouch - Vec2(kEyeCentre.x * d.sx, kEyeCentre.y * d.sy);
    eye->setPosition(_eyeBallRest + offset * follow);
}

void DressUpView::StopEyeRotation() {
    if (Sprite* eye = _character.eyeBall()) eye->setPosition(_eyeBallRest);
}

// Searches the layer's direct children each time, and gives null when none has the tag or the one
// found is not a sprite.
Sprite* DressUpView::dragPicture() const {
    return dynamic_cast<Sprite*>(getChildByTag(kDragTag));
}

// Refuses numbers outside 1 to kToolCount, because the table index is the tool number less one.
SpriteWithHue* DressUpView::wornPicture(int tool) const {
    if (tool < 1 || tool > kToolCount) return nullptr;
    return _character.hueLayer(kTools[tool - 1].worn);
}

// Relies on the twinkles made during the character's build, so init calls it only after that.
void DressUpView::bg_Paritlc() {
    backgroundTwinkleStep(this, _twinkleNodes);
}
