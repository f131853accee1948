/*
 * Assembles the makeup scene and brings back the looks chosen earlier. init stacks the face, then
 * the panel of category thumbnails, then one side list per category, and starts the timers. The
 * build steps depend on their order: buildPanel hangs sparkles on the worn sprites that buildFace
 * made, and it resets the worn-entry marks that buildSide may then set. Choices come from the
 * global arrays Menage_ALl_Item and Color_Piker, which count from 0, while categories count from
 * 1, so category c is read at c - 1. Pictures that fail to load stay null and are stepped over.
 */
#include "salon/Makeup_View.h"

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "common/SpriteWithHue.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "salon/SalonShared.h"

using namespace vx;
using namespace salon_makeup;

namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

Vec2 scaled(const Vec2& design, const DesignScale& d) {
    return Vec2(design.x * d.sx, design.y * d.sy);
}

// A sparkle at the centre of its parent, twinkling on its own rhythm.
Sprite* addSparkle(Sprite* parent, const std::string& file) {
    if (!parent) return nullptr;
    // The child's position is in the parent's own space, so half the content size is its centre
    // whatever the parent's scale.
    const Size& size = parent->getContentSize();
    Sprite* sparkle = createSprite(parent, file, Vec2(size.width / 2, size.height / 2), kSparkleZ);
    if (!sparkle) return nullptr;
    const DesignScale d = designScale();
    sparkle->setScale(d.sx, d.sy);
    salon::runSparkleTwinkle(sparkle);
    return sparkle;
}

}  // namespace

Scene* Makeup_View::createScene() {
    return sceneWithLayer<Makeup_View>();
}

Makeup_View* Makeup_View::create() {
    return createAutoreleased<Makeup_View>();
}

Makeup_View::~Makeup_View() = default;

// Entry 0 is the "none" picture and entry j shows item j - 1. Null comes back both for an index
// outside the list and for a picture that failed to load; c itself is not checked.
Sprite* Makeup_View::entry(int c, int j) const {
    const Side& side = _sides[c];
    if (j < 0 || j >= static_cast<int>(side.entries.size())) return nullptr;
    return side.entries[j].get();
}

bool Makeup_View::init() {
    // 1.
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();

    // 2.
    GoogleAnalytics::sendScreen("velmora : Makeup_View");
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    // 3.
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    // Off until the timer below fires, so a key released before kKeyBackDelay is not handled.
    _keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, kKeyBackDelay, "EnableKeyBack");
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);

    // 4.
    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), kOverlayZ);
    _hint = HintAnimation::create();
    if (_hint) addChild(_hint.get(), kOverlayZ);

    // 5.
    _background = createSprite(this, kBackground, Vec2(win.width / 2, win.height / 2), 0);

    // 6.
    buildSlider();

    // 7.
    for (auto& twinkle : _twinkles) {
        // Created hidden at the origin with the pulse already running; bg_Paritlc later hands them
        // to the shared twinkle step. One pulse takes twice kTwinkleHalf, growing to full size and
        // shrinking to nothing.
        twinkle = createSprite(this, kTwinkle, Vec2(0, 0), 0);
        if (!twinkle) continue;
        twinkle->setVisible(false);
        twinkle->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(kTwinkleHalf, 1.0f), ScaleTo::create(kTwinkleHalf, 0.0f))));
    }

    // 8.
    buildFace();

    // 9 to 15.
    buildPanel();

    // 16.
    scheduleOnce([this](float) { Start_Vocal(); }, kVocalDelay, "Start_Vocal");

    // 17.
    for (int c = 1; c <= kCategories; ++c) {
        // Categories 1, 2 and 4 have one name fewer: their numbers run from 0 to kNameCount - 2,
        // the others' to kNameCount - 1.
        const int count = (c == 1 || c == 2 || c == 4) ? kNameCount - 1 : kNameCount;
        _names[c].clear();
        for (int n = 0; n < count; ++n) _names[c].push_back(getFormatedString(category(c).worn, n));
    }

    // 18.
    schedule([this](float) { PhaseDone(); }, kPhaseDoneEvery, "PhaseDone");

    // 19 to 21.
    _menu = createSprite(this, kMenu, Vec2(kMenuX * d.sx, win.height - kMenuBelowTop + I5_Height), kButtonZ);
    _next = createSprite(this, kNext,
                         Vec2(win.width - kNextFromRight + I5_Height, win.height - kNextBelowTop + I5_Height),
                         kButtonZ);
    // Mirrors the picture left to right.
    if (_next) _next->setFlippedX(true);
    _eye = createSprite(this, kEyeOpen, Vec2(kEyePosition.x * d.sx, kEyePosition.y - I5_Height), kButtonZ);

    // 22.
    CreateSidePannel();

    // 23.
    if (isIphone5) {
        // The background is a child of this layer, so its stretch and the layer's squash multiply;
        // a change to kLayerSquash also changes how tall the background appears.
        if (_background) _background->setScaleY(kBackgroundStretch);
        setScaleY(kLayerSquash);
    }

    // 24.
    bg_Paritlc();
    return true;
}

