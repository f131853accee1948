#pragma once
// The makeup scene's tables: the face overlays and how a record value picks
// their picture, the twelve tool pages, the six side shelves, the burst
// points and the scene's timings. Positions are design units before the
// design factors.
#include <string>

#include "engine/base/Geometry.h"

namespace makeup {

// --- the face ---------------------------------------------------------------

// The face layer's pictures, in the order they are created (later ones of
// equal z draw over earlier ones).
enum class Face {
    EyeWhites,
    Eyeball,
    Body,
    FaceBase,
    Blush1,
    Blush2_1,
    Blush2_2,
    Blush2_3,
    Blush2_4,
    Shadow1,
    Shadow2,
    Eyebrows,
    Liner2,
    Liner1,
    Lashes,
    LowerLashes,
    ClosedEyes,
    Towel,
    Earrings,
    Necklace,
    Lips,
    Count
};
constexpr int kFaceCount = static_cast<int>(Face::Count);

// How a record value turns into a picture.
enum class Rule {
    Fixed,   // always `picture`, shown unless `shownWhenNone` is false
    Lens,    // the lens entry: picture numbered v, or `none` without a lens
    Shown,   // v > 0: `picture` with v, shown; 0: `none`, hidden
    Liner,   // v > 0: `picture` with v; 0: `none`; always shown
    Lashes,  // style (entry 4) and colour (entry 5); no style: `none`
    Lips,    // 1..8 the picture v, 9..16 the picture v + 2; 0: `none`
    Flag,    // shown only while the entry holds exactly 1
};

struct FaceOverlay {
    Rule rule;
    int entry;  // SelectedItem entry, -1 for none
    const char* picture;
    const char* none;  // the nothing-chosen picture
    bool shownWhenNone;
    vx::Vec2 position;
    int z;
    float widthFactor;  // horizontal scale over sx (the jewellery is widened)
};
extern const FaceOverlay kFace[kFaceCount];
inline const FaceOverlay& overlay(Face f) {
    return kFace[static_cast<int>(f)];
}

// The picture an overlay shows for a record value, and whether it shows.
// `colour` is entry 5 for the lashes, unused otherwise.
struct Look {
    std::string picture;
    bool shown;
};
Look lookFor(Face f, int value, int colour = 0);

// --- the bottom panel ---------------------------------------------------------

constexpr int kPageCount = 12;
constexpr float kPageWidth = 768;
constexpr float kPageDrop = 100;  // every page stands this much lower on tall screens

constexpr const char* kPanelBase = "Phase2_SpaView_Panel_Base.png";
constexpr const char* kNextPage = "Phase2_NextBtn.png";
constexpr const char* kPrevPage = "Phase2_PrevBtn.png";
constexpr vx::Vec2 kPanelBasePos{385, 42};  // minus I5_Height
constexpr vx::Vec2 kNextPagePos{738, 66};
constexpr vx::Vec2 kPrevPagePos{30, 68};

// A picture of a page. Targets are what a tap on the page is tested against,
// in the order of the page's table; the rest only dress the page.
struct PageTool {
    const char* picture;
    vx::Vec2 position;
    bool target;
    vx::Vec2 anchor{0.5f, 0.5f};
    const char* shadow = nullptr;  // a child drawn under it
};

// The pictures of page p (1..12), in creation order; `count` receives their number.
const PageTool* pageTools(int page, int& count);

// The page-1 lens case: closed while its shelf is away.
constexpr const char* kLensCaseClosed = "Phase3_MakeupView_closed.png";
constexpr const char* kLensCaseOpen = "Phase3_MakeupView_open.png";

// An eyeliner taken off shows its set's first colour.
constexpr const char* kLinerOff[2] = {"Phase3_Use_Eyelinerset11.png", "Phase3_Use_Eyelinerset21.png"};

constexpr const char* kIconShadow = "Phase3_Makeup_EyeColorBtnShadow.png";
constexpr const char* kLipstickShadow = "Phase3_Makeup_LipstiBtnShadow_Common.png";

// --- the side shelves ------------------------------------------------------------

constexpr int kShelfCount = 6;
constexpr int kShelfPageSize = 4;
constexpr float kSlotSpacing = 130;
constexpr float kShelfSlide = 500;
enum Shelf { LensShelf = 0, ColourShelf, Shadow1Shelf, Shadow2Shelf, EarringShelf, NecklaceShelf };

struct ShelfSpec {
    const char* item;  // numbered from 1
    int count;
    const char* back;
};
extern const ShelfSpec kShelves[kShelfCount];

constexpr const char* kShelfBack = "Phase5_Dressup_Back.png";
constexpr const char* kShelfFront = "Phase5_Dressup_Front.png";
constexpr const char* kShelfBoard = "Phase5_Dressup_Shelf.png";
constexpr const char* kArrowDown = "Phase5_Dressup_arrow_Down.png";
constexpr const char* kArrowUp = "Phase5_Dressup_arrow_Up.png";
constexpr const char* kSelectedMark = "phase5_Icon_Selected.png";
constexpr vx::Vec2 kShelfBackPos{88, 575};
constexpr float kBoardX = 83;
constexpr float kBoardY[kShelfPageSize] = {720, 590, 460, 330};
constexpr vx::Vec2 kArrowDownPos{87, 290};
constexpr vx::Vec2 kArrowUpPos{87, 860};
// Item i stands in slot i mod 4, counted down from the top.
vx::Vec2 slotFor(int item);

// --- the rest of the scene ---------------------------------------------------------

constexpr const char* kBackground = "Make_Up_bg.png";
constexpr const char* kNextButton = "Setting_next.png";
constexpr const char* kMenuButton = "Setting_menu.png";
constexpr vx::Vec2 kNextButtonPos{710, 960};  // plus I5_Height
constexpr vx::Vec2 kMenuButtonPos{60, 960};
constexpr float kLayerSquash = 0.82f;
constexpr float kBackgroundStretch = 1.23f;

constexpr int kHintCount = 3;
constexpr vx::Vec2 kHintPos[kHintCount] = {{376, 504}, {377, 607}, {375, 469}};

constexpr const char* kWelcomeVoice = "I WANT TO LOOK LIKE A PRINCESS CAN YOU HELP ME FOR THE MAKE UP .mp3";
constexpr const char* kPraiseVoice = "Phase5_Appretiation%d.mp3";
constexpr int kPraiseCount = 7;
constexpr const char* kClick = "Other button.mp3";

// Step flags, one per kind of makeup.
enum Step {
    LensStep = 0,
    LinerStep,
    ShadowStep,
    LashStep,
    LashColourStep,
    LowerLashStep,
    BlushStep,
    LipStep,
    EarringStep,
    NecklaceStep,
    kStepCount
};

// Small bursts, in the scene layer's space.
constexpr vx::Vec2 kLensBurst{381, 589};
constexpr vx::Vec2 kLinerBurst{385, 616};
constexpr vx::Vec2 kEyeBurst{383, 615};  // eye shadow and every kind of lash
constexpr vx::Vec2 kBlushBurst{380, 533};
constexpr vx::Vec2 kLipBurst{377, 468};  // lips and earrings
constexpr vx::Vec2 kNecklaceBurst{397, 272};
constexpr vx::Vec2 kCompleteBurst{377, 468};

// The eyes follow a finger only above and right of these, by this fraction
// of its distance from the window centre.
constexpr float kEyeFollowMinX = 150, kEyeFollowMinY = 200;
constexpr float kEyeFollow = 0.017f;

// Input locks and motions, in seconds.
constexpr float kToolLock = 0.3f;
constexpr float kLongLock = 0.5f;  // the lens case, shelf items, paging and scrolling
constexpr float kLinerLock = 1.0f;
constexpr float kSlideIn = 0.5f;
constexpr float kQuickSlideOut = 0.3f;  // the lens and colour shelves
constexpr float kSlideOut = 0.5f;
constexpr float kPageTurn = 0.5f;
constexpr float kItemShrink = 0.2f;
constexpr float kItemGrow = 0.5f;
constexpr float kMarkDelay = 0.5f;
constexpr float kPraiseLock = 1.5f;
constexpr float kLeaveDelay = 0.3f;
constexpr float kLeaveFade = 1.0f;

}  // namespace makeup
