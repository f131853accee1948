/*
 * Turns numbers from the makeup record into picture names and supplies the fixed tables from which
 * the face, the tool pages and the shelves are laid out. For the face, lookFor finds an overlay's
 * row by its Face value and lets the row's rule decide the picture and whether it shows. For the
 * bottom panel, pageTools hands out pointers into tables that last until the program ends, so a
 * caller may keep them but must not free them. The pages with numbered pictures are built on the
 * first call to pageTools; the rest is constant data. Nothing here changes the scene or the
 * record.
 */
#include "bride/Phase3_MakeupViewData.h"

#include <array>
#include <cstdio>

#include "common/HelperFunctions.h"

namespace makeup {

using vx::Vec2;

// Rows are reached by casting a Face to an index, so their order must match the enum exactly; a
// row out of place would give one overlay another's picture. The rule also fixes how many numbers
// the picture name takes: two for Lashes, none for Fixed and Flag, one for the others.
const FaceOverlay kFace[kFaceCount] = {
    {Rule::Fixed, -1, "Phase2_SpaView_Eyes_Back.png", nullptr, true, {378, 600}, 0, 1},
    {Rule::Lens, 0, "Phase3_Use_EyeLens%d.png", "Phase2_SpaView_EyeBall.png", true, {377, 603}, 0, 1},
    {Rule::Fixed, -1, "Phase2_Spa_Body.png", nullptr, true, {383, 158}, 0, 1},
    {Rule::Fixed, -1, "Phase2_SpaView_Face.png", nullptr, true, {387, 653}, 0, 1},
    {Rule::Shown, 7, "Phase3_Use_Blush_set1%d.png", "Phase3_Use_Blush_set11.png", false, {377, 579}, 0, 1},
    {Rule::Flag, 11, "Phase3_Use_Blush_set21.png", nullptr, false, {379, 579}, 0, 1},
    {Rule::Flag, 12, "Phase3_Use_Blush_set22.png", nullptr, false, {379, 579}, 0, 1},
    {Rule::Flag, 13, "Phase3_Use_Blush_set23.png", nullptr, false, {379, 579}, 0, 1},
    {Rule::Flag, 14, "Phase3_Use_Blush_set24.png", nullptr, false, {379, 579}, 0, 1},
    {Rule::Shown, 2, "Phase3_Use_EyeShadow%d.png", "Phase3_Use_EyeShadow1.png", false, {379, 624}, 0, 1},
    {Rule::Shown, 3, "Phase3_Use_EyeShadow1%d.png", "Phase3_Use_EyeShadow1.png", false, {379, 610}, 0, 1},
    {Rule::Fixed, -1, "Phase2_SpaView_Eyebrows.png", nullptr, true, {382, 653}, 0, 1},
    {Rule::Liner,
     15,
     "Phase3_Use_Eyelinerset2%d.png",
     "Phase3_Use_Eyelinerset11.png",
     true,
     {379, 606},
     1,
     1},
    {Rule::Liner, 1, "Phase3_Use_Eyelinerset1%d.png", "Phase3_Use_Eyelinerset11.png", true, {379, 606}, 1, 1},
    {Rule::Lashes, 4, "Phase3_Use_Eyelash%d_%d.png", "_Default_Final.png", true, {378, 615}, 1, 1},
    {Rule::Shown, 6, "Phase3_Use_EyeLash%d.png", "Phase3_Use_EyeLash1.png", false, {378, 608}, 1, 1},
    {Rule::Fixed, -1, "Phase2_SpaView_Eye_Closed.png", nullptr, false, {378, 601}, 1, 1},
    {Rule::Fixed, -1, "Phase2_SpaView_Towel.png", nullptr, true, {376, 745}, 6, 1},
    {Rule::Shown, 9, "Phase3_Use_EarRings_%d.png", "Phase3_Use_EarRings_1.png", false, {375, 470}, 6, 1.2f},
    {Rule::Shown, 10, "Phase3_Use_Nexkless%d.png", "Phase3_Use_Nexkless1.png", false, {375, 260}, 6, 1.2f},
    {Rule::Lips, 8, "Phase3_Use_Lips%d.png", "Phase3_MakeupViewLipsdf.png", true, {375, 468}, 4, 1},
};

// Only Lashes reads the colour, and Fixed ignores the value too. Zero and negative values count as
// nothing chosen. The hidden looks still carry a picture name, so a caller can set the texture
// without testing for an empty one.
Look lookFor(Face f, int value, int colour) {
    const FaceOverlay& o = overlay(f);
    switch (o.rule) {
        case Rule::Fixed:
            return {o.picture, o.shownWhenNone};
        case Rule::Flag:
            // Exactly 1 turns the overlay on; 2 or any other number leaves it hidden.
            return {o.picture, value == 1};
        case Rule::Lens:
            return value > 0 ? Look{getFormatedString(o.picture, value), true} : Look{o.none, true};
        case Rule::Shown:
            return value > 0 ? Look{getFormatedString(o.picture, value), true} : Look{o.none, false};
        case Rule::Liner:
            // The set is part of the name: value 3 gives Phase3_Use_Eyelinerset13.png for Liner1
            // and Phase3_Use_Eyelinerset23.png for Liner2.
            return {value > 0 ? getFormatedString(o.picture, value) : std::string(o.none), true};
        case Rule::Lashes: {
            if (value <= 0) return {o.none, true};
            // Style 3 in colour 5 gives Phase3_Use_Eyelash3_5.png, 25 characters, well within the
            // buffer. A longer name would be cut short by snprintf, not written past the end.
            char name[64];
            std::snprintf(name, sizeof name, o.picture, value, colour);
            return {name, true};
        }
        case Rule::Lips:
            // The second lipstick page's pictures are numbered 11 to 18.
            if (value <= 0) return {o.none, true};
            // Value 8 stays 8, 9 becomes 11 and 16 becomes 18, so pictures 9 and 10 are never
            // asked for.
            return {getFormatedString(o.picture, value > 8 ? value + 2 : value), true};
    }
    // Each rule above returns, so only a value outside the enum gets here. The null test matters
    // because a std::string must not be built from a null pointer.
    return {o.none ? o.none : o.picture, o.shownWhenNone};
}

namespace {

// Far outside any screen. A parked picture keeps its row, so the indexes of the rows after it do
// not shift.
constexpr Vec2 kParked{100000, 100000};
constexpr const char* kLashBase = "Phase3_Makeup_EyelashBtnBase.png";
constexpr const char* kSetBrush = "Phase3_Makeup_Blush_Brushtool_setBrush_Kept.png";

// Eight icons in a row, 60 apart.
constexpr Vec2 inRow(float x, float y, int i) {
    // From x 180 the eight icons stand at 180, 240 and so on up to 600.
    return {x + 60.0f * static_cast<float>(i), y};
}

const PageTool kPage1[] = {{kLensCaseClosed, {384, 68}, true}};

// The order matters: closeLinerShelf looks these two buttons up as targets 0 and 1.
const PageTool kPage2[] = {
    {"Phase3_Makeup_EyeLinerBtn1.png", {230, 51}, true},
    {"Phase3_Makeup_EyeLinerBtn2.png", {520, 72}, true},
};

// Palettes first, then their brushes (the brushes open the shelves).
const PageTool kPage3[] = {
    {"Phase3_Makeup_EyeShadowBtn1.png", {277, 90}, false},
    {"Phase3_Makeup_EyeShadowBtn2.png", {491, 90}, false},
    {"Phase3_Makeup_EyeShadowBtnBrush.png", {308, 50}, true},
    {"Phase3_Makeup_EyeShadowBtnBrush.png", {523, 50}, true},
};

// Seven bases and icons; only the first five are on the page, so only styles
// 1 to 5 are offered.
const PageTool kPage4[] = {
    {kLashBase, {150, 120}, false},
    {kLashBase, {400, 120}, false},
    {kLashBase, {650, 120}, false},
    {kLashBase, {275, 50}, false},
    {kLashBase, {525, 50}, false},
    {kLashBase, kParked, false},
    {kLashBase, kParked, false},
    {"Phase3_Makeup_EyelashBtn1.png", {150, 150}, true},
    {"Phase3_Makeup_EyelashBtn2.png", {400, 150}, true},
    {"Phase3_Makeup_EyelashBtn3.png", {650, 150}, true},
    {"Phase3_Makeup_EyelashBtn4.png", {275, 80}, true},
    {"Phase3_Makeup_EyelashBtn5.png", {525, 80}, true},
    {"Phase3_Makeup_EyelashBtn6.png", {kParked.x, kParked.y + 30}, false},
    {"Phase3_Makeup_EyelashBtn7.png", {kParked.x, kParked.y + 30}, false},
};

// The pages built from numbered pictures; the table keeps the names alive.
class NumberedPages {
  public:
    // Fills all five rows in one go. Colours and lower lashes share their places, as do the two
    // lipstick rows, because they stand on different pages.
    NumberedPages() {
        for (int i = 0; i < 8; ++i) {
            fill(colours, i, "Phase3_Makeup_EyeColorBtn%d.png", inRow(180, 140, i), true, {0.5f, 0.5f},
                 kIconShadow);
            fill(lowerLashes, i, "Phase3_Makeup_EyeLasBtn%d.png", inRow(180, 140, i), true, {0.5f, 0.5f},
                 kIconShadow);
            // The anchor is the middle of the lower edge, so y 50 is where the foot of the
            // lipstick stands, whatever the picture's height.
            fill(lips1, i, "Phase3_Makeup_LipstiBtn%d.png", inRow(180, 50, i), true, {0.5f, 0.0f},
                 kLipstickShadow);
            fill(lips2, i, "Phase3_Makeup_LipstiBtn2%d.png", inRow(180, 50, i), true, {0.5f, 0.0f},
                 kLipstickShadow);
        }
        // Four palettes 120 apart, each with its brush 40 below it; the brushes take the taps.
        for (int i = 0; i < 4; ++i) {
            // Gives x 180, 300, 420 and 540.
            const float x = 180 + 120.0f * static_cast<float>(i);
            fill(blush, i, "Phase3_Makeup_Blush_tool_%d.png", {x, 90}, false, {0.5f, 0.5f}, nullptr);
            // Brushes fill slots 4 to 7, but their pictures are numbered 1 to 4, so the number is
            // passed explicitly; slot 4 would otherwise ask for picture 5.
            fill(blush, 4 + i, "Phase3_Makeup_Blush_Brushtool_%d.png", {x, 50}, true, {0.5f, 0.5f}, nullptr,
                 i + 1);
        }
    }

