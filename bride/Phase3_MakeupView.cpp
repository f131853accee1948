/*
 * Builds the make-up scene once, in init: the bride's face from the saved SelectedItem record, the
 * paged tool panel, the hidden item shelves, the blinking hints and the input listeners. Face
 * overlays, tools and shelf items come from tables, and the sprites are stored by table index so
 * that later lookups can address them by number. A sprite that could not be created stays in those
 * lists as null, so code that reads them must check first. Positions are in design units and pass
 * through designPoint, while the DesignScale factors size the slides and widths.
 */
#include "bride/Phase3_MakeupView.h"

#include <string>
#include <string_view>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "bride/BrideRecords.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace makeup;

namespace {

// A design point under the design factors.
}  // namespace

Scene* Phase3_MakeupView::createScene() {
    return sceneWithLayer<Phase3_MakeupView>();
}

Phase3_MakeupView* Phase3_MakeupView::create() {
    return createAutoreleased<Phase3_MakeupView>();
}

Phase3_MakeupView::~Phase3_MakeupView() = default;

bool Phase3_MakeupView::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();
    // Added to the button positions here and subtracted from the panel positions in CreatePannel,
    // so a positive value moves the two groups apart vertically. It goes in before designPoint
    // because it is in design units.
    const float i5 = static_cast<float>(I5_Height);

    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), 100);
    _hint = HintAnimation::create();
    if (_hint) addChild(_hint.get(), 100);

    _next = createSprite(this, kNextButton, designPoint(kNextButtonPos + Vec2(0, i5)), 100);
    _menu = createSprite(this, kMenuButton, designPoint(kMenuButtonPos + Vec2(0, i5)), 100);

    // The background keeps its own size; on tall screens it makes up for the squash.
    _background = createSprite(this, kBackground, designPoint(Vec2(384, 512)), 0);
    if (_background) _background->setScale(1, 1);
    if (isIphone5) {
        setScaleY(kLayerSquash);
        if (_background) _background->setScaleY(d.sy * kBackgroundStretch);
    }

    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

    // The face layer and the shelf layers share z 4, so their drawing order rests on the order
    // they are added: the face has to be built first for a shelf to slide in over it.
    buildFace();
    CreatePannel();
    CreateSidePannel();

    for (int i = 0; i < kHintCount; ++i) {
        Sprite* hint =
            createSprite(this, getFormatedString("hint%d.png", i + 1), designPoint(kHintPos[i]), 100);
        // Stored even when null, which is why hideHint tests each entry.
        _hints[i] = hint;
        if (!hint) continue;
        hint->runAction(RepeatForever::create(Blink::create(0.6f, 1)));
    }
    // Has to follow the loop, since it acts on the stored sprites. Blink toggles visibility, not
    // opacity, so the endless blinking cannot bring back a hint held at opacity 0.
    hideHint();

    AudioEngine::getInstance().playEffect(kWelcomeVoice, false, 1.0f, 0.0f, 1.0f);
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");
    _touchListener = Director::getInstance()->getEventDispatcher()->addTouchHandlersOf(this, false);
    return true;
}

// The face as the record has it, overlay by overlay.
void Phase3_MakeupView::buildFace() {
    const DesignScale d = designScale();
    _faceLayer = Layer::create();
    addChild(_faceLayer.get(), 4);
    for (int k = 0; k < kFaceCount; ++k) {
        const Face f = static_cast<Face>(k);
        const FaceOverlay& o = kFace[k];
        // A negative entry means the overlay has no place in the record and takes value 0. Lens
        // overlays then replace the value with lensPicture, and lashes also pass entry 5 to
        // lookFor.
        int value = o.entry >= 0 ? SelectedItem[o.entry] : 0;
        if (o.rule == Rule::Lens) value = bride::lensPicture();
        const Look look = lookFor(f, value, o.rule == Rule::Lashes ? SelectedItem[5] : 0);
        Sprite* sprite = createSprite(_faceLayer.get(), look.picture, designPoint(o.position), o.z);
        _face[k] = sprite;
        if (!sprite) continue;
        sprite->setVisible(look.shown);
        // Replaces only the horizontal scale: a factor of 0.5 with sx at 2 gives 1.0. A factor of
        // 1 leaves the scale from createSprite alone.
        if (o.widthFactor != 1) sprite->setScaleX(o.widthFactor * d.sx);
        // Remembers where the eyeball sits before anything moves it. This works only while Eyeball
        // comes before Towel in the Face order, because the slot is filled by an earlier pass of
        // the loop.
        if (f == Face::Towel && _face[static_cast<int>(Face::Eyeball)])
            _eyeRest = _face[static_cast<int>(Face::Eyeball)]->getPosition();
    }
}

