/*
 * Defines the constant tables that the header declares extern: button places, sticker controls,
 * category and strip descriptions, brush factors, pop-up labels and tints. Much of it is read by
 * position, either with an enum value or with a tag less 1001, so the order of the rows is part of
 * the data. One lookup turns a category tag into the row of its strip.
 */
#include "footspa/PlayArea1Data.h"

namespace toe {

// The first pattern takes one number, the other two take two.
const char* const kStickerPictures[3] = {"clip_art_%d.png", "theme_%d_diamond_%d.png",
                                         "theme_%d_polymerClay_%d.png"};

const vx::Vec2 kBrushSizeAt[kBrushSizes] = {{38, 52}, {38, 128}, {38, 204}, {38, 282}, {38, 345}, {38, 390}};

// Rows follow the StickerControl enum. The preview has no fixed picture, because its name depends
// on CurrentView.
const PanelChild kStickerControl[kStickerControls] = {
    {"S_resize_panel_Center.png", {39, 210}, 0},
    {"S_resize_panel_Locked.png", {39, 384}, 1},
    {"S_resize_panel_Rotate_Right.png", {39, 328}, 1},
    {"S_resize_panel_Big.png", {39, 271}, 1},
    {"S_resize_panel_Small.png", {39, 148}, 1},
    {"S_resize_panel_Rotate_Left.png", {39, 93}, 1},
    {"S_resize_panel_Delete.png", {39, 38}, 1},
    {nullptr, {39, 204}, 0.25f},  // the preview: kStickerPreview
};

// Indexed by tag - 1001, so the row for 1004 must stay: without it glitter (1005) and clip art
// (1006) would read the wrong rows.
const CategoryButton kCategoryButton[kCategories] = {
    {"S_right_side_panel_Icon1.png", {75, 650}},  // pure colour
    {"S_right_side_panel_Icon3.png", {75, 360}},  // patterns
    {"S_right_side_panel_Icon2.png", {75, 495}},  // spray
    {"S_right_side_panel_Icon4.png", {75, 226}},  // none: parked once placed
    {"S_right_side_panel_Icon4.png", {75, 226}},  // glitter
    {"S_right_side_panel_Icon5.png", {75, 95}},   // clip art
};
const vx::Vec2 kIconBackAt[kCategories - 1] = {{75, 650}, {75, 360}, {75, 500}, {75, 226}, {75, 95}};

// Indexed by Strip, not by category tag, so the rows must keep that enum's order.
const StripKind kStrip[kStrips] = {
    {kGlitter, "S_Glitter_icon%d.png", "S_Glitter_main%d.png", 735, 700},
    {kPure, "S_pure_color_fist_item%d.png", "S_Pure_Color_main%d.png", 1450, 700},
    {kSpray, "S_Spray_Color_icon%d.png", "S_Spray_Color_%d.png", 1460, 700},
    {kPatterns, "S_Patterns_icon%d.png", "S_Patterns_item%d.png", 735, 700},
    {kClipArt, "clip_art_icon%d.png", nullptr, 735, 500},
};
// Exactly the reverse of the Strip enum.
const Strip kBuildOrder[kStrips] = {kClipArtStrip, kPatternsStrip, kSprayStrip, kPureStrip, kGlitterStrip};

int stripOf(int category) {
    // For example 1003 (spray) gives 2 and 1005 (glitter) gives 0, while 1004 and the undo tag
    // 1010 give -1.
    for (int s = 0; s < kStrips; ++s)
        if (kStrip[s].category == category) return s;
    return -1;
}

const LeftButton kLeftButton[3] = {
    {kUndo, "S_Undo_Icon.png", {57, 260}},
    {kDone, "S_Right_Leg_Icon.png", {56, 163}},
    {kApplyAll, "S_Icon.png", {55, 60}},
};

const float kBrushSizeFactor[kBrushSizes] = {1.0f, 1.0f / 2, 1.0f / 3, 1.0f / 4, 1.0f / 5, 1.0f / 6};

const PopupLabel kLevelLabels[1] = {{"Reset Levelscreen", 40, {370, 400}}};
const PopupLabel kApplyAllLabels[2] = {{"Apply To All - 2", 90, {370, 490}}, {"All Nails", 90, {370, 380}}};
const PopupLabel kResetLabels[2] = {{"Reset Title", 90, {370, 490}}, {"Reset Message", 90, {370, 380}}};

const vx::Color3B kTint[kTints] = {
    {0, 0, 0},   {255, 35, 156}, {66, 0, 120},   {0, 27, 255},    {0, 183, 255},
    {0, 46, 7},  {0, 97, 15},    {35, 255, 255}, {255, 183, 107}, {255, 213, 234},
    {221, 0, 3}, {255, 108, 10}, {255, 240, 35},
};

}  // namespace toe
