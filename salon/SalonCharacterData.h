#pragma once
// The fourth series' dressed character as data: the 26 layers in drawing
// order, the jewellery sparkles, and how the look record's slots dress the
// layers. Points are design units, placed at (x * sx, y * sy).
#include <array>

#include "engine/base/Geometry.h"

namespace salon {

// The character's layers, in drawing order.
enum CharacterLayer {
    kBodyShadow,
    kSareeBack,
    kEyeBack,
    kEyeBall,
    kDollBody,
    kShoes,
    kSareeFront,
    kWornKandoro,
    kHandRight,
    kHandLeft,
    kEyeBrow,
    kWornUpNecklace,
    kWornMiddleNecklace,
    kWornLongNecklace,
    kWornNosePin,
    kLipsOverlay,
    kBindiOverlay,
    kBlushOverlay,
    kEyeShadowOverlay,
    kEyeLinerOverlay,
    kEyeLashOverlay,
    kWornHair,
    kWornEarring,
    kWornTikka,
    kWornBangles,
    kWornBajubandh,
    kCharacterLayerCount
};

struct CharacterRow {
    const char* picture;  // at build
    bool hue;             // a hue sprite (scale 1), else a plain sprite (sx, sy)
    vx::Vec2 at;
    bool shown;
    int z;
};
extern const std::array<CharacterRow, kCharacterLayerCount> kCharacterRows;

constexpr float kShadowScale = 1.2f;
constexpr int kShadowOpacity = 100;

// The sparkle child of each jewellery layer, by the dress-up tool number.
struct SparkleRow {
    CharacterLayer layer;
    int tool;
    const char* picture;
};
extern const std::array<SparkleRow, 9> kSparkleRows;
constexpr int kFirstJewelTool = 3;
constexpr int kLastTool = 11;

// A makeup slot, applied right after its layer is built.
struct MakeupSlot {
    int slot;
    CharacterLayer layer;
    const char* pattern;  // filled with the item number
    bool show;            // the layer is hidden at build and shows with an item
    bool hue;             // takes the slot's hue
};
// Indexed by nothing: looked up by layer while building.
extern const std::array<MakeupSlot, 7> kMakeupSlots;

// A dress-up slot, in the order the record dresses them.
struct DressSlot {
    int slot;
    CharacterLayer layer;
    const char* pattern;
    bool hue;
};
constexpr int kHairSlot = 3;
constexpr int kSareeSlot = 14;
constexpr int kNone = 50;
inline constexpr const char* kHairNone = "Dressup_Used_eye_Hair_9.png";
inline constexpr const char* kHairPattern = "Dressup_Used_eye_Hair_%d.png";
inline constexpr const char* kSareeFrontPattern = "Dressup_Used_saree_%d.png";
inline constexpr const char* kSareeBackPattern = "Saree_Back_%d.png";
// Jewellery after the hair and the sari, in order: 7, 11, 12, 13, 15, 16, 18,
// 10, then the tikka (9), whose hue stays 0.
extern const std::array<DressSlot, 9> kJewelSlots;

}  // namespace salon
