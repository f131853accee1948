/*
 * Builds the foot-spa scene and puts its state at the start of a visit. init first resets the
 * globals it shares with the pop-up and painting code, then calls the builders in a fixed order.
 * The leg layers come first because the leg pieces, slippers, sparkles and hints are added to
 * them, and the side panel comes before the tool rings that sit in it. Small helpers load each
 * picture and return null if that fails, so a missing picture usually leaves a gap while the rest
 * is still built. Timers, the welcome pop-up and the input listeners come last, when the parts
 * they use exist.
 */
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "footspa/PlayArea.h"

using namespace vx;
using namespace leg;

namespace {

// A picture at a design point, scaled (sx, sy), added at z.
Sprite* put(Node* parent, const std::string& picture, const Vec2& design, int z) {
    // A null parent gives null without loading anything, so the callers must test the result
    // before they use it.
    Sprite* sprite = parent ? Sprite::create(picture) : nullptr;
    if (!sprite) return nullptr;
    const DesignScale d = designScale();
    sprite->setPosition(designPoint(design));
    sprite->setScale(d.sx, d.sy);
    parent->addChild(sprite, z);
    return sprite;
}

// A picture inside a panel, at raw panel units.
Sprite* putIn(Node* panel, const std::string& picture, const Vec2& where) {
    // No design scale is applied here: the panel is itself scaled, and its children follow.
    Sprite* sprite = panel ? Sprite::create(picture) : nullptr;
    if (!sprite) return nullptr;
    sprite->setPosition(where);
    panel->addChild(sprite);
    return sprite;
}

// A button alone in a menu of its own at `where` (as passed) in `parent`.
MenuItemImage* buttonIn(Node* parent, const std::string& normal, const std::string& selected,
                        MenuItem::Callback action, int tag, const Vec2& where, RefPtr<Menu>* menuOut, int z) {
    // The position is used unchanged. Callers that add to the scene convert it with designPoint
    // first, while the skin buttons pass raw panel units. Scaling is also left to the caller.
    MenuItemImage* item = parent ? MenuItemImage::create(normal, selected, std::move(action)) : nullptr;
    if (!item) return nullptr;
    item->setTag(tag);
    Menu* menu = Menu::createWithItem(item);
    if (!menu) return nullptr;
    menu->setPosition(where);
    parent->addChild(menu, z);
    // Filled only on success; after a failure the caller's menu pointer keeps its old value.
    if (menuOut) *menuOut = menu;
    return item;
}

}  // namespace

Scene* PlayArea::scene() {
    return sceneWithLayer<PlayArea>();
}

PlayArea* PlayArea::create() {
    return createAutoreleased<PlayArea>();
}

PlayArea::~PlayArea() = default;

// Left is the fallback: it is returned when the right layer is missing or hidden. When both legs
// are visible the answer is right.
Side PlayArea::sideOnScreen() const {
    return rightLegLayer && rightLegLayer->isVisible() ? kRight : kLeft;
}