// Builds the hue slider and leaves it at scale 0, so it takes up no space on screen until
// something scales it up.
void Makeup_View::buildSlider() {
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    _slider = Slider::create(kSliderTrack, kSliderTrack, kSliderThumb);
    if (!_slider) return;
    // Top centre becomes the pivot: the position below places that point, and the rotation turns
    // the slider around it.
    _slider->setAnchorPoint(Vec2(0.5f, 1.0f));
    _slider->setMinimumValue(kHueMin);
    _slider->setMaximumValue(kHueMax);
    _slider->setValue(kHueStart);
    // Last: setting the range resets the allowed range.
    _slider->setMaximumAllowedValue(kHueAllowedMax);
    _slider->setMinimumAllowedValue(kHueAllowedMin);
    _slider->setPosition(kSliderX, win.height / 2 + kSliderRise);
    _slider->setRotation(kSliderRotation);
    _slider->setScale(d.sx, d.sy);
    // Hooked up after setValue, so the starting value does not reach valueChanged.
    _slider->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Slider::EventType event) { valueChanged(sender, event); },
        Slider::EventType::VALUE_CHANGED);
    addChild(_slider.get(), kSliderZ);
    // Replaces the scale set a few lines above; whoever shows the slider has to set both factors
    // again.
    _slider->setScale(0);
}

// Adds the face pictures in the order of kFaceTable. Rows with category 0 are fixed parts of the
// face; the others become the worn sprite of their category.
void Makeup_View::buildFace() {
    const DesignScale d = designScale();
    for (int i = 0; i < kFacePictures; ++i) {
        const FacePicture& face = kFaceTable[i];
        // The row's index decides which member is filled: 0 the white body, 2 the body, any other
        // the eyebrows. Moving such a row in the table would therefore put its picture into the
        // wrong member.
        if (face.category == 0) {
            // The white body, the body and the eyebrows, in that order.
            Sprite* sprite = createSprite(this, face.picture, scaled(face.position, d));
            (i == 0 ? _whiteBody : i == 2 ? _body : _eyeBrows) = sprite;
            continue;
        }
        const int c = face.category;
        const Category& kind = category(c);
        const Vec2 at = scaled(kind.position, d);
        Sprite* sprite = nullptr;
        // Categories with a hue need a SpriteWithHue so that restore can tint them. Its create
        // takes only the picture, so position, scale and parent are set by hand.
        if (kind.hue) {
            sprite = SpriteWithHue::create(kind.start);
            if (sprite) {
                sprite->setPosition(at);
                sprite->setScale(d.sx, d.sy);
                addChild(sprite);
            }
        } else {
            sprite = createSprite(this, kind.start, at);
        }
        _worn[c] = sprite;
        // Must come before restore, which uses the worn sprite without checking it.
        if (!sprite) continue;
        sprite->setVisible(kind.shownAtStart);
        // Keeps the scaled resting place of category 1.
        if (c == 1) _eyeRest = at;
        restore(c);
    }
}

