// The design board's pictures: the saved design the character wears, the
// camera's screen capture, and the masked capture the class offers.
#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "jewellery/Character_With_Jewellery.h"
#include "jewellery/JewelleryDesignView.h"

using namespace vx;
using namespace jewellery;

namespace {

void tapButton() {
    AudioEngine::getInstance().playEffect("Tapbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Hands back a raw pointer that may be null, so saveDesign and PhotoSave put it in a RefPtr and
// test it before drawing. The casts cut fractions off the window size: a width of 767.5 gives 767
// pixels.
RenderTarget* windowTarget() {
    const Size win = Director::getInstance()->getWinSize();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target) target->setPosition(win.width / 2, win.height / 2);
    return target;
}

// Saves into the writable folder; logs where, and whether it worked.
bool savePicture(RenderTarget* target, const std::string& file) {
    // The joined path serves the log lines; saveToFile itself gets the bare file name. A null
    // target takes the same failure branch as a failed write.
    const std::string path = FileUtils::getInstance()->getWritablePath() + file;
    log("%s", path.c_str());
    if (!target || !target->saveToFile(file, true)) {
        log("Image not saved: %s could not be written", path.c_str());
        return false;
    }
    log("Image Captured Successfully");
    return true;
}

}  // namespace

// Draws Design_Layer alone, so buttons and panels outside that layer stay out of the picture. The
// result is true only after the file was written, which Next_Action relies on before it sets a
// flag.
bool JewelleryDesignView::saveDesign(const std::string& file) {
    RefPtr<RenderTarget> target(windowTarget());
    if (!target || !Design_Layer) {
        log("Image not saved: no picture to draw %s into", file.c_str());
        return false;
    }
    target->begin();
    target->drawNode(Design_Layer.get());
    target->end();
    // Drawing still queued has to be carried out before savePicture reads the target.
    Renderer::getInstance().flush();
    UserDefault::getInstance()->flush();
    return savePicture(target.get(), file);
}

void JewelleryDesignView::Next_Action(Ref*) {
    tapButton();
    // Pictures loaded by name after this are read from disk again, so the
    // character shows the picture just written.
    TextureCache::getInstance()->removeAllTextures();
    // The flag says the file holds this run's design: it is set only once the
    // file was written, so a failed save never shows an older picture.
    switch (JewelleryNo) {
        case kCrown:
            if (saveDesign("image_crown.png")) Homecrown = 1;
            break;
        case kNecklace:
            if (saveDesign("image_neckless.png")) Homeneckless = 1;
            break;
        case kBracelet:
            if (saveDesign("image_breclet.png")) Homebreslet = 1;
            break;
        default:
            break;
    }
    // The scene changes whatever saveDesign returned, and also when JewelleryNo matched none of
    // the three kinds.
    Director::getInstance()->replaceScene(Character_With_Jewellery::createScene());
}

void JewelleryDesignView::Camera_backAction(Ref*) {
    tapButton();
    PhotoSave();
    scheduleOnce([this](float) { Photo_Get(); }, 0.1f, "Photo_Get");
}

void JewelleryDesignView::Camera_frontAction(Ref*) {
    tapButton();
    CameraButtonShow();
}

// Captures the parent, not just this layer, so siblings of the board are in the picture too.
// Without a parent nothing is drawn, but the target is still written.
void JewelleryDesignView::PhotoSave() {
    TextureCache::getInstance()->removeAllTextures();
    RefPtr<RenderTarget> target(windowTarget());
    if (!target) return;
    target->begin();
    if (Node* scene = getParent()) target->drawNode(scene);
    target->end();
    Renderer::getInstance().flush();
    UserDefault::getInstance()->flush();
    savePicture(target.get(), "image_save.png");
}

// Leaves the board as it was when the file, the layer or the sprite is missing. Once added to
// Design_Layer, the photo is part of what saveDesign draws.
void JewelleryDesignView::Photo_Get() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + "Camera_ScreenshotUI.png";
    if (!FileUtils::getInstance()->isFileExist(path) || !Design_Layer) return;
    Sprite* photo = Sprite::create(path);
    if (!photo) return;
    const DesignScale d = designScale();
    Photo_Sprite = photo;
    photo->setPosition(390 * d.sx, 528 * d.sx);
    photo->setScale(d.avg * 0.72f);
    Design_Layer->addChild(photo, 50);
}

// Cuts the part of the picture that lies under the mask into a new sprite the size of the mask.
// Both sprites are moved and given new blend functions for this; their positions are put back at
// the end, their blend functions are not. The result is null if an input, the target or the new
// sprite is missing.
Sprite* JewelleryDesignView::maskedSpriteWithSprite(Sprite* textureSprite, Sprite* maskSprite, float x,
                                                    float y) {
    if (!textureSprite || !maskSprite) return nullptr;
    const Vec2 texturePosition = textureSprite->getPosition(), maskPosition = maskSprite->getPosition();
    const Size t = textureSprite->getContentSize(), m = maskSprite->getContentSize();
    // Treats the picture as if its lower left corner stood at the origin, then shifts it so the
    // mask's area falls on the target. With a picture 400 wide, a mask 100 wide at 250 and x = 0,
    // the centre goes to 200 - 250 + 50 = 0, so the target shows picture columns 200 to 300. A
    // positive x moves the picture left, a positive y moves it up.
    textureSprite->setPosition(t.width / 2 - maskPosition.x + m.width / 2 - x,
                               t.height / 2 - maskPosition.y + m.height / 2 + y);
    maskSprite->setPosition(m.width / 2, m.height / 2);

    RefPtr<RenderTarget> target(RenderTarget::create(static_cast<int>(m.width), static_cast<int>(m.height)));
    Sprite* result = nullptr;
    if (target) {
        // The mask is copied unblended, so its alpha is in the target before the picture is drawn.
        // The picture is then multiplied by that alpha: 0 wipes it out, 1 keeps it whole. Swapping
        // the two draws would break the cut.
        maskSprite->setBlendFunc(BlendFunc{GL_ONE, GL_ZERO});
        if (Texture2D* texture = maskSprite->getTexture()) texture->setAliasTexParameters();
        textureSprite->setBlendFunc(BlendFunc{GL_DST_ALPHA, GL_ZERO});
        target->begin();
        target->drawNode(maskSprite);
        target->drawNode(textureSprite);
        target->end();
        Renderer::getInstance().flush();
        // An unset Photo_main counts as 0, which gives Photo_click_0.png.
        const int number = UserDefault::getInstance()->getIntegerForKey("Photo_main", 0);
        const std::string file = "Photo_click_" + std::to_string(number) + ".png";
        log("%s", (FileUtils::getInstance()->getWritablePath() + file).c_str());
        target->saveToFile(file, true);
        result = Sprite::createWithTexture(target->getTexture());
        // A render target's texture holds its rows bottom up, so the sprite is flipped to stand
        // upright.
        if (result) result->setFlippedY(true);
    }
    textureSprite->setPosition(texturePosition);
    maskSprite->setPosition(maskPosition);
    if (result) result->setPosition(maskPosition);
    return result;
}
