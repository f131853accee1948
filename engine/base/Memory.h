#pragma once
// The process's own heap, beyond what the engine's objects track.

namespace vx {

// Hands the heap's free pages back to the system. The allocator keeps what
// was freed for later use, so without this the process stays as large as its
// busiest moment so far, and big work stacks on top of that. Costs a walk of
// the heap: for scene changes and before rare, large work, not every frame.
void returnFreedMemory();

}  // namespace vx
