#pragma once
// Entry, exit and emphasis effects run on a node with one call. Positions and
// offsets are taken from the node when the effect starts; moves are in design
// points (x sx, y sy), W and H the window size, avg the design average scale.
namespace vx {
class Node;
class Sprite;
class MenuItem;
class Menu;
}  // namespace vx

enum ActionEffects : int {
    EnterFromTop = 0,        // put H higher, back with a back-out ease after the delay
    EnterFromBottom = 1,     // put H lower, back with a back-out ease
    EnterFromLeft = 2,       // put W further left, back with a back-out ease
    EnterFromRight = 3,      // put W further right, back with a bounce-out ease
    ExitToTop = 4,           // back-in ease to (x, y + H)
    ExitToBottom = 5,        // back-in ease to (x, y - H - I5_Height)
    ExitToLeft = 6,          // back-in ease to (x - W, y)
    ExitToRight = 7,         // back-in ease to (x + W, y)
    PulseSmall = 8,          // to 0.8 avg and back to avg
    PulseSmallAbsolute = 9,  // to 0.8 and back to 1.0
    PulseLarge = 10,         // to 1.1 avg and back to avg
    Shake = 11,              // sixteen 0.03 s moves around the start, ending on it
    JellyForever = 12,       // forever: 1 s wait, then the five jelly steps (no delay)
    JellyOnce = 13,          // the five jelly steps once, at once (no delay)
};

class FxActionEffects {
  public:
    FxActionEffects() = delete;

    // Any value outside 0..13 does nothing; so does a null node.
    static void FxEntryAction(vx::Sprite* sprite, float duration, float delay, ActionEffects effect);
    static void FxEntryAction(vx::Sprite* sprite, float duration, ActionEffects effect);
    static void FxEntryAction(vx::Sprite* sprite, ActionEffects effect);
    static void FxEntryAction(vx::MenuItem* item, float duration, float delay, ActionEffects effect);
    static void FxEntryAction(vx::MenuItem* item, float duration, ActionEffects effect);
    static void FxEntryAction(vx::MenuItem* item, ActionEffects effect);
    static void FxEntryAction(vx::Menu* menu, float duration, float delay, ActionEffects effect);
    static void FxEntryAction(vx::Menu* menu, float duration, ActionEffects effect);
    static void FxEntryAction(vx::Menu* menu, ActionEffects effect);

    // What the typed forms run.
    static void runEffect(vx::Node* node, float duration, float delay, ActionEffects effect);
};
