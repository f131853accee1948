// Painted toes on the legs: a toe's saved painting cut to the leg's nail
// shape and laid on the nail with its stickers' picture, when the painting
// scene hands a toe (or a whole foot) back; and the copy of the toe files and
// painted toes from one leg to the other.
#include <string>

#include "app/Globals.h"
#include "app/HostClasses.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/Host.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "footspa/PlayArea.h"
#include "footspa/PlayArea1Data.h"

using namespace vx;
using namespace leg;

namespace {

std::string inWritable(const char* pattern, int toe) {
    return FileUtils::getInstance()->getWritablePath() + getFormatedString(pattern, toe);
}

bool exists(const std::string& path) {
    return FileUtils::getInstance()->isFileExist(path);
}

// The side toe 1..10 belongs to.
Side sideOf(int toe) {
    return toe > kToesPerLeg ? kRight : kLeft;
}

bool isToe(int toe) {
    return toe >= 1 && toe <= kToes;
}

// Toe 1..10's nail of its leg.
int place(int toe) {
    return (toe - 1) % kToesPerLeg;
}

// The host's deletion, as the wipe of a toe asks for it; the cached picture
// goes too, so nothing shows the deleted file again.
void deletePicture(const char* pattern, int toe) {
    const std::string name = getFormatedString(pattern, toe);
    host::callStaticVoid(hostclass::kBridge, "deleteFile", "(Ljava/lang/String;)V", {name});
    TextureCache::getInstance()->removeTextureForKey(FileUtils::getInstance()->getWritablePath() + name);
}

// Source toe s's picture copied byte for byte over target toe d's; the
// target's cached picture is dropped, since a sprite may still hold it and
// would keep the cache serving the old file.
bool copyPicture(const char* pattern, int s, int d) {
    const std::string to = inWritable(pattern, d);
    const bool copied = FileUtils::getInstance()->copyFile(inWritable(pattern, s), to);
    TextureCache::getInstance()->removeTextureForKey(to);
    if (!copied) log("PlayArea: %s not copied", to.c_str());
    return copied;
}

}  // namespace

Sprite* PlayArea::maskedSpriteWithSprite(Sprite* picture, Sprite* mask, float x, float y) {
    if (!picture || !mask) return nullptr;
    // 1.
    const Vec2 pictureWas = picture->getPosition(), maskWas = mask->getPosition();
    // 2.
    const Size m = mask->getContentSize(), p = picture->getContentSize();
    mask->setPosition(m.width / 2, m.height / 2);
    picture->setPosition(p.width / 2 - maskWas.x + m.width / 2 - x,
                         p.height / 2 - maskWas.y + m.height / 2 + y);
    // 3. The mask's alpha is copied in, the picture multiplied by it.
    Sprite* result = nullptr;
    if (RenderTarget* target = RenderTarget::create(static_cast<int>(m.width), static_cast<int>(m.height))) {
        if (Texture2D* texture = mask->getTexture()) texture->setAliasTexParameters();
        const BlendFunc maskBlend = mask->getBlendFunc(), pictureBlend = picture->getBlendFunc();
        mask->setBlendFunc({GL_ONE, GL_ZERO});
        picture->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
        target->begin();
        target->drawNode(mask);
        target->drawNode(picture);
        target->end();
        Renderer::getInstance().flush();
        mask->setBlendFunc(maskBlend);
        picture->setBlendFunc(pictureBlend);
        // 4.
        if (!target->saveToFile(kMaskedFile, false)) log("PlayArea: %s not written", kMaskedFile);
        // 5. GL keeps the bottom row first: flipped, the sprite shows the cut upright.
        result = Sprite::createWithTexture(target->getTexture());
        if (result) {
            result->setFlippedY(true);
            result->setPosition(maskWas);
        }
    }
    picture->setPosition(pictureWas);
    mask->setPosition(maskWas);
    return result;
}

