#pragma once
// A loading screen over a parent: a full-window background (tag 7777), a
// spinning indicator (tag 7778) and the game's title in the player's language
// (tag 7779, none for a language without one).
namespace vx {
class Node;
}

constexpr int kLoadingBackgroundTag = 7777;
constexpr int kLoadingIndicatorTag = 7778;
constexpr int kLoadingTitleTag = 7779;

void AddLoadingScreen(vx::Node* parent);
// Removes (with clean-up) whichever of the three the parent holds.
void RemoveLoadingScreen(vx::Node* parent);
// The title picture for a language id, or null when it has none.
const char* loadingTitleFor(int languageId);
