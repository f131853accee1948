/*
 * Converts between shelf places, stored lens values and picture numbers, and writes the starting
 * look into the shared globals, with dress entries 4 to 9 at 16.
 */
#include "bride/BrideRecords.h"

#include "app/GlobalsBride.h"

namespace bride {

int lensRecordFor(int place) {
    return place + 1;
}

int lensPicture() {
    const int v = SelectedItem[kLensItem];
    return v >= 1 && v <= kLensCount ? v : 0;
}

void resetBrideLook() {
    temp_ex_work = false;
    choise_hair = 1;
    choise_color_hair = 0;
    choise_four_hair = 0;
    choise_five_hair = 0;
    SelectedBand = 0;
    for (int& entry : SelectedItem) entry = 0;
    SelectedItemDs[0] = 10;
    for (int i = 4; i <= 9; ++i) SelectedItemDs[i] = 16;
}

}  // namespace bride
