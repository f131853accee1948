#pragma once
// What the fourth series' scenes share: the sparkle twinkle, the background
// twinkle loop and the praise voice choice.
#include <array>

namespace vx {
class Node;
}

namespace salon {

// Runs the sparkle twinkle on a sparkle forever: a wait of 0.5 + 0.5 u1 s, a
// fade to opacity 255 in 1 + u2 s and a fade to 0 in 1 + 0.5 u3 s, the three
// drawn once here so every sparkle keeps its own rhythm.
void runSparkleTwinkle(vx::Node* sparkle);

// One step of the background twinkle loop: shows a random one of the five
// twinkles at (100 + 0..700, 100 + 0..1100) in the layer's units, and on the
// layer hides it after 1 s, waits 1 or 2 s and takes the next step. Stopping
// the layer's actions ends the loop. The twinkles must be the layer's own
// (children or deeper), so they live as long as the loop.
using Twinkles = std::array<vx::Node*, 5>;
void backgroundTwinkleStep(vx::Node* layer, const Twinkles& twinkles);

// The praise voice: "beautiful.mp3" on an odd draw, else "awesome.mp3".
const char* praiseVoice();

}  // namespace salon
