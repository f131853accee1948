/*
 * Turns the layer tables and the look record into sprites on a scene layer. The build walks the
 * rows in order, keeps a handle for each layer, hangs the jewel sparkles on their layers and
 * applies a makeup slot as soon as its layer stands. The dressing pass works through those
 * handles, so it needs the build first; without it the handles are null and no sprite changes,
 * though the callbacks still run.
 */
#include "salon/SalonCharacter.h"

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "salon/SalonShared.h"

using namespace vx;

namespace salon {

namespace {

// Shows the layer as well as swapping its picture, because the jewellery rows are hidden at build.
void dressHue(SpriteWithHue* sprite, const char* pattern, int item, float hue) {
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->setTexture(getFormatedString(pattern, item));
    sprite->setHue(hue);
}

}  // namespace

// The downcast holds because the build makes a SpriteWithHue for exactly the rows whose hue flag
// is set.
SpriteWithHue* SalonCharacter::hueLayer(CharacterLayer which) const {
    return kCharacterRows[which].hue ? static_cast<SpriteWithHue*>(_layers[which].get()) : nullptr;
}

Sprite* SalonCharacter::wornSparkle(int tool) const {
    return tool >= kFirstJewelTool && tool <= kLastTool ? _wornSparkles[tool].get() : nullptr;
}

void SalonCharacter::buildDressedCharacter(Node* sceneLayer, const std::function<void()>& afterEyeBall) {
    if (!sceneLayer) return;
    const DesignScale d = designScale();
    for (int i = 0; i < kCharacterLayerCount; ++i) {
        const CharacterRow& row = kCharacterRows[i];
        const Vec2 at(row.at.x * d.sx, row.at.y * d.sy);
        Sprite* sprite = nullptr;
        if (row.hue) {
            if (SpriteWithHue* hue = SpriteWithHue::create(row.picture)) {
                hue->setPosition(at);
                sceneLayer->addChild(hue, row.z);
                sprite = hue;
            }
        } else {
            sprite = createSprite(sceneLayer, row.picture, at, row.z);
        }
        // Stored even when null, so a picture that fails to load leaves an empty handle and the
        // loop goes on. A missing eyeball also skips the callback.
        _layers[i] = sprite;
        if (!sprite) continue;
        sprite->setVisible(row.shown);
        if (i == kBodyShadow) {
            sprite->setOpacity(kShadowOpacity);
            sprite->setScale(kShadowScale);
        }
        // The sparkle sits at half the layer's content size, its centre, and is filed under the
        // tool number, not the layer index.
        for (const SparkleRow& sparkle : kSparkleRows) {
            if (sparkle.layer != i) continue;
            const Size size = sprite->getContentSize();
            Sprite* child = createSprite(sprite, sparkle.picture, size.width / 2, size.height / 2);
            _wornSparkles[sparkle.tool] = child;
            runSparkleTwinkle(child);
        }
        applyMakeupSlot(static_cast<CharacterLayer>(i));
        if (i == kEyeBall && afterEyeBall) afterEyeBall();
    }
}

// A layer has at most one makeup slot, so the first match ends the search. Item 3 in slot 8 gives
// the bindi layer Dressup_Used_Bindi_3.png, shows it and applies Color_Piker[8]; item 50 leaves
// the layer as built.
void SalonCharacter::applyMakeupSlot(CharacterLayer which) {
    for (const MakeupSlot& m : kMakeupSlots) {
        if (m.layer != which) continue;
        const int item = Menage_ALl_Item[m.slot];
        Sprite* sprite = layer(which);
        if (item == kNone || !sprite) return;
        sprite->setTexture(getFormatedString(m.pattern, item));
        if (m.show) sprite->setVisible(true);
        if (m.hue) hueLayer(which)->setHue(Color_Piker[m.slot]);
        return;
    }
}

void SalonCharacter::dressFromLookRecord(const std::function<void(int slot, int item)>& afterSlot) {
    auto after = [&afterSlot](int slot) {
        if (afterSlot && Menage_ALl_Item[slot] != kNone) afterSlot(slot, Menage_ALl_Item[slot]);
    };

    // The hair keeps its own picture at hue 0 until one is chosen.
    if (const int item = Menage_ALl_Item[kHairSlot]; item != kNone)
        dressHue(wornHair(), kHairPattern, item, Color_Piker[kHairSlot]);
    after(kHairSlot);

    // The sari takes its hue whatever the slot holds, so the default one is
    // tinted too.
    const float sareeHue = Color_Piker[kSareeSlot];
    if (SpriteWithHue* front = sareeFront()) front->setHue(sareeHue);
    if (SpriteWithHue* back = sareeBack()) back->setHue(sareeHue);
    // Neither layer needs showing for most items, since both sari rows are visible at build; item
    // 0 alone forces the back visible.
    if (const int item = Menage_ALl_Item[kSareeSlot]; item != kNone) {
        if (SpriteWithHue* back = sareeBack()) {
            back->setTexture(getFormatedString(kSareeBackPattern, item));
            if (item == 0) back->setVisible(true);
            back->setHue(sareeHue);
        }
        if (SpriteWithHue* front = sareeFront()) {
            front->setTexture(getFormatedString(kSareeFrontPattern, item));
            front->setHue(sareeHue);
        }
    }
    after(kSareeSlot);

    // A slot holding 50 leaves its jewel hidden, as the rows built it.
    for (const DressSlot& jewel : kJewelSlots) {
        const int item = Menage_ALl_Item[jewel.slot];
        if (item != kNone)
            dressHue(hueLayer(jewel.layer), jewel.pattern, item, jewel.hue ? Color_Piker[jewel.slot] : 0);
        after(jewel.slot);
    }
}

}  // namespace salon
