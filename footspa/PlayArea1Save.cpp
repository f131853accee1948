// Saving the toe: done for this toe, apply to all for the five toes of its
// foot; the three pictures and the records, then back to leg decoration.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/FxMask.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "footspa/PlayArea1.h"

using namespace vx;
using namespace toe;

namespace {

// The toes a save writes: the foot's five under apply to all, else the toe.
std::vector<int> targetToes(int toeNumber) {
    std::vector<int> toes;
    if (!isApplyToAll) {
        if (isToe(toeNumber)) toes.push_back(toeNumber);
        return toes;
    }
    if (WhichHand != 0 && WhichHand != 1) return toes;
    const int first = WhichHand == 1 ? kToesPerFoot + 1 : kFirstToe;
    for (int t = first; t < first + kToesPerFoot; ++t) toes.push_back(t);
    return toes;
}

}  // namespace

void PlayArea1::done() {
    if (currentTool == kDone || IsPlayArea1 != 1) return;
    // 1, 2.
    manage_phser3 = 0;
    tapSound();
    if (stickerPanel) stickerPanel->runAction(MoveTo::create(kStickerPanelLeave, designPoint(kSideOut)));
    // 3, 4.
    IsPlayArea1 = 0;
    isPlayarea = true;
    const bool saved = left_finger();
    // 5.
    toeRecord.clear();
    if (!saveRecord(isPlayarea_finger_1)) log("toe %d: the record was not saved whole", isPlayarea_finger_1);
    // Leg decoration must not load pictures that were not written.
    if (!saved) isPlayarea = isApplyToAll = false;
    // 6.
    Director::getInstance()->popScene();
}

void PlayArea1::applyToAll() {
    if (currentTool == kApplyAll || IsPlayArea1 != 1 || saveGuard != 0) return;
    saveGuard = 1;
    manage_phser3 = 0;
    tapSound();
    popup_message();
    scheduleOnce([this](float) { touch_on_popup(); }, kSaveGuard, "touch_on_popup");
}

void PlayArea1::popup_message() {
    openPopup(
        kApplyAllLabels, 2, kApplyAllYes, [this](Ref* item) { popup_menuaction(item); }, kPopupCloseTag,
        [this](Ref* item) { popup_menuaction(item); });
}

void PlayArea1::applyToAllYes(Ref* item) {
    if (IsPlayArea1 != 1 || saveGuard != 0) return;
    saveGuard = 1;
    scheduleOnce([this](float) { touch_on_popup(); }, kSaveGuard, "touch_on_popup");
    popupOpen = 0;
    IsPlayArea1 = 0;
    PopupCloseSound();
    if (auto* node = dynamic_cast<Node*>(item)) node->setTag(kYesAnswered);
    isMultiLanguagePopupOpen = false;
    retirePopup();
    toeRecord.clear();
    isApplyToAll = true;
    const bool saved = left_finger();
    if (stickerPanel) stickerPanel->runAction(MoveTo::create(kStickerPanelLeave, designPoint(kSideOut)));
    for (int t : targetToes(isPlayarea_finger_1))
        if (!saveRecord(t)) log("toe %d: the record was not saved whole", t);
    if (!saved) isPlayarea = isApplyToAll = false;
    Director::getInstance()->popScene();
}

bool PlayArea1::left_finger() {
    // 1. The window-size pictures below come on top of the painting's layers
    // and the legs underneath: what the heap holds free goes back first.
    returnFreedMemory();
    strokeOpen = 0;
    TextureCache::getInstance()->removeAllTextures();
    const DesignScale d = designScale();
    const int w = static_cast<int>(768 * d.sx), h = static_cast<int>(1024 * d.sy);

    // The painting, bottom to top, each layer once (the stroke canvas is
    // normally the newest of them); the window-size pictures whole, not just
    // the part the screen shows.
    std::vector<RefPtr<RenderTarget>> layers;
    for (int tag = lastStrokeTag - (kMaxUndoDepth - 1); tag <= lastStrokeTag; ++tag)
        if (auto* layer = dynamic_cast<RenderTarget*>(getChildByTag(tag)); layer && tag >= kFirstStroke)
            layers.push_back(layer);
    if (strokeCanvas && strokeCanvas->getParent() == this &&
        std::find(layers.begin(), layers.end(), strokeCanvas) == layers.end())
        layers.push_back(strokeCanvas);
    for (auto& layer : layers) showWholeOf(layer.get());
    showWholeOf(baseCanvas.get());
    showWholePainting();
    auto painting = [&](RenderTarget* into, bool withPrint) {
        if (savedPainting) into->drawNode(savedPainting.get());
        if (baseCanvas) into->drawNode(baseCanvas.get());
        for (auto& layer : layers) into->drawNode(layer.get());
        if (withPrint && fingerPrintOverlay) into->drawNode(fingerPrintOverlay.get());
    };
    auto stickers = [&](RenderTarget* into) {
        for (int id = kFirstSticker; id < nextStickerId; ++id)
            if (Node* sticker = getChildByTag(id)) into->drawNode(sticker);
        for (int id = kFirstPrint; id < nextPrintId; ++id)
            if (Node* print = getChildByTag(id)) into->drawNode(print);
    };
    // 2, 3, 4. One window-size picture at a time, each written for every toe
    // before the next is drawn over it: a target lives until the frame ends,
    // so three would be held at once beside the painting's own layers.
    RenderTarget* into = RenderTarget::create(w, h);
    if (!into) {
        log("toe pictures: no render target");
        fitToNail();
        return false;
    }

    // 5.
    const int t0 = toe();
    const int fingerPrint = t0 != 0 ? UserDefault::getInstance()->getIntegerForKey(
                                          getFormatedString(kNailPaintKey, t0).c_str(), 0)
                                    : 0;
    // 6. Every write is checked: a picture missing would be loaded by leg decoration.
    bool all = true;
    const std::vector<int> toes = targetToes(t0);
    if (toes.empty()) all = false;
    const struct {
        const char* name;
        std::function<void(RenderTarget*)> draw;
    } files[3] = {{kSavedPainting, [&](RenderTarget* t) { painting(t, false); }},
                  {kPhotoSave, [&](RenderTarget* t) { painting(t, true); }},
                  {kStickerSave, stickers}};
    for (const auto& f : files) {
        into->beginWithClear(0, 0, 0, 0);
        f.draw(into);
        into->end();
        Renderer::getInstance().flush();
        for (int t : toes) {
            const std::string name = getFormatedString(f.name, t);
            log("Path %s", (FileUtils::getInstance()->getWritablePath() + name).c_str());
            if (!into->saveToFile(name, true)) {
                log("%s not written", name.c_str());
                all = false;
            }
        }
    }
    fitToNail();
    if (isApplyToAll) {
        UserDefault* store = UserDefault::getInstance();
        for (int t : toes) {
            store->setIntegerForKey(getFormatedString(kNailPaintKey, t).c_str(), fingerPrint);
            store->flush();
        }
    }
    // 7.
    if (all) log("Image Captured Successfully");
    return all;
}
