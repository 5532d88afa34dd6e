#include "engine/platform/Heap.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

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

size_t LetGoOfLibraryPages(std::initializer_list<std::string_view> fileNames) {
#if defined(__linux__)
    std::ifstream maps("/proc/self/smaps");
    size_t letGo = 0;
    std::uintptr_t start = 0, end = 0;
    bool isCandidate = false;
    size_t resident = 0;
    // A mapping's lines follow its heading; the last of them, VmFlags, ends it.
    for (std::string line; std::getline(maps, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            resident = std::strtoull(line.c_str() + 4, nullptr, 10) << 10;
        } else if (line.rfind("Anonymous:", 0) == 0) {
            // A page written since it was mapped exists nowhere else.
            if (std::strtoull(line.c_str() + 10, nullptr, 10) != 0) isCandidate = false;
        } else if (line.rfind("VmFlags:", 0) == 0) {
            if (isCandidate && resident > 0 && madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0)
                letGo += resident;
            isCandidate = false;
        } else if (const size_t dash = line.find('-'); dash != std::string::npos && dash < line.find(' ')) {
            std::istringstream heading(line);
            std::string range, permissions, offset, device, inode, path;
            heading >> range >> permissions >> offset >> device >> inode >> path;
            start = std::strtoull(range.c_str(), nullptr, 16);
            end = std::strtoull(range.c_str() + dash + 1, nullptr, 16);
            const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
            // Only what can never have been written, nor shared for writing, comes back the same from the file.
            isCandidate = permissions.size() == 4 && permissions[1] == '-' && permissions[3] == 'p' &&
                          std::ranges::any_of(fileNames, [&](std::string_view name) {
                              return !name.empty() && fileName.starts_with(name);
                          });
            resident = 0;
        }
    }
    return letGo;
#else
    (void)fileNames;
    return 0;
#endif
}

}  // namespace loam
