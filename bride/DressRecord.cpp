/*
 * Keeps several globals in step when an item is put on or taken off. putOn and takeOff first
 * update what the category's choice affects elsewhere, through the two wear helpers for dresses
 * and separates, and then write the category's own entry.
 */
#include "bride/DressRecord.h"

#include "app/GlobalsBride.h"

namespace dress {

namespace {

// A full dress and the separates exclude each other.
void wearFullDress() {
    SelectedItemDs[kTopEntry] = kNothing;
    SelectedItemDs[kBottomEntry] = kNothing;
    isDress = 0;
}

void wearSeparates() {
    SelectedItemDs[kFullDressEntry] = kNothing;
    isDress = 1;
}

}  // namespace

// Categories count from 1 and entries from 0: category 5 gives index 4, kFullDressEntry. The
// number is not range-checked.
int& entry(int category) {
    return SelectedItemDs[category - 1];
}

void putOn(int category, int p) {
    switch (category) {
        case 1:
            SelectedItem[kNecklaceItem] = p + 1;
            break;
        case 2:
            SelectedItem[kEarringsItem] = p + 1;
            break;
        case 3:
            choise_five_hair = p + 1;
            break;
        case 4:
            choise_four_hair = p + 1;
            break;
        case 5:
            wearFullDress();
            break;
        case 6:
        case 7:
            wearSeparates();
            break;
        default:
            break;
    }
    // Full dress at position 2: entries 5 and 6 become 16, isDress 0 and entry 4 becomes 2.
    entry(category) = p;
}

void takeOff(int category, int p) {
    switch (category) {
        // The shelf position stays recorded; only what is worn is cleared.
        case 1:
            SelectedItem[kNecklaceItem] = 0;
            entry(category) = p;
            return;
        case 2:
            SelectedItem[kEarringsItem] = 0;
            entry(category) = p;
            return;
        case 3:
            choise_five_hair = 0;
            entry(category) = p;
            return;
        case 4:
            choise_four_hair = 0;
            entry(category) = p;
            return;
        case 5:
            wearFullDress();
            break;
        case 6:
        case 7:
            wearSeparates();
            break;
        default:
            break;
    }
    entry(category) = kNothing;
}

}  // namespace dress
