// How the process's allocator is set up.
#pragma once

namespace loam {

// To be called first in main, before any thread starts. Threads of the graphics driver, the decoders and the jobs each
// get a heap of their own by default, and each keeps what was freed in it, so the whole run holds tens of megabytes
// more than it uses. Two heaps are shared by all.
void LimitHeaps();
// Gives back to the system the free memory that the heaps hold, as after a whole scene has been let go.
void TrimHeaps();

}  // namespace loam
