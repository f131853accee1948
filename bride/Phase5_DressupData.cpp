/*
 * Holds the fixed item data, board positions and icon spacing that the dress-up scene reads when
 * it builds and pages its category bar and shelves.
 */
#include "bride/Phase5_DressupData.h"

namespace dressup {

const Shelf kShelves[kCategoryCount] = {
    {16,
     "Phase3_Makeup_NecklassBtn%d.png",
     {683, 770},
     2,
     2,
     "Phase3_Makeup_NecklassBtn_Back.png",
     {377, 777}},
    {15, "Phase3_Makeup_Neck_%d.png", {683, 770}, 2, 2, "Phase3_Makeup_Neck__Back.png", {375, 818}},
    {5, "five_%d.png", {683, 750}, 2, 1.2f, nullptr, {436, 347}},
    {5, "Phase5_Hair_Deco%d.png", {683, 750}, 2, 1.2f, nullptr, {428, 581}},
    {15, "Phase5_Dressup_PannelFullDress%d.png", {683, 780}, 2, 2.5f, nullptr, {351, 697}},
    {15, "Phase5_Dressup_Topthmb%d.png", {673, 780}, 1.85f, 2, nullptr, {351, 697}},
    {15, "Phase5_Dressup_PannelBottom%d.png", {683, 780}, 2, 2.5f, nullptr, {369, 470}},
    {16, "Phase5_Dressup_PannelFullGloves%d.png", {683, 780}, 2, 2, nullptr, {369, 470}},
    {15, "Phase5_Dressup_ShoesTmb%d.png", {683, 760}, 2, 1.85f, nullptr, {390, 209}},
    {16, "Phase5_Dressup_PannelFull%d.png", {683, 780}, 1.85f, 2.2f, nullptr, {179, 534}},
};

const vx::Vec2 kShelfBoardAt[kShelfBoards] = {{683, 720}, {683, 590}, {683, 460}, {683, 330}};

// Takes 1 to 10 unchecked; 0, which the scene uses for "no shelf open", would read before the
// table.
const Shelf& shelf(int category) {
    return kShelves[category - 1];
}

// Pages share the same four places: icon 5 has remainder 1, so it stands at x = 300, just like
// icon 1.
vx::Vec2 barIconAt(int i) {
    return {140.0f + 160.0f * static_cast<float>(i % kBarPageSize), 80.0f};
}

}  // namespace dressup
