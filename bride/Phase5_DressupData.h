#pragma once
// The dress-up's layout and item tables: the category bar, the ten shelves,
// what each category puts on the bride and where its burst shows. Points are
// design units, placed at (x * sx, y * sy).
#include "engine/base/Geometry.h"

namespace dressup {

constexpr int kCategoryCount = 10;
constexpr int kMaxItems = 20;  // the member arrays' width; no shelf holds more than 16
constexpr int kPageSize = 4;
constexpr float kItemSpacing = 130;
constexpr int kBarPageSize = 4;
constexpr float kParkOffset = 500;  // shelves wait this far right of their place

// Categories in bar order (the dress record's entry is the number minus one).
enum Category {
    kNecklace = 1,
    kEarrings,
    kHairPin,
    kHairDecoration,
    kFullDress,
    kTop,
    kBottom,
    kGloves,
    kShoes,
    kHandbag,
};

struct Shelf {
    int items;
    const char* thumbnail;  // filled with 1 .. items
    vx::Vec2 firstItem;
    // The marker stands at (w / markerX, h / markerY) of its thumbnail.
    float markerX, markerY;
    const char* itemBack;  // behind each thumbnail; null for none
    vx::Vec2 burst;        // where putting an item on bursts
};

// Shelf of category n at index n - 1.
extern const Shelf kShelves[kCategoryCount];
const Shelf& shelf(int category);

// --- scene --------------------------------------------------------------------
inline constexpr const char* kBackground = "Background_2.png";
inline constexpr const char* kNextButton = "Setting_next.png";
inline constexpr const char* kMenuButton = "Setting_menu.png";
constexpr vx::Vec2 kNextAt{710, 960};  // plus the tall-screen offset, unscaled
constexpr vx::Vec2 kMenuAt{60, 960};
constexpr float kTallLayerScaleY = 0.82f;
constexpr float kTallBackgroundScaleY = 1.23f;

// --- voices and sounds ------------------------------------------------------------
inline constexpr const char* kWelcomeVoice = "IT'S TIME FOR MY DRESS UP .mp3";
inline constexpr const char* kPraiseVoice = "Phase5_Appretiation%d.mp3";  // 1..7
constexpr int kPraiseVoices = 7;
inline constexpr const char* kClick = "Other button.mp3";

// --- category bar ----------------------------------------------------------------
inline constexpr const char* kBarIcon = "Phase5_Dressup_Pannel__Icon%d.png";  // 1..10
inline constexpr const char* kBarIconBack = "Phase5_Dressup_Pannel__IconBack.png";
inline constexpr const char* kBarBackdrop = "Phase5_Dressup_Pannel_Back.png";
inline constexpr const char* kBarArrow = "Phase5_Dressup_Pannel_Button.png";
constexpr vx::Vec2 kBarBackdropAt{378, 80};
constexpr vx::Vec2 kRightArrowAt{740, 76};
constexpr vx::Vec2 kLeftArrowAt{30, 76};
constexpr float kBarLayerY = -100;  // tall screens, times sy
// Icon i (0-based).
vx::Vec2 barIconAt(int i);

// --- shelves -----------------------------------------------------------------------
inline constexpr const char* kShelfBack = "Phase5_Dressup_Back.png";
inline constexpr const char* kShelfFront = "Phase5_Dressup_Front.png";
inline constexpr const char* kShelfBoard = "Phase5_Dressup_Shelf.png";
inline constexpr const char* kDownArrow = "Phase5_Dressup_arrow_Down.png";
inline constexpr const char* kUpArrow = "Phase5_Dressup_arrow_Up.png";
inline constexpr const char* kMarker = "phase5_Icon_Selected.png";
constexpr vx::Vec2 kShelfFrameAt{681, 575};
constexpr vx::Vec2 kDownArrowAt{680, 290};
constexpr vx::Vec2 kUpArrowAt{680, 860};
constexpr int kShelfBoards = 4;
extern const vx::Vec2 kShelfBoardAt[kShelfBoards];

// --- what the bride wears --------------------------------------------------------
// The jewellery pictures, filled with the picture number (the shelf position
// plus one); the dress pictures and hair slots are the bride's own
// (bride/BrideCharacterData.h).
inline constexpr const char* kNecklacePicture = "Phase5_Dressup_Neckless%d.png";
inline constexpr const char* kEarringsPicture = "Phase5_Dressup_EarRing%d.png";
constexpr float kSlotFade = 0.5f;

// --- timings -------------------------------------------------------------------------
constexpr float kTouchLock = 0.5f;
constexpr float kLeaveDelay = 0.3f;
constexpr float kRoundFade = 1.0f;
constexpr float kPraiseRest = 1.5f;
constexpr float kMarkerDelay = 0.5f;
constexpr float kSlideOut = 0.3f;
constexpr float kSlideIn = 0.5f;
constexpr float kShrink = 0.2f;
constexpr float kGrow = 0.5f;
constexpr float kEaseRate = 2.0f;  // the shelves' ease-in and ease-out
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseScale = 0.9f;
constexpr float kStartTimers = 1.0f;  // the start voice call and the key listener

// The eyes follow a finger only above and right of this corner (layer space).
constexpr vx::Vec2 kEyeFollowFrom{150, 200};
constexpr float kEyeFollow = 0.005f;

}  // namespace dressup
