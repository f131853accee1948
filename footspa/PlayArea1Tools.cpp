// The strip items: colours, sprays, patterns and glitter for the brush,
// clip-art, diamond and clay stickers placed at once, flower prints and their
// tints, and the praise voice.
#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "footspa/PlayArea1.h"

using namespace vx;
using namespace toe;

namespace {

// The item number of a strip item (tag - 1000); 0 for anything else.
int itemOf(Ref* item) {
    auto* node = dynamic_cast<Node*>(item);
    // A tag of 1007 gives 7. A tag below 1000 gives a negative number, so callers test n < 1 and
    // not just n == 0.
    return node ? node->getTag() - 1000 : 0;
}

// Fills the pattern with CurrentView first and the item number second, so one pattern serves every
// theme. A name too long for the buffer is cut at 95 characters. Callers check the range of n only
// after the name is built.
std::string themed(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, CurrentView, n);
    return name;
}

}  // namespace

// Hides every highlight before showing one, so at most one item of the strip is lit. The strip
// actions call this before their own range check: a number outside 1 to kStripItems leaves the
// whole strip unlit and never indexes the array.
void PlayArea1::highlightItem(ItemStrip& strip, int n) {
    for (auto& h : strip.highlights)
        if (h) h->setVisible(false);
    if (n >= 1 && n <= kStripItems && strip.highlights[n - 1]) strip.highlights[n - 1]->setVisible(true);
}

// The fade goes down over kPressFade, then the callback restores full opacity in one step. The
// callback holds the node by plain pointer and runs as part of that node's own action.
void PlayArea1::flash(Ref* item) {
    auto* node = dynamic_cast<Node*>(item);
    if (!node) return;
    node->runAction(Sequence::create(FadeTo::create(kPressFade, kDimmed),
                                     CallFunc::create([node] { node->setOpacity(255); }), nullptr));
}

// Pure colour and spray: the brush sizes in, the sticker controls out.
void PlayArea1::slidePanels() {
    const float sx = designScale().sx;
    // Both x tests are exact comparisons, so a panel moves only when it rests at the expected end.
    // One caught in the middle of a slide matches neither position and is left to finish.
    if (colourPanel && colourPanel->getPositionX() == kSideOut.x * sx)
        colourPanel->runAction(MoveTo::create(kColourPanelInTime, designPoint(kColourPanelIn)));
    if (stickerPanel && stickerPanel->getPositionX() == kStickerPanelIn.x * sx)
        stickerPanel->runAction(MoveTo::create(kPanelSlide, designPoint(kSideOut)));
}

void PlayArea1::PureAction(Ref* item) {
    const int n = itemOf(item);
    highlightItem(strips[kPureStrip], n);
    tapSound();
    if (n < 1 || n > kStripItems) return;
    flash(item);
    slidePanels();
    // onTouchBegan tests brushMode before stickerPicking, flowerPrinting and stampMode, so from
    // here on a touch that hits no sticker control and deletes no print opens a stroke layer.
    brushMode = 1;
    stickerPicking = 0;
    if (brush) brush->setTexture(getFormatedString(kStrip[kPureStrip].brushPicture, n));
}

void PlayArea1::GradualAction(Ref* item) {
    const int n = itemOf(item);
    highlightItem(strips[kSprayStrip], n);
    tapSound();
    if (n < 1 || n > kStripItems) return;
    flash(item);
    // Read before slidePanels, which may send this same panel away. Sticker picking is switched
    // off only if its controls were showing; otherwise the flag keeps its value.
    const bool editShown =
        stickerPanel && stickerPanel->getPositionX() == kStickerPanelIn.x * designScale().sx;
    slidePanels();
    brushMode = 1;
    if (editShown) stickerPicking = 0;
    if (brush) brush->setTexture(getFormatedString(kStrip[kSprayStrip].brushPicture, n));
}

void PlayArea1::GlitterAction(Ref* item) {
    const int n = itemOf(item);
    highlightItem(strips[kPatternsStrip], n);
    playSFX(kTapButton);
    if (n < 1 || n > kStripItems) return;
    flash(item);
    // stampMode is the last case onTouchBegan looks at, so it takes effect only when brushMode,
    // stickerPicking and a print on the nail have not claimed the touch. This method clears only
    // stickerPicking of those.
    stampMode = 1;
    stickerPicking = 0;
    if (brush) brush->setTexture(getFormatedString(kStrip[kPatternsStrip].brushPicture, n));
}