void Phase3_MakeupView::CreatePannel() {
    const float i5 = static_cast<float>(I5_Height);
    const DesignScale d = designScale();
    _panelBase = createSprite(this, kPanelBase, designPoint(kPanelBasePos - Vec2(0, i5)), 5);
    _nextPage = createSprite(this, kNextPage, designPoint(kNextPagePos - Vec2(0, i5)), 7);
    _prevPage = createSprite(this, kPrevPage, designPoint(kPrevPagePos - Vec2(0, i5)), 7);
    // Dimmed because the panel opens on page 1, which has no page before it.
    if (_prevPage) _prevPage->setOpacity(150);

    for (int p = 1; p <= kPageCount; ++p) {
        Layer* page = Layer::create();
        _pages[p - 1] = page;
        addChild(page, 6);
        page->setPosition(p == 1 ? 0 : kPageWidth * d.sx, 0);
        if (isIphone5) page->setPositionY(page->getPositionY() - kPageDrop * d.sy);
        page->setVisible(p == 1);  // the others wait out of view

        int count = 0;
        const PageTool* tools = pageTools(p, count);
        for (int k = 0; k < count; ++k) {
            const PageTool& t = tools[k];
            Sprite* sprite = createSprite(page, t.picture, designPoint(t.position), 7);
            // Pushed before the null check so that index k here matches row k of the page's table.
            // Targets are numbered separately, counting only the rows marked as target.
            _tools[p - 1].push_back(sprite);
            if (t.target) _targets[p - 1].push_back(sprite);
            if (!sprite) continue;
            sprite->setAnchorPoint(t.anchor);
            if (t.shadow) {
                // The shadow is a child, so its offset is measured from the tool's lower left
                // corner: an 80 by 40 icon gets its shadow at (40, 5). At z -1 it draws behind the
                // tool.
                const Size s = sprite->getContentSize();
                // Colour icons cast theirs low in the middle, lipsticks down and to the left.
                const Vec2 offset = std::string_view(t.shadow) == kIconShadow
                                        ? Vec2(s.width / 2, s.height / 8)
                                        : Vec2(-10, -10);
                createSprite(sprite, t.shadow, offset, -1);
            }
        }
    }
}

void Phase3_MakeupView::CreateSidePannel() {
    // The lens entry is left as it stands: a lens chosen on an earlier visit
    // stays on until it is tapped off.
    _page = 1;
    _shelfCount = kShelfCount;
    for (int s = 0; s < _shelfCount; ++s) {
        ShelfView& v = _shelves[s];
        // Index of the first item not on the opening page, as buildShelf shrinks items from
        // pageSize onwards. These fields must be set before that call, which reads count and
        // pageSize.
        v.next = kShelfPageSize;
        v.pageSize = kShelfPageSize;
        v.count = kShelves[s].count;
        v.spacing = static_cast<int>(kSlotSpacing);
        buildShelf(s);
    }
}

void Phase3_MakeupView::buildShelf(int s) {
    const DesignScale d = designScale();
    ShelfView& v = _shelves[s];
    Layer* layer = Layer::create();
    v.layer = layer;
    addChild(layer, 4);
    // Everything on the shelf is a child of this layer, so moving the layer alone slides the whole
    // shelf.
    layer->setPosition(-kShelfSlide * d.sx, 0);
    layer->setVisible(false);  // until it slides in

    createSprite(layer, kShelfBack, designPoint(kShelfBackPos), 1);
    createSprite(layer, kShelfFront, designPoint(kShelfBackPos), 2);
    for (float y : kBoardY) createSprite(layer, kShelfBoard, designPoint(Vec2(kBoardX, y)), 1);
    v.down = createSprite(layer, kArrowDown, designPoint(kArrowDownPos), 2);
    v.up = createSprite(layer, kArrowUp, designPoint(kArrowUpPos), 2);
    if (v.up) v.up->setOpacity(150);

    for (int i = 0; i < v.count; ++i) {
        Sprite* item =
            createSprite(layer, getFormatedString(kShelves[s].item, i + 1), designPoint(slotFor(i)), 1);
        // Items and marks each get one entry per pass, null or not, so the same index always
        // refers to the same item in both lists.
        v.items.push_back(item);
        Sprite* mark = nullptr;
        if (item) {
            // Scale 0 also hides the back and mark attached to the item. With a page size of 4,
            // items 0 to 3 show and item 4 onwards waits.
            if (i >= v.pageSize) item->setScale(0);
            const Size size = item->getContentSize();
            const Vec2 centre(size.width / 2, size.height / 2);
            createSprite(item, kShelves[s].back, centre, -1);
            mark = createSprite(item, kSelectedMark, centre, 1);
            if (mark) mark->setVisible(false);
        }
        v.marks.push_back(mark);
    }
}

// Pages count from 1 and k from 0. Only k is range checked, so page must lie between 1 and
// kPageCount. Null means either k is out of range or the sprite was not created.
Sprite* Phase3_MakeupView::pageTarget(int page, int k) const {
    const auto& targets = _targets[page - 1];
    return k >= 0 && k < static_cast<int>(targets.size()) ? targets[k].get() : nullptr;
}

Sprite* Phase3_MakeupView::pageTool(int page, int k) const {
    const auto& tools = _tools[page - 1];
    return k >= 0 && k < static_cast<int>(tools.size()) ? tools[k].get() : nullptr;
}

// Acts on the Director's dispatcher, the one the key listener is also registered with, rather than
// on this view's touch listener alone. Each Touch_Disable therefore needs a matching call here.
void Phase3_MakeupView::Touch_Enable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void Phase3_MakeupView::Touch_Disable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

void Phase3_MakeupView::EnabledKeyBack() {
    // Keeps a repeated call from registering a second listener, which would handle each key
    // release twice.
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(),
                                                                                          this);
}

void Phase3_MakeupView::Start_Vocal() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void Phase3_MakeupView::Entry_Sound() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void Phase3_MakeupView::Tap_Sound() {
    AudioEngine::getInstance().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Phase3_MakeupView::hideHint() {
    for (auto& hint : _hints)
        if (hint) hint->setOpacity(0);
}