bool PlayArea::startCut(const std::string& paintingPath, const Vec2& pictureAt, int shape) {
    endCut();
    // Read from the file as it is now, whoever wrote it last.
    TextureCache::getInstance()->removeTextureForKey(paintingPath);
    paintedPicture = Sprite::create(paintingPath);
    nailMask = Sprite::create(getFormatedString(kNailPicture, shape));
    if (!paintedPicture || !nailMask) {
        log("PlayArea: no painting to cut in %s", paintingPath.c_str());
        paintedPicture = nailMask = nullptr;
        return false;
    }
    paintedPicture->setPosition(designPoint(pictureAt));
    addChild(paintedPicture.get(), kPaintedPictureZ);
    // Where the painting scene draws and saves the nail.
    nailMask->setPosition(designPoint(toe::kNailAt));
    addChild(nailMask.get(), kNailMaskZ);
    return true;
}

void PlayArea::endCut() {
    // The full-window painting is read again for the next cut: the cache need not keep it.
    if (paintedPicture && paintedPicture->getTexture())
        TextureCache::getInstance()->removeTexture(paintedPicture->getTexture());
    // The sprite itself lives on in the release pool until the frame ends;
    // letting go of the painting now keeps the cuts of a whole leg, made in
    // one frame, from holding a full-window picture each.
    if (paintedPicture) paintedPicture->setTexture(static_cast<Texture2D*>(nullptr));
    for (auto* temporary : {&paintedPicture, &nailMask}) {
        if (*temporary) (*temporary)->removeFromParent();
        *temporary = nullptr;
    }
}

void PlayArea::layPaintedNail(int toe, Painting how) {
    RefPtr<Sprite>& slot = paintedToeNails[toe - 1];
    if (slot) slot->removeFromParent();
    slot = nullptr;
    Sprite* nail = toeNails[sideOf(toe)][place(toe)].get();
    Layer* layer = legLayer(sideOf(toe));
    Sprite* cut = maskedSpriteWithSprite(paintedPicture.get(), nailMask.get(), 0, 0);
    if (!nail || !layer || !cut) return;
    layer->addChild(cut, kPainted[how].nailZ);
    cut->setPosition(nail->getPosition());
    cut->setScale(nail->getScaleX(), nail->getScaleY());
    cut->setRotation(nail->getRotation());
    slot = cut;
}

void PlayArea::layPaintedSticker(int toe, const std::string& path, Painting how) {
    RefPtr<Sprite>& slot = paintedToeStickers[toe - 1];
    if (slot) slot->removeFromParent();
    slot = nullptr;
    const Side side = sideOf(toe);
    Sprite* nail = toeNails[side][place(toe)].get();
    Layer* layer = legLayer(side);
    Sprite* sticker = nail && layer ? Sprite::create(path) : nullptr;
    if (!sticker) return;
    const PaintedLayout& layout = kPainted[how];
    layer->addChild(sticker, layout.stickerZ[side]);
    sticker->setPosition(nail->getPosition() + designPoint(layout.stickerOffset[side][place(toe)]));
    sticker->setScale(nail->getScaleX(), nail->getScaleY());
    if (layout.stickerTurns) sticker->setRotation(nail->getRotation());
    slot = sticker;
}

// --- the hand-back ---------------------------------------------------------------------------

void PlayArea::left_finger_1_schedule() {
    if (!isPlayarea && !isApplyToAll) return;
    // The left leg first: after the done branch both legs show.
    const bool left = leftLegLayer && leftLegLayer->isVisible();
    const bool right = rightLegLayer && rightLegLayer->isVisible();
    const int t = isPlayarea_finger_1;
    // One hand-back a frame: a single toe before the foot.
    const bool single = isPlayarea;
    (single ? isPlayarea : isApplyToAll) = false;
    if (!left && !right) return;
    const Side side = left ? kLeft : kRight;
    if (!isToe(t) || sideOf(t) != side) {
        log("PlayArea: toe %d is not on the leg on screen; nothing rebuilt", t);
        return;
    }
    const std::string painting = inWritable(toe::kPhotoSave, t), sticker = inWritable(toe::kStickerSave, t);
    if (!exists(painting) || !exists(sticker)) {
        log("PlayArea: toe %d's pictures are missing; nothing rebuilt", t);
        return;
    }
    if (single) {
        rebuildToe(t, side);
        log("PlayArea: toe %d painted", t);
    } else {
        rebuildFive(t, side);
        log("PlayArea: toe %d painted on all five", t);
    }
}