// Fails only if the base layer does; missing pictures do not stop it. Keep the order of the steps
// when adding parts, because later ones use members set by earlier ones and parts at the same z
// are stacked in the order they are added.
bool PlayArea::init() {
    // 1.
    if (!Layer::init()) return false;
    const DesignScale d = designScale();

    // 2.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    // These eight flags record what the player has tried. all_tool_work_done waits until all of
    // them are set, so each visit has to start them at zero.
    slipperUsed = tattooUsed = ankletUsed = bigToeDesignUsed = nailShapeUsed = skinPanelUsed = legSwitchUsed =
        applyBothUsed = 0;
    // Drops the stickers of earlier paintings, so the toes start the visit bare.
    for (int t = 1; t <= kToes; ++t) demoClass::removeSticker(t);

    // 3. The painting scene draws a toe in LeftNail / RightNail: they follow
    // the shapes the legs start with.
    isApplyRenderTexture = false;
    IsPlayArea1 = 0;
    manage_phser3 = 0;
    // The leg's number also selects the leg picture in buildPanels, so colour value and picture
    // agree from the start.
    fingureColorValue = CommonLegNo;
    leftNailShapeNo = rightNailShapeNo = 1;
    LeftNail = RightNail = 1;
    leftSlipperNo = 0;
    Count_Bracelet = Count_Nail_Suit = Count_Tattoo = Count_Nail = 0;
    CurrentView = RunningPhase;
    // The tool of this category counts as open already: onTouchBegan ignores a tap on it until
    // another tool has been chosen.
    currentCategory = kNailShapes;
    setKeypadEnabled(true);

    // 4. The done branch answers once this wait is over.
    legBackground = put(this, kBackground, kCentre, 0);
    // The wait changes nothing on screen; it serves as a timer, because onTouchBegan counts the
    // background's running actions. Any other action run on this sprite would hold back the done
    // button as well.
    if (legBackground) legBackground->runAction(DelayTime::create(kDoneLock));

    // 5.
    for (int k = 0; k < kCompletionSparkles; ++k) {
        ParticleSystem* sparkle = ParticleSystem::create(kCompletionSparkle);
        if (!sparkle) continue;
        sparkle->setScale(d.avg);
        addChild(sparkle, 0);
        // Made ahead of time and kept silent until it is wanted.
        sparkle->stopSystem();
        // The position table is read for all sparkles but the last, which stays at its default
        // position.
        if (k < kCompletionSparkles - 1) sparkle->setPosition(designPoint(kCompletionSparkleAt[k]));
        completionSparkles[k] = sparkle;
    }

    // 6.
    buildLegs();
    // 7.
    buildPanels();
    buildLegPieces();

    // 8.
    auto page = [this](Ref* item) { nextprev(item); };
    // Both arrows call nextprev, which gets the direction from the tag.
    leftArrow = buttonIn(this, kLeftArrowPicture, kLeftArrowPicture, page, kPreviousTag,
                         designPoint(kLeftArrowAt), &leftArrowMenu, kArrowZ);
    rightArrow = buttonIn(this, kRightArrowPicture, kRightArrowPicture, page, kNextTag,
                          designPoint(kRightArrowAt), &rightArrowMenu, kArrowZ);
    for (MenuItemImage* arrow : {leftArrow.get(), rightArrow.get()})
        if (arrow) arrow->setScale(d.sx, d.sy);
    // Both arrows start disabled, but just the left one is dimmed.
    if (leftArrowMenu) {
        leftArrowMenu->setEnabled(false);
        leftArrowMenu->setOpacity(kDimmed);
    }
    if (rightArrowMenu) rightArrowMenu->setEnabled(false);
    create_AllScroll();
    for (int k = 0; k < kTools; ++k) {
        // The rings join the panel after the backs and icons from buildPanels, so they are drawn
        // over them.
        toolSelections[k] = putIn(sidePanel.get(), kToolRing, kTool[k].at);
        if (toolSelections[k]) toolSelections[k]->setVisible(false);
    }
    if (toolSelections[0]) toolSelections[0]->setVisible(true);

    // 9.
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, kPanelZ);
    buildCameraMenu();
    Create_CameraLayer();

    // 10.
    buildHints();

    // 11.
    create_SettingPanel();
    schedule([this](float) { left_finger_1_schedule(); }, "left_finger_1_schedule");
    welcome_message();

    // 12.
    for (Side side : {kLeft, kRight}) {
        const Vec2& p = side == kLeft ? kSlipperFront.left : kSlipperFront.right;
        slipperFronts[side] = put(legLayer(side), kSlipperFront.picture, p, kSlipperFront.z);
        if (!slipperFronts[side]) continue;
        slipperFronts[side]->setVisible(false);
        // A negative x scale mirrors the left-foot picture for the right foot; the y scale set by
        // put stays.
        if (side == kRight) slipperFronts[side]->setScaleX(-d.sx);
    }
    // A plain sprite, not a menu item: onTouchBegan tests its bounding box to find taps.
    doneButton = put(this, kDonePicture, kDoneAt, kDoneZ);
    if (doneButton) doneButton->setScale(d.avg);
    // Runs again at each interval for as long as the scene lives, because the last tool may be
    // used at any moment.
    schedule([this](float) { all_tool_work_done(); }, kCompletionCheck, "all_tool_work_done");
    scheduleOnce([this](float) { key_back_stop(); }, kKeypadDelay, "key_back_stop");

    // 13. Both listeners are live at once; touches are not swallowed.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    touchListener = dispatcher->addTouchHandlersOf(this, false);
    return true;
}

