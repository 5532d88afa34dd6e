// Whole-file reads and writes, and the lock that keeps a folder to one process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loam::Files {

// Nothing when the file is missing or cannot be read to its end.
std::optional<std::string> Read(const std::string& path);

// Writes a temporary file beside the target, flushes it to disk and renames it, so that a kill or a full disk leaves
// the old file whole. The temporary file has a name of its own, is created afresh (never opened through a symbolic
// link or shared with another writer), and is the only one removed on failure. Makes missing folders. Throws
// std::system_error, with the system's error code, on any failure.
void WriteAtomically(const std::string& path, std::string_view content);
// Removes the temporary files of writes to `path` that a kill or a power cut left beside it: only regular files that
// bear its name, "~" and six letters or digits. For a caller that alone may write to `path`, such as the holder of the
// folder's lock.
void RemoveLeftovers(const std::string& path);

// An advisory lock on a file, held until the object is destroyed or the process ends. The system drops the lock of a
// process that dies, so a lock file left by a killed process never stands in the way.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // False only when another holder has the lock. Where no lock can be taken at all (a read-only folder, a file
    // system without locks) this answers true, holding nothing, since nobody else can be kept out either.
    bool TryLock(const std::string& path);
    bool IsHeld() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor = -1;
};

}  // namespace loam::Files
