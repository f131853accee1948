#pragma once
// The dressed bride of the hair salon, the dress-up and the photo show: body,
// dress, makeup, jewellery and (in the dress-up and the show) the styled hair
// and the crown, all assembled from the bride's look globals at the moment
// the scene is built. Later changes of the records do not follow by
// themselves; a scene swaps pictures on the handles below as the player
// chooses.
//
// How a scene uses it (a BrideCharacter member of the scene layer):
//   dress-up, show:  _bride.build(this, bride::BrideStage::Dressup);   // or ::Show
//                    everything in order: the layers, body and dress, the
//                    face, earrings, necklace and lips, the style skeleton
//                    with the hair rebuilt from the hair choices, the crown,
//                    then the dress switch.
//   hair salon:      _bride.createLayers(this, bride::BrideStage::HairSalon);
//                    ... the salon's own back hair into characterLayer() ...
//                    _bride.buildFigure();
//                    ... front hair and shadow ...
//                    _bride.DressSwitch();
//                    The salon grows its hair itself and makes its own crown.
// The element handles are null until built (and stay null for parts a stage
// does not have).
#include "bride/BrideCharacterData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

class BrideCharacter {
  public:
    // The whole bride in the dress-up's order (hair and crown only where the
    // stage has them).
    void build(vx::Node* sceneLayer, bride::BrideStage stage);

    // The character layer (and the show's body layer) in the scene layer.
    vx::Layer* createLayers(vx::Node* sceneLayer, bride::BrideStage stage);
    // Body and dress items, the face layer with its pictures, earrings,
    // necklace and lips. In the hair salon makeup index 5 at 0 is first
    // written as 1 (the record itself changes).
    void buildFigure();
    // The style skeleton from "Hair_.json" / "Hair_.atlas" through the
    // skeleton cache, "Idle" on track 0, then the crown picture and the hair
    // rebuild.
    void buildHair();
    // Full dress, or top and bottom, by isDress.
    void DressSwitch();
    // Every slot transparent, then the slots the hair choices select shown
    // (at once or faded in). A slot the skeleton lacks is skipped.
    void HairRebuild(vx::skel::SkeletonNode* skeleton);
    // Every slot of the skeleton's data, in order, to alpha 0; unlike the free
    // HideSlotSubStr helper this matches no names, it hides them all.
    void HideSlotSubStr(vx::skel::SkeletonNode* skeleton);

    bride::BrideStage stage() const { return _stage; }
    vx::Layer* characterLayer() const { return _characterLayer.get(); }
    // The body parts' parent: the show's body layer, else the character layer.
    vx::Layer* bodyLayer() const { return _bodyLayer.get(); }
    vx::Layer* faceLayer() const { return _faceLayer.get(); }

    vx::Sprite* body() const { return _body.get(); }
    vx::Sprite* shoes() const { return _shoes.get(); }
    vx::Sprite* lowerGlove() const { return _lowerGlove.get(); }  // "Gloves1", under the hand
    vx::Sprite* fullDress() const { return _fullDress.get(); }
    vx::Sprite* bottom() const { return _bottom.get(); }
    vx::Sprite* top() const { return _top.get(); }
    vx::Sprite* hand() const { return _hand.get(); }
    vx::Sprite* upperGlove() const { return _upperGlove.get(); }  // "Gloves2", over the hand
    vx::Sprite* handBag() const { return _handBag.get(); }

    vx::Sprite* faceWhite() const { return _faceWhite.get(); }
    vx::Sprite* eyeBalls() const { return _eyeBalls.get(); }
    vx::Sprite* face() const { return _face.get(); }
    vx::Sprite* blush() const { return _blush.get(); }
    // k = 1..4.
    vx::Sprite* blushSet2(int k) const { return _blushSet2[k - 1].get(); }
    vx::Sprite* eyeShadow() const { return _eyeShadow.get(); }
    vx::Sprite* eyeShadow2() const { return _eyeShadow2.get(); }
    vx::Sprite* eyeLiner2() const { return _eyeLiner2.get(); }
    vx::Sprite* eyeLiner() const { return _eyeLiner.get(); }
    vx::Sprite* eyeLashes() const { return _eyeLashes.get(); }
    vx::Sprite* lowerLashes() const { return _lowerLashes.get(); }
    vx::Sprite* earRings() const { return _earRings.get(); }
    vx::Sprite* necklace() const { return _necklace.get(); }
    vx::Sprite* lips() const { return _lips.get(); }

    vx::skel::SkeletonNode* hair() const { return _hair.get(); }
    vx::Sprite* crown() const { return _crown.get(); }

  private:
    bride::BrideStage _stage = bride::BrideStage::HairSalon;
    vx::Node* _sceneLayer = nullptr;  // owns this object, so not retained
    vx::RefPtr<vx::Layer> _characterLayer, _bodyLayer, _faceLayer;
    vx::RefPtr<vx::Sprite> _body, _shoes, _lowerGlove, _fullDress, _bottom, _top, _hand, _upperGlove,
        _handBag;
    vx::RefPtr<vx::Sprite> _faceWhite, _eyeBalls, _face, _blush, _blushSet2[4], _eyeShadow, _eyeShadow2,
        _eyeLiner2, _eyeLiner, _eyeLashes, _lowerLashes, _earRings, _necklace, _lips;
    vx::RefPtr<vx::skel::SkeletonNode> _hair;
    vx::RefPtr<vx::Sprite> _crown;
};