void PlayArea::buildLegs() {
    const DesignScale d = designScale();
    // The offsets are whole units, and the lift is added to sy, not multiplied.
    const int oxLeft = static_cast<int>(kLeftLegOffset * d.sx);
    const int oxRight = static_cast<int>(kRightLegOffset * d.sx);
    const int oy = static_cast<int>(kLegLift * d.sy);
    leftLegLayer = Layer::create();
    rightLegLayer = Layer::create();
    if (!leftLegLayer || !rightLegLayer) return;
    addChild(leftLegLayer.get(), 0);
    addChild(rightLegLayer.get(), 0);
    // The left leg is the one on screen at first. Which leg is in play is not stored separately:
    // sideOnScreen reads it from this visibility.
    rightLegLayer->setVisible(false);
    leftLegLayer->setPosition(static_cast<float>(oxLeft) * d.sx, d.sy + static_cast<float>(oy));
    rightLegLayer->setPosition(static_cast<float>(oxRight) * d.sx, d.sy + static_cast<float>(oy));
    leftLegLayer->setScale(kLegScale);
    rightLegLayer->setScale(kLegScale);
}

void PlayArea::buildPanels() {
    const DesignScale d = designScale();
    // Slipper backs, then the legs: the right leg is the left one flipped.
    for (Side side : {kLeft, kRight}) {
        const Vec2& p = side == kLeft ? kSlipperBack.left : kSlipperBack.right;
        slipperBacks[side] = put(legLayer(side), kSlipperBack.picture, p, kSlipperBack.z);
        if (!slipperBacks[side]) continue;
        slipperBacks[side]->setVisible(false);
        // Mirrors the slipper by its scale. The leg below uses setFlippedX, which turns the
        // picture and leaves the scale positive.
        if (side == kRight) slipperBacks[side]->setScaleX(-d.sx);
    }
    const std::string legPicture = getFormatedString(kLegPicture, CommonLegNo);
    for (Side side : {kLeft, kRight}) {
        legs[side] =
            put(legLayer(side), legPicture, side == kLeft ? kLegSprite.left : kLegSprite.right, kLegSprite.z);
        if (legs[side] && side == kRight) legs[side]->setFlippedX(true);
    }

    sidePanel = put(this, kSidePanel, kSidePanelAt, 0);
    // Replaces the separate sx and sy from put with one even scale, so the round or square parts
    // inside the panel keep their proportions.
    if (sidePanel) sidePanel->setScale(d.avg);
    leftPanel = put(this, kLeftPanel, kLeftPanelAt, kPanelZ);
    // All backs are added before the first icon, so no back can cover an icon.
    for (int k = 0; k < kTools; ++k) toolBacks[k] = putIn(sidePanel.get(), kToolBack, kTool[k].at);
    for (int k = 0; k < kTools; ++k)
        toolIcons[k] = putIn(sidePanel.get(), getFormatedString(kToolIcon, k + 1), kTool[k].at);

    // Wraps buttonIn for the buttons placed directly in the scene: converts the design point and
    // applies the even scale. The button may be null, which the callers allow for.
    auto menuButton = [&](const Button& b, MenuItem::Callback action, int tag, RefPtr<Menu>* menu) {
        MenuItemImage* item =
            buttonIn(this, b.normal, b.selected, std::move(action), tag, designPoint(b.at), menu, kPanelZ);
        if (item) item->setScale(d.avg);
        return item;
    };
    colourButton = menuButton(
        kColourButton, [this](Ref* item) { Small_Side_Pannel_1(item); }, kColourTag, &colourMenu);
    // The left-leg button is added last, so it lies on top of the right-leg one.
    rightLegButton = menuButton(
        kRightLegButton, [this](Ref* item) { Small_Side_Pannel_2(item); }, kRightLegTag, &rightLegMenu);
    leftLegButton = menuButton(
        kLeftLegButton, [this](Ref* item) { Small_Side_Pannel_2(item); }, kLeftLegTag, &leftLegMenu);
    // This tag marks the button as armed; popup_menuaction sets it again after any answer.
    applyBothButton = menuButton(
        kApplyBothButton, [this](Ref* item) { Small_Side_Pannel_3(item); }, kApplyBothTag, &applyBothMenu);
    if (applyBothButton) {
        applyBothLabel =
            Label::createWithSystemFont(kApplyBothText, kFont, kApplyBothFontSize, kApplyBothLabelBox,
                                        TextHAlignment::CENTER, TextVAlignment::CENTER);
        if (applyBothLabel) {
            applyBothLabel->setTextColor(Color4B(0, 0, 0, 255));
            applyBothLabel->setPosition(kApplyBothLabelAt);
            // As a child of the button, the label uses the button's own units and moves and scales
            // with it.
            applyBothButton->addChild(applyBothLabel.get());
        }
    }
}

