#pragma once
// The dress-up's tables: tools, thumbnail rows and slots, panels, voices.
// Points are design units, placed at (x * sx, y * sy) unless said.
#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "salon/SalonCharacterData.h"

namespace salon::dressup {

constexpr int kToolCount = 11;
constexpr int kHairTool = 1;
constexpr int kSareeTool = 2;
constexpr int kUpNecklaceTool = 6;
constexpr int kTikkaTool = 11;
constexpr int kNoneWorn = 1000;
constexpr int kRowSlots = 20;  // slots of a row table; 0..10 at most are used
constexpr int kSlotCount = 11;

// Which list of slot positions a row stands on.
enum class SlotList { Thumb, Saree, Kandoro };

struct ToolRow {
    const char* buildPicture;  // the button as built (tool 1 starts selected)
    const char* normal;
    const char* selected;
    float y;  // at x 712
    int page;
    const char* buttonSparkle;  // null for hair and saree
    int slot;                   // look-record slot
    CharacterLayer worn;
    const char* prompt;
    int doneIndex;  // isToolDone
    vx::Vec2 burst;
    vx::Vec2 hintOffset;  // from the worn picture's position (layer units)
    const char* wornPattern;
    const char* sparklePattern;  // of the worn sparkle; null for hair and saree
    int restoreLast;             // thumbnails 1..restoreLast stop when restored
};
// Indexed by tool - 1.
extern const std::array<ToolRow, kToolCount> kTools;
constexpr float kToolX = 712;

// Thumbnail rows: one per tool in tool order, then the flower necklace.
constexpr int kRowCount = 12;
constexpr int kFlowerRow = 11;
struct ThumbRow {
    const char* none;     // slot 0
    const char* pattern;  // slots 1..last
    int last;
    int numberOffset;  // the pattern is filled with slot + numberOffset
    SlotList slots;
    const char* sparkle;  // null: no sparkle children
    int sparkleOffset;
};
extern const std::array<ThumbRow, kRowCount> kThumbRows;
constexpr float kThumbX = 63;
extern const std::array<float, kSlotCount> kThumbSlotY;
extern const std::array<float, kSlotCount> kSareeSlotY;
extern const std::array<float, kSlotCount> kKandoroSlotY;  // slots 1.. are y * sy - 30
constexpr float kKandoroShift = -30;
constexpr float kSareeNoneShift = -50;  // slot 0 of the saree row, after y * sy
constexpr float kSareeItemShift = -10;

// Thumbnail pages: first and last slot shown on page p, p beyond: none.
struct PageRange {
    int first, last;
};
// Pages of a tool (4 for the saree, 3 for the others).
int pageCount(int tool);
PageRange pageRange(int tool, int page);

// Panels.
inline constexpr const char* kBackground = "Background_2.png";
inline constexpr const char* kToolPanel = "DV_Side-Panel.png";
inline constexpr const char* kToolPanelFrame = "DV_side_parts_2.png";
inline constexpr const char* kThumbPanel = "DV_Side-Panel_2.png";
inline constexpr const char* kThumbPanelFrame = "DV_side_parts.png";
inline constexpr const char* kSareePanelFrame = "DV_choli_panel.png";
inline constexpr const char* kDownArrow = "DV_Penal_dwon.png";
inline constexpr const char* kUpArrow = "DV_Penal_up.png";
inline constexpr const char* kMenuButton = "menu.png";
inline constexpr const char* kNextButton = "Setting_7.png";
inline constexpr const char* kTwinkle = "Particlal_Siing.png";
inline constexpr const char* kSliderTrack = "hue_slider.png";
inline constexpr const char* kSliderThumb = "hue_slider_scroll_btn_sel.png";
inline constexpr const char* kSareeNoneFront = "Defult_Saree.png";
inline constexpr const char* kSareeNoneBack = "Saree_def_Back.png";
constexpr vx::Vec2 kToolPanelAt{705, 514};
constexpr vx::Vec2 kToolPanelFrameAt{725, 514};  // y * sy - 40
constexpr float kToolPanelFrameShift = -40;
constexpr vx::Vec2 kToolDownAt{720, 178};
constexpr vx::Vec2 kToolUpAt{720, 848};
constexpr vx::Vec2 kThumbPanelAt{64, 514};
constexpr vx::Vec2 kThumbPanelFrameAt{45, 514};  // y * sy - 35
constexpr float kThumbPanelFrameShift = -35;
constexpr vx::Vec2 kThumbDownAt{47, 178};
constexpr vx::Vec2 kThumbUpAt{47, 848};
constexpr vx::Vec2 kMenuAt{70, 958};  // y * sy + I5_Height
constexpr float kNextFromRight = 90;  // x = W - 90
constexpr float kNextY = 962;         // + I5_Height, not scaled
constexpr vx::Vec2 kSliderAt{223, 581};
constexpr vx::Vec2 kHintFrom{100, 595.86f};
constexpr uint8_t kDimmed = 150;
constexpr uint8_t kLit = 255;
constexpr int kButtonZ = 1000;
constexpr int kOverlayZ = 100;  // hint, particles, drag picture
constexpr int kSliderZ = 90;
constexpr int kDragTag = 50;
constexpr float kSliderMin = 0, kSliderMax = 6.8f, kSliderStart = 0.2f, kSliderMaxAllowed = 6.5f,
                kSliderMinAllowed = 0.2f;
constexpr float kTallBackgroundScaleY = 1.25f;
constexpr float kTallLayerScaleY = 0.8f;

// Timings (seconds).
constexpr float kStartTimers = 1.0f;  // start voice and back key
constexpr float kLongLock = 1.0f;     // tool buttons, tool arrows, a failed drop
constexpr float kShortLock = 0.5f;    // thumbnail arrows, hair and saree picks
constexpr float kWobbleStep = 0.2f;
constexpr float kWobbleLeft = -5, kWobbleRight = 10;
constexpr float kThumbInDelay = 0.2f, kThumbIn = 0.1f;
constexpr float kBurstDelay = 0.1f;
constexpr float kFlyBack = 0.2f;
constexpr float kPraiseRest = 2.0f;
constexpr float kExitStep = 0.2f;
constexpr float kHomeDelay = 0.4f;
constexpr float kHomeFade = 0.1f;
constexpr float kNextRoundFade = 1.5f;
constexpr float kHintDelay = 1.0f, kHintMove = 1.0f;
constexpr float kCelebrationVoiceDelay = 0.5f, kCelebrationVoiceLength = 4.82f;
constexpr float kBigBurstDelay = 0.5f;
constexpr vx::Vec2 kBigBurstPoint{100000, 100000};
constexpr float kEyeFollow = 0.0045f, kEyeFollowShort = 0.0035f;
constexpr vx::Vec2 kEyeCentre{312, 650};

// Sounds.
inline constexpr const char* kStartVoice = "i need to have an awesome dressup can you help me.mp3";
inline constexpr const char* kCelebrationVoice = "wow i am looking beautiful thank you for the help.mp3";
inline constexpr const char* kMainPanelTap = "main panel tap.mp3";
inline constexpr const char* kEntrySound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kArrowTap = "arrow tap.mp3";
inline constexpr const char* kTapButton = "Tap Button.mp3";
inline constexpr const char* kOtherButton = "Other button.mp3";
constexpr int kPraiseDraws = 25;
extern const std::array<const char*, 19> kPraiseVoices;

}  // namespace salon::dressup