void PlayArea1::FingerPrintAction(Ref* item) {
    const int n = itemOf(item);
    highlightItem(strips[kGlitterStrip], n);
    playSFX(kTapButton);
    // onTouchBegan schedules the same step under the same name, and onTouchEnded does not
    // unschedule it, so it outlives the stroke. It holds the fingerprint overlay at the z order of
    // the stroke layers.
    schedule([this](float) { setnailPaintIndex(); }, "setnailPaintIndex");
    if (n < 1 || n > kStripItems) return;
    stampMode = 1;
    if (brush) brush->setTexture(getFormatedString(kStrip[kGlitterStrip].brushPicture, n));
}

// The three sticker strips meet here. An item out of range neither flashes nor changes
// stickerPicture, but the panel still slides in and CreateDiamondPlaster still runs with the
// picture chosen before.
void PlayArea1::chooseSticker(Ref* item, const std::string& picture, bool inRange) {
    if (inRange) {
        flash(item);
        stickerPicture = picture;
    }
    const float sx = designScale().sx;
    if (stickerPanel && stickerPanel->getPositionX() == kSideOut.x * sx)
        stickerPanel->runAction(MoveTo::create(kPanelSlide, designPoint(kStickerPanelIn)));
    CreateDiamondPlaster();
}

void PlayArea1::DiamondPasterAction(Ref* item) {
    const int n = itemOf(item);
    highlightItem(strips[kClipArtStrip], n);
    chooseSticker(item, getFormatedString(kClipArtPicture, n), n >= 1 && n <= kStripItems);
}

void PlayArea1::DiamondAction(Ref* item) {
    const int n = itemOf(item);
    // Themed items stop at kThemeItems, not at kStripItems as the clip-art does, and they light no
    // highlight.
    chooseSticker(item, themed(kDiamondPicture, n), n >= 1 && n <= kThemeItems);
}

void PlayArea1::ClayAction(Ref* item) {
    const int n = itemOf(item);
    chooseSticker(item, themed(kClayPicture, n), n >= 1 && n <= kThemeItems);
}

void PlayArea1::FlowerPrintAction(Ref* item) {
    const int n = itemOf(item);
    AudioEngine::getInstance().stopEffect(tapSoundId);
    tapSoundId = playSFX(kTapButton);
    // Adding 1000 back recovers the menu item's tag, since the eraser is recognised by its tag and
    // not by its place in the strip.
    if (n + 1000 == kPrintEraser) {
        log("testing =%d ", n + 1000);
        // onTouchBegan tests printDeleting before any painting mode, so it takes precedence over a
        // brush that is still on. The early return keeps the flower strip open, because the eraser
        // needs no tint.
        printDeleting = 1;
        printTint = Color3B(0, 0, 0);
        flowerPrinting = 0;
        log("true thyu");
        return;
    }
    highlightItem(flowerStrip, n);
    // The flower menu is disabled before the tint menu slides in, so that only one of the two
    // answers. Touch on the tint view is switched off here and not switched on again in this
    // method; afterScroll is the only follow-up it arranges.
    if (flowerStrip.menu) flowerStrip.menu->setEnabled(false);
    if (tintStrip.view) {
        tintStrip.view->setVisible(true);
        tintStrip.view->setTouchEnabled(false);
    }
    if (tintStrip.menu) {
        tintStrip.menu->setPosition(designPoint(Vec2(kSlideFrom, kMenuY)));
        tintStrip.menu->runAction(MoveTo::create(kSlide, designPoint(Vec2(kTintSlideTo, kMenuY))));
    }
    currentTool = kFlowerTool;
    if (tintBackItem) tintBackItem->setVisible(true);
    if (rightArrow) rightArrow->setNormalImage(kRightArrowNormal);
    if (leftArrow) leftArrow->setNormalImage(kLeftArrowNormal);
    scheduleOnce([this](float) { afterScroll(); }, kAfterScrollDelay, "afterScroll");
    highlightItem(tintStrip, 1);
    // Checked only after the strips have changed places: an item out of range still opens the
    // tints, but the print picture and the modes stay as they were.
    if (n < 1 || n > kThemeItems) return;
    flash(item);
    printPicture = getFormatedString(kPrintPicture, n);
    flowerPrinting = 1;
    // A print chosen after the eraser places prints again.
    printDeleting = 0;
}