void PlayArea::buildLegPieces() {
    const DesignScale d = designScale();
    for (Side side : {kLeft, kRight}) {
        Layer* layer = legLayer(side);
        // Turns the sign of the x scale for the right leg, so one set of nail pictures serves both
        // feet.
        const float mirror = side == kRight ? -1.0f : 1.0f;
        for (int k = 0; k < kToesPerLeg; ++k) {
            const ToeSpot& spot = kToeSpot[side][k];
            // Each toe has its own size. A spot scale of 0.5 with avg 1.2 gives 0.6 on the left
            // leg, and -0.6 by 0.6 on the right.
            const float scale = spot.scale * d.avg;
            toeNails[side][k] = put(layer, getFormatedString(kNailPicture, 1), spot.at, kNailZ);
            if (toeNails[side][k]) {
                toeNails[side][k]->setScale(mirror * scale, scale);
                // Tags run on across both legs, and toeAt turns them back into toe numbers. The
                // numbering must stay without gaps, in the order of side and then toe.
                toeNails[side][k]->setTag(kFirstNailTag + side * kToesPerLeg + k);
            }
            toeGlows[side][k] = put(layer, getFormatedString(kGlowPicture, 1), spot.at, kGlowZ);
            if (toeGlows[side][k]) {
                toeGlows[side][k]->setScale(mirror * scale, scale);
                toeGlows[side][k]->setTag(kFirstGlowTag + side * kToesPerLeg + k);
            }
        }
        // The left leg's anklet lies over its design, the right leg's design over its anklet.
        auto piece = [&](const LegPiece& p, RefPtr<Sprite>& member) {
            // Picture 1 is loaded to have a sprite in place; it stays hidden until the player
            // picks something.
            member = put(layer, getFormatedString(p.picture, 1), side == kLeft ? p.left : p.right, p.z);
            if (!member) return;
            member->setTag(side == kLeft ? p.leftTag : p.rightTag);
            member->setVisible(false);
            if (side == kRight) member->setScaleX(-d.sx);
        };
        piece(kTattooPiece, tattoos[side]);
        if (side == kLeft) {
            piece(kDesignPiece, bigToeDesigns[side]);
            piece(kAnkletPiece, anklets[side]);
        } else {
            piece(kAnkletPiece, anklets[side]);
            piece(kDesignPiece, bigToeDesigns[side]);
        }
    }

    // Starts at its outer position, the same one closeSkinPanel slides it back to.
    skinPanel = put(this, kSkinPanel, kSkinPanelOut, kPanelZ);
    if (skinPanel) skinPanel->setScale(d.avg);
    // Pictures count from 1 and slots from 0: n = 1 uses picture 1, slot 0 and the tag
    // kFirstSkinTag.
    for (int n = 1; n <= kSkinTones; ++n)
        skinButtons[n - 1] = buttonIn(
            skinPanel.get(), getFormatedString(kSkinButton, n), getFormatedString(kSkinButtonSelected, n),
            [this](Ref* item) { Hand_skin(item); }, kFirstSkinTag + n - 1, kSkinButtonAt[n - 1],
            &skinMenus[n - 1], 0);
    bottomPanel = put(this, kBottomPanel, kBottomPanelAt, kBottomZ);

    for (Side side : {kLeft, kRight})
        for (int k = 0; k < kToesPerLeg; ++k) {
            ParticleSystem* sparkle = ParticleSystem::create(kNailSparkle);
            if (!sparkle) continue;
            sparkle->setScale(d.avg);
            sparkle->setPosition(designPoint(kToeSpot[side][k].at));
            // Added to the leg's layer rather than the scene, so the sparkle moves and hides with
            // its leg.
            legLayer(side)->addChild(sparkle, kSparkleZ);
            sparkle->stopSystem();
            nailSparkles[side][k] = sparkle;
        }
}

