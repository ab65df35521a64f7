#pragma once
// Waking a window that sleeps until its next work, from any thread: work that comes from outside the frame (a
// network answer, a picture decoded on a thread) calls wakeFrameLoop, and the frame that handles it runs at once
// instead of at the next timer or input.
namespace eng {

// Installed by a backend whose loop sleeps (the window), removed before it stops; null: none.
void setFrameLoopWaker(void (*waker)());
// True while a waker is installed: without one nothing could wake the loop, and waits on outside work must
// ask for every frame instead.
bool frameLoopWakes();
// Safe from any thread, and cheap when there is no loop to wake.
void wakeFrameLoop();

}  // namespace eng
