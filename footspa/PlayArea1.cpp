/*
 * Builds the layer on which one toe's nail is painted, and keeps its drawing down to the parts
 * that can change the window. init makes the nodes in a fixed order: buildToe makes the spare
 * background that buildNail turns into a mask with a nail-shaped hole, and the panels and arrows
 * come around them. Old and new painting lie under that mask, so strokes may run past the nail and
 * still look cut to it. After that, fitToNail runs on a schedule and trims canvases, saved
 * picture, mask and background to what shows. A picture that cannot be made leaves its member
 * null, so members are tested before use.
 */
#include "footspa/PlayArea1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/FxMask.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

using namespace vx;
using namespace toe;

namespace {

// A picture at a design point, scaled (sx, sy), added at z.
Sprite* put(Node* parent, const std::string& picture, const Vec2& design, int z) {
    // On failure nothing is added and null comes back, which callers store as it is. The scale set
    // here stretches each axis by its own factor; callers that want another shape set the scale
    // again afterwards.
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    const DesignScale d = designScale();
    sprite->setPosition(designPoint(design));
    sprite->setScale(d.sx, d.sy);
    parent->addChild(sprite, z);
    return sprite;
}

// A picture inside a panel, at raw panel units.
Sprite* putIn(Node* panel, const std::string& picture, const Vec2& where, float scale, int z) {
    Sprite* sprite = Sprite::create(picture);
    if (!sprite || !panel) return nullptr;
    sprite->setPosition(where);
    sprite->setScale(scale);
    panel->addChild(sprite, z);
    return sprite;
}

// A button alone in a menu of its own at `where` in `parent`.
MenuItemImage* buttonIn(Node* parent, const std::string& normal, const std::string& selected,
                        MenuItem::Callback action, int tag, const Vec2& where, RefPtr<Menu>* menuOut,
                        int z = 0) {
    // `where` goes to the menu and the item stays at the menu's origin, so a button is moved by
    // moving its menu. A missing panel gives null here, so its buttons stay null too, and
    // `menuOut` is written only on success.
    MenuItemImage* item = MenuItemImage::create(normal, selected, std::move(action));
    if (!item || !parent) return nullptr;
    item->setTag(tag);
    Menu* menu = Menu::createWithItem(item);
    if (!menu) return nullptr;
    menu->setPosition(where);
    parent->addChild(menu, z);
    if (menuOut) *menuOut = menu;
    return item;
}

}  // namespace

ToeItemRecord* ToeItemRecord::create(const std::string& picture, const Color3B& tint) {
    return createAutoreleased<ToeItemRecord>(picture, tint);
}

// The picture is kept as a name and not loaded here, so a wrong name does not make init fail.
bool ToeItemRecord::init(const std::string& file, const Color3B& colour) {
    picture = file;
    tint = colour;
    return true;
}

Scene* PlayArea1::scene() {
    return sceneWithLayer<PlayArea1>();
}

PlayArea1* PlayArea1::create() {
    return createAutoreleased<PlayArea1>();
}

PlayArea1::~PlayArea1() = default;

int PlayArea1::toe() const {
    // 0 stands for "no toe"; buildNail then reads neither a saved painting nor a stored print.
    return isToe(isPlayarea_finger_1) ? isPlayarea_finger_1 : 0;
}