void PlayArea::rebuildToe(int t, Side side) {
    // 1, 2.
    if (!startCut(inWritable(toe::kPhotoSave, t), side == kLeft ? kPaintedPictureLeft : kPaintedPictureRight,
                  nailShapeNo(side)))
        return;
    // 3, 4. The old sticker sprite may hold the cached picture of the file rewritten since.
    const std::string sticker = inWritable(toe::kStickerSave, t);
    TextureCache::getInstance()->removeTextureForKey(sticker);
    layPaintedNail(t, kOneToe);
    layPaintedSticker(t, sticker, kOneToe);
    // 5.
    endCut();
}

void PlayArea::rebuildFive(int t, Side side) {
    // One painting and one mask serve the five cuts.
    if (!startCut(inWritable(toe::kPhotoSave, t), kPaintedPictureRight, nailShapeNo(side))) return;
    const std::string sticker = inWritable(toe::kStickerSave, t);
    TextureCache::getInstance()->removeTextureForKey(sticker);
    for (int k = 1; k <= kToesPerLeg; ++k) {
        const int each = side * kToesPerLeg + k;
        layPaintedNail(each, kAllFive);
        layPaintedSticker(each, sticker, kAllFive);
    }
    endCut();
}

// --- the copy between legs -------------------------------------------------------------------

void PlayArea::ApplyLeftToRight() {
    copyToes(kLeft);
}

void PlayArea::ApplyRightToLeft() {
    copyToes(kRight);
}

void PlayArea::copyToes(Side from) {
    TextureCache::getInstance()->removeUnusedTextures();
    // Five paintings and five sticker pictures pass through in this frame.
    returnFreedMemory();
    FileUtils* files = FileUtils::getInstance();
    UserDefault* store = UserDefault::getInstance();
    const int first = from * kToesPerLeg + 1;
    const int shift = from == kLeft ? kToesPerLeg : -kToesPerLeg;
    // A source toe without a picture leaves the target toe without it too:
    // its sprite, its cached texture and its file.
    auto dropFromTarget = [](RefPtr<Sprite>& slot, const char* pattern, int d) {
        if (slot) {
            slot->removeFromParent();
            slot = nullptr;
            demoClass::removeTexcher(d);
        }
        deletePicture(pattern, d);
    };
    for (int s = first; s < first + kToesPerLeg; ++s) {
        const int d = s + shift;
        // 1. The record goes as a dictionary; a source without one leaves none.
        const std::string record = inWritable(toe::kRecordFile, s), target = inWritable(toe::kRecordFile, d);
        if (exists(record)) {
            if (!writeValueMapToFile(valueMapFromFile(record), target))
                log("PlayArea: %s not written", target.c_str());
        } else if (exists(target) && !files->removeFile(target)) {
            log("PlayArea: %s not removed", target.c_str());
        }
        // 2.
        if (exists(inWritable(toe::kSavedPainting, s)))
            copyPicture(toe::kSavedPainting, s, d);
        else
            deletePicture(toe::kSavedPainting, d);
        // 3. The nail is cut in the source leg's shape.
        if (exists(inWritable(toe::kPhotoSave, s))) {
            if (copyPicture(toe::kPhotoSave, s, d) &&
                startCut(inWritable(toe::kPhotoSave, d), kPaintedPictureRight, nailShapeNo(from))) {
                layPaintedNail(d, kCopied);
                endCut();
            }
        } else {
            dropFromTarget(paintedToeNails[d - 1], toe::kPhotoSave, d);
        }
        // 4.
        const int print = store->getIntegerForKey(getFormatedString(toe::kNailPaintKey, s).c_str(), 0);
        store->setIntegerForKey(getFormatedString(toe::kNailPaintKey, d).c_str(), print);
        store->flush();
    }
    // 5.
    for (int s = first; s < first + kToesPerLeg; ++s) {
        const int d = s + shift;
        if (exists(inWritable(toe::kStickerSave, s))) {
            if (copyPicture(toe::kStickerSave, s, d))
                layPaintedSticker(d, inWritable(toe::kStickerSave, d), kCopied);
        } else {
            dropFromTarget(paintedToeStickers[d - 1], toe::kStickerSave, d);
        }
    }
}
