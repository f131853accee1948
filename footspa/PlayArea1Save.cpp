// Saving the toe: done for this toe, apply to all for the five toes of its
// foot; the three pictures and the records, then back to leg decoration.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/FxMask.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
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
    // 1.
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
        into->begin();
        if (savedPainting) into->drawNode(savedPainting.get());
        if (baseCanvas) into->drawNode(baseCanvas.get());
        for (auto& layer : layers) into->drawNode(layer.get());
        if (withPrint && fingerPrintOverlay) into->drawNode(fingerPrintOverlay.get());
        into->end();
    };
    // 2, 3.
    RenderTarget* a = RenderTarget::create(w, h);
    RenderTarget* b = RenderTarget::create(w, h);
    RenderTarget* c = RenderTarget::create(w, h);
    if (!a || !b || !c) {
        log("toe pictures: no render target");
        fitToNail();
        return false;
    }
    painting(a, true);
    painting(b, false);
    // 4.
    c->begin();
    for (int id = kFirstSticker; id < nextStickerId; ++id)
        if (Node* sticker = getChildByTag(id)) c->drawNode(sticker);
    for (int id = kFirstPrint; id < nextPrintId; ++id)
        if (Node* print = getChildByTag(id)) c->drawNode(print);
    c->end();
    Renderer::getInstance().flush();
    fitToNail();

    // 5.
    const int t0 = toe();
    const int fingerPrint = t0 != 0 ? UserDefault::getInstance()->getIntegerForKey(
                                          getFormatedString(kNailPaintKey, t0).c_str(), 0)
                                    : 0;
    // 6. Every write is checked: a picture missing would be loaded by leg decoration.
    bool all = true;
    const std::vector<int> toes = targetToes(t0);
    if (toes.empty()) all = false;
    for (int t : toes) {
        const struct {
            RenderTarget* image;
            const char* name;
        } files[3] = {{b, kSavedPainting}, {a, kPhotoSave}, {c, kStickerSave}};
        for (const auto& f : files) {
            const std::string name = getFormatedString(f.name, t);
            log("Path %s", (FileUtils::getInstance()->getWritablePath() + name).c_str());
            if (!f.image->saveToFile(name, true)) {
                log("%s not written", name.c_str());
                all = false;
            }
        }
        if (isApplyToAll) {
            UserDefault* store = UserDefault::getInstance();
            store->setIntegerForKey(getFormatedString(kNailPaintKey, t).c_str(), fingerPrint);
            store->flush();
        }
    }
    // 7.
    if (all) log("Image Captured Successfully");
    return all;
}