// The order counts: WhichHand must be settled before buildNail picks the nail's shape from it,
// buildNail needs the spare background from buildToe, and fitToNail comes last because it measures
// what the others placed.
bool PlayArea1::init() {
    // 1, 2.
    if (!Layer::init()) return false;
    panelOffset = 0;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);

    // Only feet 0 and 1 have nail sprites: any other is taken from the toe.
    if (WhichHand != 0 && WhichHand != 1) {
        const int foot = footOf(toe());
        log("PlayArea1: no foot %d, toe %d is on foot %d", WhichHand, isPlayarea_finger_1, foot);
        WhichHand = foot;
    }

    // 3.
    lastStrokeTag = kNoStroke;
    stickerCount = 1;
    printCount = 1;
    nextStickerId = kFirstSticker;
    fingerPrintId = kFingerPrintBase;
    nextPrintId = kFirstPrint;
    // One slot more than the highest sticker number, so kLastSticker itself is a valid index.
    stickerLocked.assign(kLastSticker + 1, 0);
    setKeypadEnabled(true);
    stripShown[kGlitterStrip] = 1;

    // 4 to 6.
    buildToe();
    // 7 to 13.
    buildPanels();
    // 14 to 17.
    buildNail();
    // 18, 19.
    buildPagerAndBottom();

    // 20.
    create_AllScroll();
    scrollonce();
    // Called once by hand so that its work is done before the first scheduled run.
    check_finger_value();
    schedule([this](float) { check_finger_value(); }, "check_finger_value");

    // 21.
    brushParticles = ParticleSystem::create(kBrushParticles);
    // If the effect's file gives nothing, a plain system takes its place. It is stopped as soon as
    // it is added, so that entering the layer does not set it off.
    if (!brushParticles) brushParticles = ParticleSystem::create();
    if (brushParticles) {
        const DesignScale d = designScale();
        brushParticles->setPosition(designPoint(kParticlesAt));
        brushParticles->setScale(d.sx, d.sy);
        addChild(brushParticles.get(), 100);
        brushParticles->stopSystem();
    }

    // 22.
    create_SettingPanel();
    getData();

    // 23, 24: both listeners are live at once.
    scheduleOnce([this](float) { key_back_stop(); }, kKeypadDelay, "key_back_stop");
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    touchListener = dispatcher->addTouchHandlersOf(this, false);

    // 25. The layer's own switch is a flag: the first strip's arrival sets it again.
    setTouchEnabled(false);

    // The first call trims everything before the layer is first drawn. The schedule repeats it
    // because panels slide, strips scroll and the painted area grows.
    fitToNail();
    schedule([this](float) { fitToNail(); }, "fitToNail");
    return true;
}

// Turns a rect in the coordinates of the target's parent into one counted from the target's own
// lower left corner. With the target at (400, 600), size 768 x 1024 and anchor (0.5, 0.5), that
// corner is (16, 88), so a rect at (116, 188) comes out at (100, 100). Scale is not taken into
// account, so the target must be unscaled.
Rect PlayArea1::inLayerTarget(const RenderTarget* target, const Rect& r) {
    const Vec2 origin =
        target->getPosition() - Vec2(target->getContentSize().width * target->getAnchorPoint().x,
                                     target->getContentSize().height * target->getAnchorPoint().y);
    return Rect(r.origin - origin, r.size);
}

