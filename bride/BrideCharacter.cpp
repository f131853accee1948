/*
 * Assembles the bride's nodes from the placement of a stage and the pictures of the current look,
 * and keeps handles to them. createLayers has to run first, because buildFigure and buildHair read
 * the stage, scene layer and character layer it stores. DressSwitch and HairRebuild only change
 * nodes that already exist. A node that could not be made leaves a null handle, which later steps
 * test before use.
 */
#include "bride/BrideCharacter.h"

#include "app/Globals.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/SkeletonHelpers.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"

using namespace vx;
using namespace bride;

namespace {

Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// A part's picture at its design point, scaled (sx, sy) by the layer parent.
Sprite* addPicture(Node* parent, const BridePicture& picture, const Vec2& at, int z) {
    Sprite* sprite = createSprite(parent, picture.file, design(at), z);
    // A part that is not worn still gets its sprite, only hidden, so it can be shown later through
    // its handle.
    if (sprite) sprite->setVisible(picture.visible);
    return sprite;
}

}  // namespace

void BrideCharacter::build(Node* sceneLayer, BrideStage stage) {
    createLayers(sceneLayer, stage);
    buildFigure();
    if (placementFor(stage).hair) buildHair();
    DressSwitch();
}

Layer* BrideCharacter::createLayers(Node* sceneLayer, BrideStage stage) {
    _stage = stage;
    _sceneLayer = sceneLayer;
    const BridePlacement& place = placementFor(stage);
    _characterLayer = Layer::create();
    // Without a scene layer the new layer is returned unattached and the body layer is not set, so
    // on a fresh object buildFigure does nothing.
    if (!_characterLayer || !sceneLayer) return _characterLayer.get();
    _characterLayer->setPosition(design(place.characterAt));
    sceneLayer->addChild(_characterLayer.get(), place.characterZ);
    _bodyLayer = _characterLayer;
    if (place.bodyLayer) {
        _bodyLayer = Layer::create();
        if (_bodyLayer) {
            _bodyLayer->setPositionY(0);
            _characterLayer->addChild(_bodyLayer.get(), 4);
        }
    }
    if (place.fadeIn) {
        // The fade has to reach every picture inside the layers.
        _characterLayer->setCascadeOpacityEnabled(true);
        if (_bodyLayer) _bodyLayer->setCascadeOpacityEnabled(true);
        _characterLayer->setOpacity(0);
        _characterLayer->runAction(FadeIn::create(kFadeInTime));
    }
    return _characterLayer.get();
}

