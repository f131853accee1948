#pragma once
// The fourth series' makeup tables: the fourteen categories (their side
// lists, worn pictures and thumbnails), the other face pictures, the panels'
// places and the scene's timings. Positions are design units before the
// design factors unless said.
#include "engine/base/Geometry.h"

namespace salon_makeup {

constexpr int kCategories = 14;  // numbered 1..14; category c writes slot c - 1
constexpr int kFirstJewel = 8;   // 8..14 are dragged, 1..7 tapped
constexpr int kNone = 50;        // the record's "nothing chosen"
constexpr int kNoWornEntry = 1000;
constexpr int kMaxEntries = 11;
constexpr int kNameCount = 11;  // worn-picture names 0..10 (0..9 for categories 1, 2 and 4)

struct Category {
    int entries;            // K: entry 0 is "none", entry j >= 1 is item j - 1
    const char* none;       // entry 0's picture
    const char* side;       // entry j's picture, numbered j - 1
    const char* sideSpark;  // sparkle of entry j in the jewellery lists, numbered j - 1
    const char* worn;       // worn picture of item n
    const char* start;      // worn picture with nothing chosen
    bool shownAtStart;
    bool hue;                 // a hue sprite
    vx::Vec2 position;        // of the worn picture, times (sx, sy)
    float firstEntryY;        // y of the side list's top slot, times sy
    vx::Vec2 thumbnail;       // times (sx, sy), y less I5_Height
    const char* prompt;       // the first choice's voice, or null
    const char* wornSparkle;  // the worn picture's sparkle (jewellery), or null
};
// Index c - 1.
extern const Category kCategoryTable[kCategories];
inline const Category& category(int c) {
    return kCategoryTable[c - 1];
}
inline bool isJewel(int c) {
    return c >= kFirstJewel;
}
// Categories whose worn picture the hue slider recolours.
inline bool takesSliderHue(int c) {
    return c == 5 || c >= kFirstJewel;
}
// Categories whose "none" entry is the default look, marked when nothing is chosen.
inline bool noneIsDefaultLook(int c) {
    return c == 1 || c == 2 || c == 4 || c == 6;
}

// The face pictures that belong to no category; the worn pictures are made
// among them in this order (0: not a category).
struct FacePicture {
    int category;
    const char* picture;  // for category 0
    vx::Vec2 position;    // times (sx, sy)
};
constexpr int kFacePictures = 17;
extern const FacePicture kFaceTable[kFacePictures];

constexpr const char* kBackground = "Make_Up_bg.png";
constexpr float kBackgroundStretch = 1.25f;  // makes up for the layer's squash
constexpr float kLayerSquash = 0.8f;

// The hue slider.
constexpr const char* kSliderTrack = "hue_slider.png";
constexpr const char* kSliderThumb = "hue_slider_scroll_btn_sel.png";
constexpr float kHueMin = 0, kHueMax = 6.8f, kHueStart = 0.2f;
constexpr float kHueAllowedMin = 0.2f, kHueAllowedMax = 6.5f;
constexpr float kSliderX = 100, kSliderRise = 16;  // unscaled, above the window centre
constexpr float kSliderRotation = 90;
constexpr int kSliderZ = 90;

// Twinkles.
constexpr int kTwinkles = 5;
constexpr const char* kTwinkle = "Particlal_Siing.png";
constexpr float kTwinkleHalf = 0.5f;

// The bottom panel.
constexpr const char* kStrip = "Spa_Panel.png";
const vx::Vec2 kStripPosition(386.3957f, -84.2038f);
constexpr const char* kPanel = "Makup_panel.png";
const vx::Vec2 kPanelPosition(380, 49);  // y less I5_Height
constexpr int kPages = 7;
inline constexpr int kPageSizes[kPages] = {2, 2, 2, 2, 2, 1, 3};
constexpr const char* kDot = "Common_round.png";
constexpr const char* kDotShown = "Common_round2.png";
constexpr float kDotY = 40;
inline constexpr float kDotX[kPages] = {-110, -70, -30, 10, 50, 90, 130};  // from the panel's middle
constexpr const char* kNextArrow = "Makeup_next_button.png";
constexpr const char* kPrevArrow = "Makeup_pre_button.png";
const vx::Vec2 kNextArrowPosition(728, 113);  // y less I5_Height
const vx::Vec2 kPrevArrowPosition(28, 113);
constexpr const char* kThumbnail = "Img_Down_Panle_thumb_%d.png";                   // c - 1
constexpr const char* kThumbnailSparkle = "Img_Down_Panle_thumb_7_Particl_%d.png";  // c - 1
constexpr float kPanelTravel = 600;
constexpr float kPanelSlide = 0.5f;

// The side lists.
constexpr const char* kSidePanel = "makup_Side_Panle.png";
const vx::Vec2 kSidePanelPosition(700, 631);
constexpr const char* kSideNext = "side_Panle_Next.png";
const vx::Vec2 kSideNextPosition(714, 311);
constexpr const char* kSidePrev = "side_Panle_prv.png";
const vx::Vec2 kSidePrevPosition(716, 953);
constexpr float kEntryX = 694;
constexpr int kSidePage = 4;
constexpr int kSideSpacing = 150;
constexpr float kSideTravel = 500;  // times sx
constexpr float kSideOut = 0.3f, kSideIn = 0.5f;

// Buttons.
constexpr const char* kMenu = "menu.png";
constexpr float kMenuX = 60;         // times sx
constexpr float kMenuBelowTop = 65;  // plus I5_Height
constexpr const char* kNext = "Setting_7.png";
constexpr float kNextFromRight = 220000;  // plus I5_Height: no touch reaches it
constexpr float kNextBelowTop = 60;       // plus I5_Height
constexpr const char* kEyeOpen = "EyeOpen.png";
constexpr const char* kEyeClosed = "Eyeclose.png";
const vx::Vec2 kEyePosition(94, 250);  // x times sx, y less I5_Height
constexpr int kButtonZ = 1000;
constexpr int kOverlayZ = 100;  // particles, hint, dragged copy
constexpr int kSparkleZ = 10000;
constexpr int kDraggedTag = 50;

// Opacities.
constexpr int kUsable = 255, kDimmed = 150, kEyeClosedOpacity = 250;

// Motions and timings, in seconds.
constexpr float kWiggleHalf = 0.4f, kWiggleAngle = 5;
constexpr float kDragRise = 120;  // I5_Height: the copy stands this far above the finger
constexpr float kFlyBack = 0.2f;
constexpr float kBurstDelay = 0.1f;
constexpr float kPraiseLock = 2.0f;
constexpr float kVocalDelay = 1.0f, kKeyBackDelay = 1.0f, kPhaseDoneEvery = 1.0f;
constexpr float kExitDelay = 0.4f, kMenuFade = 0.1f, kNextFade = 1.0f;
constexpr float kCompletionVoiceDelay = 0.5f, kCompletionVoiceLength = 4.82f;
constexpr float kBigBurstDelay = 0.5f;
constexpr float kParked = 100000;
constexpr float kEyeFollow = 0.0075f, kEyeFollowNarrow = 0.0085f;

constexpr const char* kWelcome = "hey i wana look beautiful today can you help me.mp3";
constexpr const char* kCompletionVoice = "wow i am looking beautiful thank you for the help.mp3";
constexpr const char* kClick = "Other button.mp3";

}  // namespace salon_makeup