namespace {

// The common part of two rects; of no size when they do not meet.
Rect meet(const Rect& a, const Rect& b) {
    // Rects that merely touch do not meet: 0..10 and 10..20 give x0 = x1 = 10. The empty result
    // has both sizes 0, so callers need test only the width, but its origin means nothing.
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect(0, 0, 0, 0);
}

// A node's box (or a box of that size at its origin) in the window.
Rect inWindow(const Node* node, Size size = Size(-1, -1)) {
    // A negative width, the default, asks for the node's own content size.
    if (size.width < 0) size = node->getContentSize();
    // All four corners are needed: under a rotated or flipped parent any of them can be the
    // outermost, and the result is the upright box around them.
    const Vec2 corners[4] = {node->convertToWorldSpace(Vec2(0, 0)),
                             node->convertToWorldSpace(Vec2(size.width, 0)),
                             node->convertToWorldSpace(Vec2(0, size.height)),
                             node->convertToWorldSpace(Vec2(size.width, size.height))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Shown only while some of it can be seen in `window`: what lies wholly
// outside costs a draw and changes no pixel (nor can it be touched).
void showWhileIn(Node* node, const Rect& window) {
    // This also turns the node on again once it is back inside, so hiding such a node by
    // setVisible elsewhere does not last past the next run.
    if (node) node->setVisible(meet(inWindow(node), window).size.width > 0);
}

}  // namespace

// Outside the nail's box the window-size pictures under the mask are hidden
// by it, and the mask shows the background that lies under it anyway: both
// are drawn only where they can change a pixel.
void PlayArea1::fitToNail() {
    const Size win = Director::getInstance()->getWinSize();
    const Rect window(0, 0, win.width, win.height);
    showWhileIn(colourPanel.get(), window);
    showWhileIn(stickerPanel.get(), window);
    for (ItemStrip& strip : strips) {
        // The items of a hidden strip keep their last state; they are judged again once the strip
        // is shown.
        if (!strip.view || !strip.view->isVisible()) continue;
        // The view's visible size is used, not that of its scrolled content. For a strip wholly
        // outside the window this is the empty rect, which meets nothing, so all its items are
        // hidden.
        const Rect shownBy = meet(inWindow(strip.view.get(), strip.view->getViewSize()), window);
        for (auto& item : strip.items) showWhileIn(item.get(), shownBy);
    }
    if (!nail || !nailMask) return;
    const Rect hole = nail->getBoundingBox();
    // The area where the mask has to be drawn. It starts as the nail's box and grows by each child
    // under the mask that may stick out: a nail at x 300..468 and a child at 280..400 give
    // 280..468. Too small an area would leave that child's outer part uncovered.
    Rect differs = hole;
    for (Node* child : getChildren()) {
        if (child == background.get() || !child->isVisible()) continue;
        const int z = child->getLocalZOrder();
        // Leaves out the brush sprite, which is kept at z -1, and whatever lies above the prints.
        if (z < 0 || z > kPrintZ) continue;
        if (auto* canvas = dynamic_cast<RenderTarget*>(child)) {
            // Its painted part within the nail's box.
            const auto paint = painted.find(canvas == baseCanvas.get() ? 0 : canvas->getTag());
            // `painted` holds the painted rect of each canvas, under the canvas's tag, or 0 for
            // the base canvas. A canvas without an entry shows nothing, so code that draws on one
            // must record the rect there. As the shown part stays within the nail's box, canvases
            // never widen `differs`.
            const Rect shown = paint == painted.end() ? Rect(0, 0, 0, 0) : meet(paint->second, hole);
            showPartOf(canvas, inLayerTarget(canvas, shown));
            continue;
        }
        // It is cut to the nail further down, so its full box must not widen `differs`.
        if (child == savedPainting.get()) continue;
        differs = differs.unionWithRect(child->getBoundingBox());
    }
    if (Sprite* painting = savedPainting.get(); painting && painting->getTexture()) {
        // Only the nail's part of the picture, in place: the sprite keeps its
        // size and position and draws that part where it lies in the whole.
        Texture2D* texture = painting->getTexture();
        const Size whole = texture->getContentSize();
        // The picture's lower left corner in the layer. This holds because buildNail adds the
        // sprite centred and unscaled.
        const Vec2 corner = painting->getPosition() - Vec2(whole.width / 2, whole.height / 2);
        // Rounded outwards so that no partly seen row or column is lost, then kept inside the
        // picture. With the corner at 0, a nail from 300.4 to 467.2 gives 300 to 468.
        const float x0 = std::clamp(std::floor(hole.getMinX() - corner.x), 0.0f, whole.width);
        const float x1 = std::clamp(std::ceil(hole.getMaxX() - corner.x), 0.0f, whole.width);
        const float y0 = std::clamp(std::floor(hole.getMinY() - corner.y), 0.0f, whole.height);
        const float y1 = std::clamp(std::ceil(hole.getMaxY() - corner.y), 0.0f, whole.height);
        // Picture rows count from the top.
        const Rect part(x0, whole.height - y1, x1 - x0, y1 - y0);
        // An unchanged part needs no new frame, which spares making one at each run. If the nail
        // misses the picture altogether, the frame stays as it was.
        if (x1 > x0 && y1 > y0 && !(painting->getTextureRect() == part)) {
            // The offset runs from the whole picture's centre to the part's centre. For a 768 x
            // 1024 picture and a part at x 320..488, y 400..600, it is 320 - 300 = 20 across and
            // 400 - 412 = -12 up, while the part's top row is 1024 - 600 = 424.
            const Vec2 offset(x0 - (whole.width - part.size.width) / 2,
                              y0 - (whole.height - part.size.height) / 2);
            if (SpriteFrame* frame = SpriteFrame::createWithTexture(texture, part, false, offset, whole))
                painting->setSpriteFrame(frame);
        }
    }
    coverBackground();
    // `differs` is in layer coordinates: taking off the mask node's position brings it into that
    // node, and inLayerTarget then brings it into the target drawn there.
    if (RenderTarget* masked = nailMask->getMasked())
        nailMask->showOnly(
            inLayerTarget(masked, Rect(differs.origin - nailMask->getPosition(), differs.size)));
}

// The background's rows under the bottom panel are not drawn while the panel,
// opaque and as wide as the window, covers them.
void PlayArea1::coverBackground() {
    // Every run works out the cover afresh from 0, so the full picture comes back as soon as the
    // panel is hidden, faded or turned.
    Sprite* bg = background.get();
    Texture2D* texture = bg ? bg->getTexture() : nullptr;
    if (!texture) return;
    const Size whole = texture->getContentSize();
    const Size win = Director::getInstance()->getWinSize();
    float covered = 0;  // rows of the picture from its bottom
    Sprite* panel = bottomPanel.get();
    // Each test rules out a way for the background to show through or beside the panel. Both nodes
    // must also be unrotated, since bounding boxes describe them exactly only then.
    if (panel && panel->isVisible() && panel->getTexture() && panel->getTexture()->isOpaque() &&
        panel->getOpacity() == 255 && panel->getRotation() == 0 && bg->getRotation() == 0) {
        const Rect box = panel->getBoundingBox();
        const Rect bgBox = bg->getBoundingBox();
        // Only the part of the background inside the window's width has to be covered. The panel
        // must also reach down to the background's bottom edge, because rows are dropped from
        // there upwards. The scale test keeps the division below from meeting zero or a flipped
        // picture.
        if (box.getMinX() <= std::max(0.0f, bgBox.getMinX()) &&
            box.getMaxX() >= std::min(win.width, bgBox.getMaxX()) && box.getMinY() <= bgBox.getMinY() &&
            bg->getScaleY() > 0)
            covered = std::clamp(std::floor((box.getMaxY() - bgBox.getMinY()) / bg->getScaleY()), 0.0f,
                                 whole.height);
    }
    // Rows count from the top, so a shorter part starting at 0 loses the bottom rows. A panel top
    // 150 above the background's bottom at scale 1.25 covers 120 rows, and 904 of 1024 remain.
    const Rect part(0, 0, whole.width, whole.height - covered);
    if (bg->getTextureRect() == part) return;
    // Dropping rows at the bottom moves the part's centre up by half of them: 60 for 120 rows.
    // Without this the picture would slip down.
    const Vec2 offset(0, covered / 2);
    if (SpriteFrame* frame = SpriteFrame::createWithTexture(texture, part, false, offset, whole))
        bg->setSpriteFrame(frame);
}

// Undoes the cut made by fitToNail, relying on setTexture to go back to the full picture. The next
// fitToNail cuts it again, so whatever needs the whole painting must use it before then.
void PlayArea1::showWholePainting() {
    Sprite* painting = savedPainting.get();
    if (!painting || !painting->getTexture()) return;
    painting->setTexture(painting->getTexture());
}

void PlayArea1::buildToe() {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    const DesignScale d = designScale();

    background = Sprite::create(kBackground);
    if (background) {
        background->setPosition(centre);
        background->setScale(d.sx, d.sy);
        addChild(background.get(), 0);
        // A pushed scene is not squashed by the replace: it squashes itself.
        background->runAction(Sequence::create(DelayTime::create(kSquashDelay),
                                               CallFunc::create([] { demoClass::ScaleMyView_Global(); }),
                                               nullptr));
    }
    // A second copy, later drawn through the mask. It must match the first in place and scale, or
    // the background around the nail would show a seam.
    maskBackground = Sprite::create(kBackground);
    if (maskBackground) {
        maskBackground->setPosition(centre);
        maskBackground->setScale(d.sx, d.sy);
        addChild(maskBackground.get(), 0);
    }
    const std::string toePicture = getFormatedString(kToePicture, fingureColorValue);
    // The layer's heights build on each other: backgrounds and saved painting 0, base canvas 1,
    // glow 2, mask 3, toe 4, side panels 5, bottom panel and particles 100.
    toeSprite = put(this, toePicture, kToeAt, 4);
}

void PlayArea1::buildPanels() {
    const DesignScale d = designScale();

    // 7, 9: the brush sizes, the largest at the bottom.
    colourPanel = put(this, kColourPanel, kSideOut, 5);
    if (colourPanel) colourPanel->setScale(d.sx, d.sy * ScaleY);
    // Names and tags count from 1, the arrays from 0: n = 3 has tag 1003 and slot 2.
    for (int n = 1; n <= kBrushSizes; ++n)
        brushSizeButtons[n - 1] = buttonIn(
            colourPanel.get(), getFormatedString(kBrushSize, n), getFormatedString(kBrushSizeSelected, n),
            [this](Ref* item) { DotAction(item); }, 1000 + n, kBrushSizeAt[n - 1], &brushSizeMenus[n - 1]);

    // 8.
    toolPanel = put(this, kToolPanel, kToolPanelFrom, 5);
    if (toolPanel) {
        // One factor for both axes, so the icons on the panel keep their proportions.
        toolPanel->setScale(d.avg);
        toolPanel->runAction(MoveTo::create(kToolPanelSlide, designPoint(kToolPanelTo)));
    }

    // 10.
    stickerPanel = put(this, kStickerPanel, kSideOut, 5);
    if (stickerPanel) stickerPanel->setScale(d.avg * ScaleY);
    for (int c = 0; c < kStickerControls; ++c) {
        const PanelChild& child = kStickerControl[c];
        // The table entry without a picture is the preview, whose picture depends on CurrentView.
        const std::string picture =
            child.picture ? child.picture : getFormatedString(kStickerPreview, CurrentView);
        stickerControls[c] = putIn(stickerPanel.get(), picture, child.at, child.scale, 5);
    }

    // 11: five backs stand under the shown buttons; the sixth is never placed.
    for (int i = 0; i < kCategories; ++i) {
        iconBacks[i] = putIn(toolPanel.get(), kIconBack, Vec2(), 1, 0);
        if (iconBacks[i] && i < kCategories - 1) iconBacks[i]->setPosition(kIconBackAt[i]);
    }

    // 12: each category button shares its menu with its ring.
    auto press = [this](Ref* item) { ButtonAction(item); };
    for (int i = 0; i < kCategories; ++i) {
        const int tag = kFirstCategory + i;
        const CategoryButton& b = kCategoryButton[i];
        categoryButtons[i] =
            buttonIn(toolPanel.get(), b.picture, b.picture, press, tag, b.at, &categoryMenus[i]);
        if (!categoryMenus[i]) continue;
        categoryRings[i] = MenuItemImage::create(kRing, kRing, press);
        if (categoryRings[i]) {
            // The ring's place is relative to the menu it shares with the button, so parking the
            // menu below takes both away together.
            categoryRings[i]->setPosition(0, kRingLift);
            categoryRings[i]->setVisible(tag == kPure);
            categoryMenus[i]->addChild(categoryRings[i].get(), 1);
        }
        if (tag == kNoCategory) {
            categoryMenus[i]->setPosition(kParked);
            if (categoryRings[i]) categoryRings[i]->setEnabled(false);
        }
    }

    // 13.
    leftPanel = put(this, kLeftPanel, kLeftPanelFrom, 5);
    if (leftPanel) {
        leftPanel->setScale(d.sx, d.sy * ScaleY);
        leftPanel->runAction(Sequence::create(DelayTime::create(kLeftPanelWait),
                                              MoveTo::create(kLeftPanelSlide, designPoint(kLeftPanelTo)),
                                              nullptr));
    }
    // The three rows must stand in the same order as kLeftButton, since one index picks the
    // button, its menu and its table entry.
    RefPtr<MenuItemImage>* buttons[3] = {&undoButton, &doneButton, &applyAllButton};
    RefPtr<Menu>* menus[3] = {&undoMenu, &doneMenu, &applyAllMenu};
    for (int i = 0; i < 3; ++i) {
        const LeftButton& b = kLeftButton[i];
        *buttons[i] = buttonIn(leftPanel.get(), b.picture, b.picture, press, b.tag, b.at, menus[i]);
    }
    // Nothing has been painted in this layer yet, so there is no stroke to undo.
    if (undoButton) {
        undoButton->setOpacity(kDimmed);
        undoButton->setEnabled(false);
    }
    if (applyAllButton) {
        applyAllLabel = Label::createWithSystemFont(kApplyAllText, kFont, kApplyAllFontSize,
                                                    applyAllButton->getContentSize(), TextHAlignment::CENTER,
                                                    TextVAlignment::TOP);
        if (applyAllLabel) {
            applyAllLabel->setTextColor(Color4B(0, 0, 0, 255));
            applyAllLabel->setPosition(kApplyAllLabelAt);
            // Replaces the button-sized box given when the label was made.
            applyAllLabel->setDimensions(kApplyAllLabelBox);
            applyAllButton->addChild(applyAllLabel.get());
        }
    }
}

void PlayArea1::buildNail() {
    const DesignScale d = designScale();
    const int t = toe();
    // 14.
    const int shape = WhichHand == 1 ? RightNail : LeftNail;
    const std::string nailPicture = getFormatedString(kNailShape, shape);
    // Two sprites of the same picture in the same place: the first is given to the mask, the
    // second stays in the layer, where fitToNail reads the nail's box from it.
    nailMaskShape = put(this, nailPicture, kNailAt, 0);
    nail = put(this, nailPicture, kNailAt, 0);

    // 15.
    if (t != 0) {
        const std::string saved =
            FileUtils::getInstance()->getWritablePath() + getFormatedString(kSavedPainting, t);
        if (FileUtils::getInstance()->isFileExist(saved)) {
            savedPainting = Sprite::create(saved);
            if (savedPainting) {
                savedPainting->setPosition(designPoint(kCanvasAt));
                // Under the base canvas at z 1, so new strokes cover the old painting.
                addChild(savedPainting.get(), 0);
            }
        }
    }

    // 16.
    baseCanvas = RenderTarget::create(static_cast<int>(768 * d.sx), static_cast<int>(1024 * d.sy));
    // The canvas is made at window size instead of being scaled as a node: with sx = 1.5 it is
    // 1152 wide. inLayerTarget depends on this.
    if (baseCanvas) {
        baseCanvas->setPosition(designPoint(kCanvasAt));
        addChild(baseCanvas.get(), 1);
    }
    brush = Sprite::create(kBrush);
    if (brush) {
        brush->setScale(d.sx, d.sy);
        // At z -1 it lies behind the background and is not seen there.
        addChild(brush.get(), -1);
    }
    nailGlow = put(this, getFormatedString(kNailGlow, shape), kNailAt, 2);
    fingerPrintOverlay = put(this, getFormatedString(kNailShape, fingureNailShapeValue), kOverlayAt, 1);
    if (fingerPrintOverlay) {
        fingerPrintOverlay->setVisible(false);
        // 0 means that no print is stored for this toe, and the overlay then stays hidden.
        const int stored = t != 0 ? UserDefault::getInstance()->getIntegerForKey(
                                        getFormatedString(kNailPaintKey, t).c_str(), 0)
                                  : 0;
        if (stored != 0) {
            // The stored id includes the base: kFingerPrintBase + 3 picks print 3 of the
            // CurrentView set.
            fingerPrintId = stored;
            char picture[96];
            std::snprintf(picture, sizeof picture, kFingerPrint, CurrentView,
                          fingerPrintId - kFingerPrintBase);
            fingerPrintOverlay->setTexture(picture);
            fingerPrintOverlay->setVisible(true);
        }
    }

    // 17. The mask node keeps its object and mask; the scene lets them go.
    if (maskBackground && nailMaskShape) {
        nailMask = FxMask::createMaskForObject(maskBackground.get(), nailMaskShape.get());
        if (nailMask) {
            addChild(nailMask.get(), 3);
            nailMask->mask();
        }
    }
    // Must follow the making of the mask. Left in the layer, this copy would lie over the real
    // background and, being at z 0, stretch `differs` in fitToNail to its whole box. The member
    // still holds the sprite after its removal.
    if (maskBackground) {
        maskBackground->removeFromParent();
        maskBackground->setVisible(false);
    }
    if (nailMaskShape) nailMaskShape->removeFromParent();
}

void PlayArea1::buildPagerAndBottom() {
    const DesignScale d = designScale();
    auto page = [this](Ref* item) { scrollAction(item); };
    // 18.
    leftArrow = buttonIn(this, kLeftArrowPicture, kLeftArrowPicture, page, kLeftArrow,
                         designPoint(kLeftArrowAt), &leftArrowMenu, kArrowZ);
    // On entry the left arrow is dimmed but still takes presses; both arrows call scrollAction,
    // which can tell them apart by tag.
    if (leftArrow) {
        leftArrow->setScale(d.sx, d.sy);
        leftArrow->setOpacity(kDimmed);
    }
    rightArrow = buttonIn(this, kRightArrowPicture, kRightArrowPicture, page, kRightArrow,
                          designPoint(kRightArrowAt), &rightArrowMenu, kArrowZ);
    if (rightArrow) {
        rightArrow->setScale(d.sx, d.sy);
        rightArrow->setOpacity(255);
    }
    // 19.
    bottomPanel = put(this, kBottomPanel, kBottomPanelAt, 100);
}

// Run once by init after kKeypadDelay. init has already set the flag, so this matters only if
// something has cleared it in between.
void PlayArea1::key_back_stop() {
    setKeypadEnabled(true);
}
