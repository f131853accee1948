// The camera routine of the photo show: the set without its buttons, saved
// as a picture and shown in the photo pop-up.
#include "app/demoClass.h"
#include "bride/Phase6_Show.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace show;

// Renders the running scene into an off-screen target, saves it, then reads the file back as the
// pop-up's picture. Hiding the buttons, showing the capture frame and changing the scene's scale
// last only for the render; all are undone before the result of the save is looked at, so a failed
// save leaves the set ready to play.
void Phase6_Show::TakePhoto() {
    AudioEngine::getInstance().playEffect(kCameraClick, false, 1.0f, 0.0f, 1.0f);
    TextureCache::getInstance()->removeUnusedTextures();
    // Each photo goes to the same path, so a picture cached from an earlier shot must be gone
    // before addImage asks for that path again.
    TextureCache::getInstance()->removeAllTextures();

    RenderTarget* target = RenderTarget::create(kPhotoWidth, kPhotoHeight);
    if (target) target->setPosition(kScreenCentre);

    std::vector<Node*> hidden;
    auto hideForPhoto = [&hidden](Node* node) {
        // Only nodes that were showing are recorded, so a button that was already hidden stays
        // hidden after the shot.
        if (!node || !node->isVisible()) return;
        node->setVisible(false);
        hidden.push_back(node);
    };
    for (auto& button : _sideButtons) hideForPhoto(button.get());
    hideForPhoto(_menu.get());
    for (auto& button : _effectButtons) hideForPhoto(button.get());
    if (_captureFrame) _captureFrame->setVisible(true);

    Scene* scene = Director::getInstance()->getRunningScene();
    log("getsscalex===%f", scene ? scene->getScaleX() : 1.0f);
    const float scaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1);
    bool saved = false;
    if (target && scene) {
        target->begin();
        target->drawNode(scene);
        target->end();
    }
    if (_captureFrame) _captureFrame->setVisible(false);
    for (Node* node : hidden) node->setVisible(true);
    if (scene) scene->setScaleY(scaleY);

    // saveToFile writes the rows top first, so the picture comes out upright.
    if (target) saved = target->saveToFile(kPhotoFile, false);
    const std::string path = FileUtils::getInstance()->getWritablePath() + kPhotoFile;
    if (!saved) {
        // Nothing to show or hand on: the player keeps playing.
        log("Image not saved: %s", path.c_str());
        return;
    }
    log("Image Captured Successfully");
    log("%s", path.c_str());
    if (_photoPicture) _photoPicture->setTexture(TextureCache::getInstance()->addImage(path));
    if (_photoPopup) {
        _photoPopup->stopAllActions();
        _photoPopup->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(kPhotoGrow, 1)),
                                                DelayTime::create(kPhotoShown),
                                                ScaleTo::create(kPhotoShrink, 0), nullptr));
    }
    // The 4 s lock equals the pop-up's 0.5 s grow, 3 s rest and 0.5 s shrink.
    lockFor(kPhotoLock);
    demoClass::saveToGallry(kPhotoFile);
}
