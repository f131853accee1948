#pragma once
// The fourth series' dressed character, shared by the dress-up and the photo
// scene: 26 layers straight in the scene layer, dressed from the look record
// (Menage_ALl_Item, Color_Piker) at the moment the scene is built. Later
// changes of the record do not follow by themselves; the dress-up swaps
// pictures on the handles below as the player chooses. Neither step writes
// the record.
//
// How a scene uses it (a SalonCharacter member of the scene layer):
//   _character.buildDressedCharacter(this, [this] { ...right after the eyeball... });
//   ... the scene's own panels ...
//   _character.dressFromLookRecord([this](int slot, int item) { ...panels for that slot... });
#include <array>
#include <functional>

#include "common/SpriteWithHue.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "salon/SalonCharacterData.h"

namespace salon {

class SalonCharacter {
  public:
    // Every layer with its sparkle, the makeup slots applied right after
    // their layers. `afterEyeBall` runs once the eyeball stands, so what it
    // adds at z 0 draws behind the body and every later layer.
    void buildDressedCharacter(vx::Node* sceneLayer, const std::function<void()>& afterEyeBall = {});
    // The dress-up slots in the record's order (3, 14, 7, 11, 12, 13, 15, 16,
    // 18, 10, 9); `afterSlot` runs right after a slot holding an item (not 50)
    // has dressed its layer.
    void dressFromLookRecord(const std::function<void(int slot, int item)>& afterSlot = {});

    vx::Sprite* layer(CharacterLayer which) const { return _layers[which].get(); }
    // The hue sprite of a hue row; null for a plain row.
    SpriteWithHue* hueLayer(CharacterLayer which) const;
    // Tools 3..11; null for any other number.
    vx::Sprite* wornSparkle(int tool) const;

    vx::Sprite* bodyShadow() const { return layer(kBodyShadow); }
    SpriteWithHue* sareeBack() const { return hueLayer(kSareeBack); }
    vx::Sprite* eyeBack() const { return layer(kEyeBack); }
    vx::Sprite* eyeBall() const { return layer(kEyeBall); }
    vx::Sprite* dollBody() const { return layer(kDollBody); }
    vx::Sprite* shoes() const { return layer(kShoes); }
    SpriteWithHue* sareeFront() const { return hueLayer(kSareeFront); }
    SpriteWithHue* wornKandoro() const { return hueLayer(kWornKandoro); }
    vx::Sprite* handRight() const { return layer(kHandRight); }
    vx::Sprite* handLeft() const { return layer(kHandLeft); }
    vx::Sprite* eyeBrow() const { return layer(kEyeBrow); }
    SpriteWithHue* wornUpNecklace() const { return hueLayer(kWornUpNecklace); }
    SpriteWithHue* wornMiddleNecklace() const { return hueLayer(kWornMiddleNecklace); }
    SpriteWithHue* wornLongNecklace() const { return hueLayer(kWornLongNecklace); }
    SpriteWithHue* wornNosePin() const { return hueLayer(kWornNosePin); }
    vx::Sprite* lipsOverlay() const { return layer(kLipsOverlay); }
    SpriteWithHue* bindiOverlay() const { return hueLayer(kBindiOverlay); }
    SpriteWithHue* blushOverlay() const { return hueLayer(kBlushOverlay); }
    SpriteWithHue* eyeShadowOverlay() const { return hueLayer(kEyeShadowOverlay); }
    vx::Sprite* eyeLinerOverlay() const { return layer(kEyeLinerOverlay); }
    vx::Sprite* eyeLashOverlay() const { return layer(kEyeLashOverlay); }
    SpriteWithHue* wornHair() const { return hueLayer(kWornHair); }
    SpriteWithHue* wornEarring() const { return hueLayer(kWornEarring); }
    SpriteWithHue* wornTikka() const { return hueLayer(kWornTikka); }
    SpriteWithHue* wornBangles() const { return hueLayer(kWornBangles); }
    SpriteWithHue* wornBajubandh() const { return hueLayer(kWornBajubandh); }

  private:
    void applyMakeupSlot(CharacterLayer which);
    std::array<vx::RefPtr<vx::Sprite>, kCharacterLayerCount> _layers;
    std::array<vx::RefPtr<vx::Sprite>, kLastTool + 1> _wornSparkles;
};

}  // namespace salon