// Puts a saved choice back on the face; kNone keeps the starting look. For c = 3 and a saved 4, it
// reads Menage_ALl_Item[2], loads worn picture 4, shows the sprite and sets ToolDone[2].
void Makeup_View::restore(int c) {
    const int v = Menage_ALl_Item[c - 1];
    if (v == kNone) return;
    Sprite* sprite = _worn[c].get();
    sprite->setTexture(getFormatedString(category(c).worn, v));
    sprite->setVisible(true);
    // The cast gives null for a plain sprite, so the saved colour is applied only where a hue
    // exists.
    if (auto* hued = dynamic_cast<SpriteWithHue*>(sprite)) hued->setHue(Color_Piker[c - 1]);
    // Categories 1 and 5 are restored without being marked as done.
    if (c != 1 && c != 5) ToolDone[c - 1] = 1;
}

void Makeup_View::buildPanel() {
    const DesignScale d = designScale();

    // 9.
    if (isIphone5) {
        _strip = createSprite(this, kStrip, scaled(kStripPosition, d));
        if (_strip) _strip->setFlippedY(true);
    }

    // 10.
    _panel = createSprite(this, kPanel, Vec2(kPanelPosition.x * d.sx, kPanelPosition.y * d.sy - I5_Height));
    // The dots are children of the panel, so their x is counted from its middle in its own space.
    // Without a panel there are no dots.
    const float middle = _panel ? _panel->getContentSize().width / 2 : 0;
    for (int page = 0; page < kPages; ++page) {
        _dots[page] = _panel ? createSprite(_panel.get(), page == 0 ? kDotShown : kDot,
                                            Vec2(middle + kDotX[page], kDotY), 1)
                             : nullptr;
    }

    // 11.
    _nextArrow = createSprite(this, kNextArrow,
                              Vec2(kNextArrowPosition.x * d.sx, kNextArrowPosition.y * d.sy - I5_Height));
    _prevArrow = createSprite(this, kPrevArrow,
                              Vec2(kPrevArrowPosition.x * d.sx, kPrevArrowPosition.y * d.sy - I5_Height));
    // The first page is showing, so there is nothing to go back to.
    if (_prevArrow) _prevArrow->setOpacity(kDimmed);

    // 12 and 13.
    for (int c = 1; c <= kCategories; ++c) {
        const Vec2& t = category(c).thumbnail;
        // Stored before the thumbnail is created, so the position is known even if the picture
        // fails.
        _thumbPositions[c] = Vec2(t.x * d.sx, t.y * d.sy - I5_Height);
        Sprite* thumb = createSprite(this, getFormatedString(kThumbnail, c - 1), _thumbPositions[c]);
        _thumbs[c] = thumb;
        // Has to stand before the null check and before CreateSidePannel: buildSide overwrites it
        // only for a jewel that is worn.
        _sides[c].wornEntry = kNoWornEntry;
        if (!thumb) continue;
        // Off the page it draws nothing (the scale already keeps it from touches).
        thumb->setScale(0);
        thumb->setVisible(false);
        // As a child of the thumbnail, the sparkle is hidden and scaled along with it.
        if (isJewel(c)) _thumbSparkles[c] = addSparkle(thumb, getFormatedString(kThumbnailSparkle, c - 1));
    }

    // 14.
    for (int c = 1; c <= kPageSizes[0]; ++c)
        if (_thumbs[c]) {
            _thumbs[c]->setScale(1);
            _thumbs[c]->setVisible(true);
        }
    for (int page = 0; page < kPages; ++page) _pageSizes[page] = kPageSizes[page];
    _categoryPage = 0;
    // The last category on the page: if the first page held 5, categories 1 to 5 would be showing
    // and this would be 5.
    _shownEnd = kPageSizes[0];

    // 15.
    for (int c = kFirstJewel; c <= kCategories; ++c)
        _wornSparkles[c] = addSparkle(_worn[c].get(), category(c).wornSparkle);
}

// Builds all the lists in place, then moves all but the first aside. List 1 stays on screen, which
// is why _current is 1.
void Makeup_View::CreateSidePannel() {
    for (int c = 1; c <= kCategories; ++c) buildSide(c);
    const float travel = kSideTravel * designScale().sx;
    // Out of the screen, and drawing nothing there.
    for (int c = 2; c <= kCategories; ++c) {
        Layer* layer = _sides[c].layer.get();
        if (!layer) continue;
        // Added to the current x, so bringing a list in means taking off the same scaled travel.
        layer->setPositionX(layer->getPositionX() + travel);
        layer->setVisible(false);
    }
    _current = 1;
}

