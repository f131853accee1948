#pragma once
// The writes the dress-up makes when an item is put on or taken off: the
// dress record (SelectedItemDs, isDress), the earrings and necklace of the
// makeup record and the hair pin and decoration of the hair choices, kept
// together so every reader agrees on what the bride wears.
//
// Categories are numbered 1..10 in the dress-up's bar order; the dress record
// holds, per category, the shelf position of the item last chosen. Entries 4
// to 9 hold 16 when nothing is worn; for the first four what is worn lives in
// SelectedItem[10], SelectedItem[9], choise_five_hair and choise_four_hair
// (picture or slot number, 0 for none).
namespace dress {

constexpr int kNothing = 16;
// Entries of SelectedItemDs.
constexpr int kFullDressEntry = 4;
constexpr int kTopEntry = 5;
constexpr int kBottomEntry = 6;
// Entries of SelectedItem.
constexpr int kEarringsItem = 9;
constexpr int kNecklaceItem = 10;

// The dress-record entry of a category (1..10).
int& entry(int category);

// Putting the item at shelf position p of the category on.
void putOn(int category, int p);
// Taking the worn item of the category off (p: the tapped position, which is
// the recorded one).
void takeOff(int category, int p);

}  // namespace dress