    // Each tool's picture points into the string of the same index in names. A filled Row must
    // therefore not be copied or moved, and its names must not be changed, or the pointers would
    // refer to the wrong or freed text.
    struct Row {
        std::array<std::string, 8> names;
        std::array<PageTool, 8> tools{};
    };
    Row colours, lowerLashes, blush, lips1, lips2;

  private:
    // A number of 0 stands for the slot's own number, i + 1.
    static void fill(Row& row, int i, const char* format, Vec2 at, bool target, Vec2 anchor,
                     const char* shadow, int number = 0) {
        // The name has to be stored before its c_str is taken on the next line.
        row.names[i] = getFormatedString(format, number ? number : i + 1);
        row.tools[i] = {row.names[i].c_str(), at, target, anchor, shadow};
    }
};

// Both brushes use the same picture, so only their order and place tell them apart.
const PageTool kPage8[] = {
    {"Phase3_Makeup_Blush_Brushtool_set1.png", {260, 119}, false},
    {"Phase3_Makeup_Blush_Brushtool_set2.png", {500, 100}, false},
    {kSetBrush, {260, 100}, true},
    {kSetBrush, {500, 100}, true},
};

const PageTool kPage9[] = {
    {"Phase3_Makeup_Blush_Brushtool_set3.png", {260, 119}, false},
    {"Phase3_Makeup_Blush_Brushtool_set4.png", {500, 100}, false},
    {kSetBrush, {260, 100}, true},
    {kSetBrush, {500, 100}, true},
};

// Earrings must stay first: turnToPreviousPage takes target 0 for the earrings and target 1 for
// the necklace.
const PageTool kPage12[] = {
    {"Phase3_Makeup_Earings.png", {241, 100}, true},
    {"Phase3_Makeup_Necklace.png", {540, 100}, true},
};

}  // namespace

// The counts are written by hand and must follow any change to a table. Page 4 has 14: seven bases
// and seven icons, parked ones included.
const PageTool* pageTools(int page, int& count) {
    // Built once and never moved, which keeps the name pointers inside it valid for later calls.
    static const NumberedPages rows;
    switch (page) {
        case 1:
            count = 1;
            return kPage1;
        case 2:
            count = 2;
            return kPage2;
        case 3:
            count = 4;
            return kPage3;
        case 4:
            count = 14;
            return kPage4;
        case 5:
            count = 8;
            return rows.colours.tools.data();
        case 6:
            count = 8;
            return rows.lowerLashes.tools.data();
        case 7:
            count = 8;
            return rows.blush.tools.data();
        case 8:
            count = 4;
            return kPage8;
        case 9:
            count = 4;
            return kPage9;
        case 10:
            count = 8;
            return rows.lips1.tools.data();
        case 11:
            count = 8;
            return rows.lips2.tools.data();
        case 12:
            count = 2;
            return kPage12;
        // An unknown page gives null with a count of 0, so a loop over the count does nothing.
        default:
            count = 0;
            return nullptr;
    }
}

// Indexed by the Shelf enum, so the order must match it. With four items to a view, the 9 lenses
// take three views, the last holding a single item.
const ShelfSpec kShelves[kShelfCount] = {
    {"Phase3_Makeup_Lance_%d.png", 9, "Phase3_Makeup_Lance_Back.png"},
    {"Phase3_Makeup_Color%d.png", 8, "Phase3_Makeup_ColorBack.png"},
    {"Phase3_Makeup_EyeShado_set1_%d.png", 8, "Phase3_Makeup_EyeShado_Back.png"},
    {"Phase3_Makeup_EyeShado_set2_%d.png", 8, "Phase3_Makeup_EyeShado_Back.png"},
    {"Phase3_Makeup_Neck_%d.png", 15, "Phase3_Makeup_Neck__Back.png"},
    {"Phase3_Makeup_NecklassBtn%d.png", 16, "Phase3_Makeup_NecklassBtn_Back.png"},
};

// Items 0 to 3 stand at y 770, 640, 510 and 380, each 50 above its board, and item 4 is back at
// 770. Items of different views share a slot, so all but one view must be scaled to nothing.
Vec2 slotFor(int item) {
    return {90, 770 - static_cast<float>(item % kShelfPageSize) * kSlotSpacing};
}

}  // namespace makeup