void BrideCharacter::buildFigure() {
    if (!_characterLayer || !_bodyLayer) return;
    const BridePlacement& place = placementFor(_stage);
    // The salon's lashes always carry a colour.
    if (place.lashColourRewrite && SelectedItem[kLashColourIndex] == 0) SelectedItem[kLashColourIndex] = 1;
    // Read after the rewrite above, so that in the salon lash 3 with colour 0 asks for
    // "Phase5_Dressup_EyeLash3_1.png" and not for a name ending in _0.
    const BridePictures p = bridePictures();

    Layer* parts = _bodyLayer.get();
    _body = addPicture(parts, p.body, kBody.at, kBody.z);
    _shoes = addPicture(parts, p.shoes, kShoes.at, kShoes.z);
    // The lower glove, hand and upper glove share z 5, so the order of these calls alone decides
    // which covers which.
    _lowerGlove = addPicture(parts, p.lowerGlove, kLowerGlove.at, kLowerGlove.z);
    _fullDress = addPicture(parts, p.fullDress, kFullDress.at, kFullDress.z);
    _bottom = addPicture(parts, p.bottom, kBottom.at, kBottom.z);
    _top = addPicture(parts, p.top, kTop.at, kTop.z);
    _hand = addPicture(parts, p.hand, kHand.at, kHand.z);
    _upperGlove = addPicture(parts, p.upperGlove, kUpperGlove.at, kUpperGlove.z);
    _handBag = addPicture(parts, p.handBag, kHandBag.at, kHandBag.z);

    _faceLayer = Layer::create();
    if (!_faceLayer) return;
    Node* faceParent = place.faceInScene && _sceneLayer ? _sceneLayer : _characterLayer.get();
    faceParent->addChild(_faceLayer.get(), kFaceLayerZ);
    if (place.faceShiftX != 0) _faceLayer->setPositionX(place.faceShiftX * designScale().sx);
    if (place.fadeIn) _faceLayer->setCascadeOpacityEnabled(true);

    Layer* face = _faceLayer.get();
    _faceWhite = addPicture(face, p.faceWhite, kFacePoint, kFaceZ);
    _eyeBalls = addPicture(face, p.eyeBalls, kFacePoint, kFaceZ);
    _face = addPicture(face, p.face, kFacePoint, kFaceZ);
    _blush = addPicture(face, p.blush, kFacePoint, kFaceZ);
    for (int k = 0; k < 4; ++k) _blushSet2[k] = addPicture(face, p.blushSet2[k], kFacePoint, kFaceZ);
    _eyeShadow = addPicture(face, p.eyeShadow, kFacePoint, kFaceZ);
    _eyeShadow2 = addPicture(face, p.eyeShadow2, kFacePoint, kFaceZ);
    _eyeLiner2 = addPicture(face, p.eyeLiner2, kFacePoint, kLinerZ);
    _eyeLiner = addPicture(face, p.eyeLiner, kFacePoint, kLinerZ);
    _eyeLashes = addPicture(face, p.eyeLashes, kFacePoint, kLashZ);
    _lowerLashes = addPicture(face, p.lowerLashes, kFacePoint, kLashZ);

    // In the dress-up the earrings join the hair in the scene layer, where their z 6 beats its 5.
    // In the show they stay inside the face layer, whose z 4 keeps them under the hair.
    Node* earParent = place.faceInScene && _sceneLayer ? _sceneLayer : face;
    _earRings = addPicture(earParent, p.earRings, kEarRingsAt, kEarRingsZ);
    if (_earRings) {
        const DesignScale d = designScale();
        _earRings->setScale(kEarRingsScaleX * d.sx, kEarRingsScaleY * d.sy);
        _earRings->setRotation(kEarRingsRotation);
    }
    // Belongs to the body parts, not the face: z 4 in the salon puts it below the parts at 5, z 6
    // elsewhere above them.
    _necklace = addPicture(parts, p.necklace, kNecklaceAt, place.necklaceZ);
    _lips = addPicture(face, p.lips, kFacePoint, kLipsZ);
}

void BrideCharacter::buildHair() {
    const BridePlacement& place = placementFor(_stage);
    Node* parent = place.hairInScene && _sceneLayer ? _sceneLayer : _characterLayer.get();
    if (!parent) return;
    _hair = createSkeletonAnimation(parent, kHairJson, kHairAtlas, kHairScale, design(place.hairAt), kHairZ);
    if (_hair) _hair->setAnimation(0, kIdle, true);
    // Made from picture 2 whatever the band, so the handle exists even for band 0, which only
    // hides it; band 5 swaps in "HairSalon_Crown_5.png".
    _crown =
        createSprite(parent, slotName(kCrownPicture, kCrownPlaceholderBand), design(place.crownAt), kCrownZ);
    if (_crown) {
        if (SelectedBand != 0)
            _crown->setTexture(TextureCache::getInstance()->addImage(slotName(kCrownPicture, SelectedBand)));
        else
            _crown->setVisible(false);
    }
    HairRebuild(_hair.get());
}

void BrideCharacter::DressSwitch() {
    // Nonzero means top and bottom, zero the full dress. bridePictures applies the same test, so
    // this matters when isDress changes after the figure was built.
    const bool separates = isDress != 0;
    if (_fullDress) _fullDress->setVisible(!separates);
    if (_top) _top->setVisible(separates);
    if (_bottom) _bottom->setVisible(separates);
}

void BrideCharacter::HideSlotSubStr(skel::SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return;
    for (const skel::SlotData& data : skeleton->getSkeletonData()->getSlots())
        if (skel::Slot* slot = skeleton->findSlot(data.name)) slot->setAlpha(0);
}

void BrideCharacter::HairRebuild(skel::SkeletonNode* skeleton) {
    if (!skeleton) return;
    // The plan names only slots to show, so without this step the slots of an earlier style would
    // stay on screen.
    HideSlotSubStr(skeleton);
    for (const SlotFade& step :
         hairRebuildPlan(choise_hair, choise_color_hair, choise_four_hair, choise_five_hair, temp_ex_work)) {
        // The plan stores a literal 0 for steps without a fade, so the exact comparison holds. The
        // other steps each start their own action, and the fades run side by side.
        if (step.seconds == 0)
            ShowSlot(skeleton, step.slot.c_str());
        else
            skeleton->runAction(FxFadeInSlot::create(step.seconds, step.slot.c_str()));
    }
}
