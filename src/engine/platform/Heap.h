// How the process's allocator is set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <string_view>
#include <vector>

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
// Stops counting as the process's own the pages of read-only code and data that it mapped from libraries whose file
// names begin with one of these, such as a graphics driver's shader compiler while it compiles nothing. They stay in
// the system's file cache for whoever reads them next, and the next call into them reads them back from there. Pages
// that the process wrote, as its loader does where it fixes addresses, are kept, in memory or swapped out. Gives how
// many bytes were let go.
size_t LetGoOfLibraryPages(std::initializer_list<std::string_view> fileNames);

// A mapping that LetGoOfLibraryPages lets go of, and how many of its bytes are in memory.
struct LibraryPages {
    std::uintptr_t start = 0, end = 0;
    size_t resident = 0;
};
// Of a listing in the form of /proc/self/smaps, the mappings of those libraries that hold nothing but the file's bytes.
std::vector<LibraryPages> LibraryPagesToLetGo(std::istream& maps, std::initializer_list<std::string_view> fileNames);

}  // namespace loam