// Two items call the same Camera_Action with different tags. One has scale 0 and cannot be seen.
// If either fails to load, there is no camera menu at all.
void PlayArea::buildCameraMenu() {
    const DesignScale d = designScale();
    auto camera = [this](Ref* item) { Camera_Action(item); };
    hiddenCameraButton = MenuItemImage::create(kCameraPicture, kCameraPicture, camera);
    cameraButton = MenuItemImage::create(kCameraPicture, kCameraPicture, camera);
    if (!hiddenCameraButton || !cameraButton) return;
    hiddenCameraButton->setTag(kHiddenCameraTag);
    hiddenCameraButton->setScale(0);
    cameraButton->setTag(kCameraTag);
    cameraButton->setScale(d.avg * kCameraScale);
    cameraMenu = Menu::create(hiddenCameraButton.get(), cameraButton.get(), nullptr);
    if (!cameraMenu) return;
    cameraMenu->alignItemsVerticallyWithPadding(0);
    cameraMenu->setPosition(designPoint(kCameraMenuAt));
    addChild(cameraMenu.get(), kCameraZ);
}

// Gives each leg a hand that visits the toes in turn for ever: it appears above a toe, moves down,
// lifts and fades out. One toe takes two kHintFade plus two kHintPress, since Place needs no time.
void PlayArea::buildHints() {
    const DesignScale d = designScale();
    for (Side side : {kLeft, kRight}) {
        Sprite* hint = Sprite::create(kHintPicture);
        if (!hint) continue;
        toeHints[side] = hint;
        hint->setScale(d.sx / 2, d.sy / 2);
        hint->setRotation(kHintRotation);
        // Parked and fully transparent, so nothing shows before the first Place puts the hand
        // above a toe.
        hint->setPosition(kParked);
        hint->setOpacity(0);
        legLayer(side)->addChild(hint, kHintZ);
        std::vector<FiniteTimeAction*> steps;
        for (const Vec2& toe : kHintAt[side]) {
            // The lift is added in design units before the conversion, so its height follows the
            // screen scale.
            const Vec2 press = designPoint(toe), lifted = designPoint(Vec2(toe.x, toe.y + kHintLift));
            steps.push_back(Place::create(lifted));
            steps.push_back(FadeTo::create(kHintFade, 255));
            steps.push_back(MoveTo::create(kHintPress, press));
            steps.push_back(MoveTo::create(kHintPress, lifted));
            steps.push_back(FadeTo::create(kHintFade, 0));
        }
        hint->runAction(RepeatForever::create(Sequence::create(steps)));
        // The hand stays hidden until the welcome is answered, when welcome_message_action shows
        // it.
        hint->setVisible(false);
    }
}

// Despite its name this turns the keypad on; init runs it once, kKeypadDelay seconds after the
// scene is built.
void PlayArea::key_back_stop() {
    setKeypadEnabled(true);
}
