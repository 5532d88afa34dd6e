#include "engine/platform/Heap.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <sstream>
#include <string>
#if defined(__linux__)
#include <fstream>

#include <sys/mman.h>
#endif

namespace loam {

void LimitHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void TrimHeaps() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveLargeBlocksBack() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

std::vector<LibraryPages> LibraryPagesToLetGo(std::istream& maps, std::initializer_list<std::string_view> fileNames) {
    std::vector<LibraryPages> pages;
    LibraryPages mapping{};
    bool isCandidate = false;
    // A mapping's lines follow its heading; the last of them, VmFlags, ends it.
    for (std::string line; std::getline(maps, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            mapping.resident = std::strtoull(line.c_str() + 4, nullptr, 10) << 10;
        } else if (line.rfind("Anonymous:", 0) == 0 || line.rfind("Swap:", 0) == 0) {
            // A page written since it was mapped exists nowhere else, whether it is in memory or swapped out: letting
            // go of it would bring back the file's bytes in its place.
            if (std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10) != 0) isCandidate = false;
        } else if (line.rfind("VmFlags:", 0) == 0) {
            if (isCandidate && mapping.resident > 0) pages.push_back(mapping);
            isCandidate = false;
        } else if (const size_t dash = line.find('-'); dash != std::string::npos && dash < line.find(' ')) {
            std::istringstream heading(line);
            std::string range, permissions, offset, device, inode, path;
            heading >> range >> permissions >> offset >> device >> inode >> path;
            mapping.start = std::strtoull(range.c_str(), nullptr, 16);
            mapping.end = std::strtoull(range.c_str() + dash + 1, nullptr, 16);
            const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
            // Only what can never have been written, nor shared for writing, comes back the same from the file.
            isCandidate = permissions.size() == 4 && permissions[1] == '-' && permissions[3] == 'p' &&
                          std::ranges::any_of(fileNames, [&](std::string_view name) {
                              return !name.empty() && fileName.starts_with(name);
                          });
            mapping.resident = 0;
        }
    }
    return pages;
}

size_t LetGoOfLibraryPages(std::initializer_list<std::string_view> fileNames) {
#if defined(__linux__)
    std::ifstream maps("/proc/self/smaps");
    size_t letGo = 0;
    for (const LibraryPages& pages : LibraryPagesToLetGo(maps, fileNames))
        if (madvise(reinterpret_cast<void*>(pages.start), pages.end - pages.start, MADV_DONTNEED) == 0)
            letGo += pages.resident;
    return letGo;
#else
    (void)fileNames;
    return 0;
#endif
}

}  // namespace loam
