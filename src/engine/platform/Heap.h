// How the process's allocator is set up.
#pragma once

namespace loam {

// To be called first in main, before any thread starts. Threads of the graphics driver, the decoders and the jobs each
// get a heap of their own by default, and each keeps what was freed in it, so the whole run holds tens of megabytes
// more than it uses. Two heaps are shared by all.
void LimitHeaps();
// Gives back to the system the free memory that the heaps hold, as after a whole scene has been let go.
void TrimHeaps();
// Left to itself, the allocator keeps the many megabytes of a texture that has been dropped. Blocks of a few hundred
// kilobytes that each frame replaces with ones of other sizes, among small ones that live on, would leave holes in the
// heap that seldom fit the next: in a long battle it grew by megabytes a minute while no more was in use. So large
// blocks are mapped on their own, and a free stretch at the heap's end is given back sooner.
void GiveLargeBlocksBack();

}  // namespace loam