void Makeup_View::buildSide(int c) {
    const DesignScale d = designScale();
    const Category& kind = category(c);
    Side& side = _sides[c];
    // 1.
    side.pageSize = kSidePage;
    side.pageEnd = kSidePage;
    side.spacing = kSideSpacing;
    side.count = kind.entries;

    // 2.
    side.layer = Layer::create();
    // Leaves the entries empty, so entry() answers null for this category.
    if (!side.layer) return;
    addChild(side.layer.get(), kSliderZ);
    Layer* layer = side.layer.get();
    createSprite(layer, kSidePanel, scaled(kSidePanelPosition, d), 1);
    side.next = createSprite(layer, kSideNext, scaled(kSideNextPosition, d), 2);
    side.prev = createSprite(layer, kSidePrev, scaled(kSidePrevPosition, d), 2);
    if (side.prev) side.prev->setOpacity(kDimmed);

    // 3 and 4.
    side.entries.clear();
    for (int j = 0; j < side.count; ++j) {
        // The first entry takes the choice off; the numbered pictures start at 0 with entry 1.
        const std::string file = j == 0 ? std::string(kind.none) : getFormatedString(kind.side, j - 1);
        // Each page reuses the same rows from the top: entry kSidePage lands on the row of entry
        // 0, and entry kSidePage + 1 one spacing lower.
        const float y = kind.firstEntryY * d.sy - d.sy * static_cast<float>((j % kSidePage) * side.spacing);
        Sprite* item = createSprite(layer, file, Vec2(kEntryX * d.sx, y), 1);
        // A failed picture is stored as null as well, to keep the list index equal to j.
        side.entries.push_back(item);
        if (!item) continue;
        // Entries past the first page wait on their rows at scale 0.
        if (j >= kSidePage) item->setScale(0);
        if (isJewel(c) && j >= 1) addSparkle(item, getFormatedString(kind.sideSpark, j - 1));
    }

    // 5. A value the list cannot show marks nothing.
    const int v = Menage_ALl_Item[c - 1];
    if (v != kNone) {
        // One further than the saved value because of the "none" entry: value 0 is entry 1. The
        // check for v < 0 below is needed since -1 would otherwise find entry 0.
        Sprite* chosen = entry(c, v + 1);
        if (!chosen || v < 0) return;
        wiggle(chosen);
        // A worn jewel is taken out of its list, and its index is remembered in wornEntry.
        if (isJewel(c)) {
            chosen->setVisible(false);
            side.wornEntry = v + 1;
        }
    } else if (noneIsDefaultLook(c)) {
        // With nothing chosen, the "none" entry is marked only where it stands for the default
        // look.
        if (Sprite* none = entry(c, 0)) wiggle(none);
    }
}

// Marks an entry by rocking it without end. RotateTo works with absolute angles, so the swing
// stays between plus and minus kWiggleAngle; the reset to 0 makes it start upright.
void Makeup_View::wiggle(Node* node) {
    if (!node) return;
    node->setRotation(0);
    node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(kWiggleHalf, kWiggleAngle),
                                                           RotateTo::create(kWiggleHalf, -kWiggleAngle))));
}

void Makeup_View::bg_Paritlc() {
    salon::Twinkles twinkles{};
    // Hands over plain pointers while the members keep ownership; a twinkle that failed to load is
    // passed as null.
    for (int i = 0; i < kTwinkles; ++i) twinkles[i] = _twinkles[i].get();
    salon::backgroundTwinkleStep(this, twinkles);
}

void Makeup_View::EnableKeyBack() {
    _keyListener->setEnabled(true);
}

// Does not cancel the switch-on scheduled in init: called before kKeyBackDelay has passed, it
// would be undone when that timer fires.
void Makeup_View::DisableKeyBack() {
    _keyListener->setEnabled(false);
}

void Makeup_View::EnableTouch() {
    _touchListener->setEnabled(true);
}

void Makeup_View::DisableTouch() {
    _touchListener->setEnabled(false);
}
