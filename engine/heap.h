#pragma once
// How the process's heap gives memory back: a long-running game should not keep the high-water mark of
// its loading phase (synthesized music, pictures made once) resident for the rest of its life.

namespace eng {

// Big blocks (the sound buffers, pictures, their float work buffers) get pages of their own, returned to
// the system as soon as they are freed. Call once, first thing in main.
void keepHeapSmall();

// Hands free heap pages back to the system: after a phase that made and dropped many small blocks.
void returnFreedHeap();

}  // namespace eng
