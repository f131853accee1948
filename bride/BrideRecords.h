#pragma once
// The bride's records as the series shares them: the reading of the lens entry
// of the makeup record, and the fresh look the face spa starts every run with.
// The meaning of every entry is written where the records are declared
// (app/GlobalsBride.h).
namespace bride {

// Entry of SelectedItem that holds the contact lens.
constexpr int kLensItem = 0;
// The value the makeup scene writes when the worn lens is taken off.
constexpr int kNoLens = 10;
// Lenses on the makeup scene's shelf.
constexpr int kLensCount = 9;

// The lens at shelf place p (0-based) as the record stores it: p + 1.
int lensRecordFor(int place);
// Number of the lens picture to show (1..9), 0 when no lens is worn (the record
// holds 0, 10 or anything out of range).
int lensPicture();

// What the face spa clears of the bride's look each time it opens: the whole
// makeup record, the hair choices, and the dress record's entry 0 and 4..9.
// The dress switch (isDress) and the other dress entries are kept.
void resetBrideLook();

}  // namespace bride