void PlayArea1::ColorAction(Ref* item) {
    const int n = itemOf(item);
    AudioEngine::getInstance().stopEffect(tapSoundId);
    tapSoundId = playSFX(kTapButton);
    // The way back to the flowers mirrors the change made in FlowerPrintAction. The picture, tint
    // and flowerPrinting are left alone, so prints can still be placed with the last choice.
    if (n + 1000 == kTintBack) {
        if (tintStrip.view) tintStrip.view->setVisible(false);
        if (tintStrip.menu) tintStrip.menu->setEnabled(false);
        if (tintBackItem) tintBackItem->setVisible(false);
        if (flowerStrip.view) {
            flowerStrip.view->setVisible(true);
            flowerStrip.view->setTouchEnabled(false);
        }
        if (flowerStrip.menu) {
            flowerStrip.menu->setEnabled(true);
            flowerStrip.menu->setPosition(designPoint(Vec2(kFlowerSlideFrom, kMenuY)));
            flowerStrip.menu->runAction(MoveTo::create(kSlide, designPoint(Vec2(kFlowerSlideTo, kMenuY))));
        }
        currentTool = kFlowerBackTool;
        if (rightArrow) rightArrow->setNormalImage(kRightArrowNormal);
        if (leftArrow) leftArrow->setNormalImage(kLeftArrowNormal);
        scheduleOnce([this](float) { afterScroll(); }, kAfterScrollDelay, "afterScroll");
        return;
    }
    highlightItem(tintStrip, n);
    if (n < 1 || n > kTints) return;
    flash(item);
    // Items count from 1 and the table from 0. The tint applies to prints placed afterwards; those
    // already on the nail keep their colour.
    printTint = kTint[n - 1];
}

void PlayArea1::CreateDiamondPlaster() {
    // Sticker ids end below the prints' (and index the lock flags).
    if (nextStickerId > kLastSticker) {
        log("sticker %d refused: the sticker ids end at %d", nextStickerId, kLastSticker);
        return;
    }
    // 1.
    Appriciation();
    isApplyRenderTexture = true;
    // 2.
    Sprite* sticker = Sprite::create(stickerPicture);
    // A picture that cannot be loaded uses up no id and leaves the count alone, though the praise
    // has already been asked for.
    if (!sticker) return;
    const DesignScale d = designScale();
    const int id = nextStickerId;
    // The record travels with the sprite so that textchange and BeganText can show the same
    // picture in the preview without reading the store.
    sticker->setUserObject(ToeItemRecord::create(stickerPicture, Color3B(0, 0, 0)));
    addChild(sticker, kStickerZ);
    selectedStickerId = id;
    sticker->setScale(kStickerPlaced * d.avg);
    // 3.
    const uint32_t r1 = rng().next(), r2 = rng().next();
    UserDefault* store = UserDefault::getInstance();
    // The bare id is the key. Prints use the same form, and the two stay apart because their id
    // ranges do not meet.
    store->setStringForKey(std::to_string(id).c_str(), stickerPicture);
    store->flush();
    sticker->setTag(id);
    ++nextStickerId;
    // 4.
    sticker->setPosition(d.sx * static_cast<float>(r2 % kStickerXSpan + kStickerXFrom),
                         d.sy * static_cast<float>(r1 % kStickerYSpan + kStickerYFrom));
    // 5.
    textchange();
    // 6.
    AudioEngine::getInstance().stopEffect(tapSoundId);
    // The draw runs from 0 to kSparkleSounds - 1, and adding 1 matches sound names that count from
    // 1. The previous tap sound is stopped first so that quick taps do not pile up.
    tapSoundId = playSFX(getFormatedString(kSparkleSound, static_cast<int>(rng().below(kSparkleSounds)) + 1));
    ++stickerCount;
    checkLock();
}

// Looks up the newest sticker as nextStickerId - 1, so it must be called after the tag is set and
// the counter raised. Without a record the preview keeps its old picture.
void PlayArea1::textchange() {
    auto* sticker = dynamic_cast<Sprite*>(getChildByTag(nextStickerId - 1));
    Sprite* preview = stickerControls[kPreview].get();
    auto* r = sticker ? dynamic_cast<ToeItemRecord*>(sticker->getUserObject()) : nullptr;
    log("sticker %d %s", nextStickerId - 1, r ? r->picture.c_str() : "");
    if (preview && r) preview->setTexture(r->picture);
}

// praiseBusy works as a gate: the first call plays a random voice and closes it, and
// Change_Sound_Tag opens it again after kPraiseRest. Calls in between are dropped, not queued, so
// placing several stickers quickly gives one voice.
void PlayArea1::Appriciation() {
    if (praiseBusy) return;
    praiseBusy = 1;
    scheduleOnce([this](float) { Change_Sound_Tag(); }, kPraiseRest, "Change_Sound_Tag");
    praiseSoundId = playSFX(kPraise[rng().below(kPraises)]);
}

void PlayArea1::Change_Sound_Tag() {
    praiseBusy = 0;
}
