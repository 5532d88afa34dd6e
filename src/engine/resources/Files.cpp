/*
 * Reads and replaces whole files through plain system calls, and holds an advisory lock. A write
 * goes to a new temporary file, is flushed, renamed over the target, and then the folder is
 * flushed; that order is what keeps either the old or the new content whole. RemoveLeftovers
 * recognises the temporary names by the same pattern that TemporaryName builds, so the two must
 * change together.
 */
#include "engine/resources/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace loam::Files {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

// Makes a rename inside the folder survive a power cut. Some file systems cannot, which loses nothing more.
void FlushFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

constexpr std::string_view Letters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t TemporaryLetters = 6;

// "<path>~" and six random letters or digits: short enough to fit wherever a copy kept aside would, and unlikely to be
// chosen by two writers at once. Creating it exclusively settles the rare tie.
std::string TemporaryName(const std::string& path) {
    std::random_device source;
    // Both ends of the distribution are included, hence the minus one. Six picks from 62 letters
    // give about 57 billion names.
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string name = path + '~';
    for (std::size_t i = 0; i < TemporaryLetters; ++i) name += Letters[pick(source)];
    return name;
}

bool IsTemporaryName(std::string_view name, std::string_view target) {
    // The length is compared first, which also keeps the index of '~' in range. For "save.json" a
    // match has 9 + 1 + 6 = 16 characters, such as "save.json~a1B2c3".
    if (name.size() != target.size() + 1 + TemporaryLetters || !name.starts_with(target) || name[target.size()] != '~')
        return false;
    name.remove_prefix(target.size() + 1);
    return name.find_first_not_of(Letters) == std::string_view::npos;
}

// Creates a new temporary file for `path`; a name that exists already, a symbolic link included, is never opened.
int CreateTemporary(const std::string& path, std::string& name) {
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = TemporaryName(path);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Another name helps only when this one is taken. Other failures, such as a full disk, go
        // back at once with errno set for the caller to report.
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of nothing does not set errno, so a reason is supplied for the caller, which
            // reads errno after a false answer.
            if (written == 0) errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> Read(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const File file(error ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    // The size is taken before the file is opened: one that has shrunk since gives nothing, one
    // that has grown is cut at the old size. An empty file gives an empty string, not nothing.
    std::string content(size, '\0');
    if (std::fread(content.data(), 1, size, file.get()) != size) return std::nullopt;
    return content;
}

void WriteAtomically(const std::string& path, std::string_view content) {
    // Made absolute first, since a bare file name has no parent folder to create or flush.
    const auto folder = std::filesystem::absolute(path).parent_path();
    std::filesystem::create_directories(folder);

    std::string temporary;
    const int descriptor = CreateTemporary(path, temporary);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
    // The content must be on disk before the rename, or a power cut could leave the new name on an
    // empty or partial file.
    bool isWritten = WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
    // Saved now because close and unlink may change errno. A failed close replaces it only when
    // all went well before, so the first failure is the one thrown.
    int reason = errno;
    if (::close(descriptor) != 0 && isWritten) {
        isWritten = false;
        reason = errno;
    }
    if (isWritten && std::rename(temporary.c_str(), path.c_str()) != 0) {
        isWritten = false;
        reason = errno;
    }
    if (!isWritten) {
        ::unlink(temporary.c_str());
        throw std::system_error(reason, std::generic_category(), "cannot write " + path);
    }
    FlushFolder(folder);
}

void RemoveLeftovers(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    // Names are gathered first and removed afterwards, since whether a running directory iterator
    // notices removals is unspecified.
    std::vector<std::filesystem::path> leftovers;
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code unknown;
        // is_regular_file follows links, so links have to be ruled out separately.
        if (IsTemporaryName(entries->path().filename().string(), name) && !entries->is_symlink(unknown) &&
            entries->is_regular_file(unknown))
            leftovers.push_back(entries->path());
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, error);
}

FileLock::~FileLock() {
    // Closing the file drops the lock.
    if (m_Descriptor >= 0) ::close(m_Descriptor);
}

bool FileLock::TryLock(const std::string& path) {
    // An object holds one lock at most: once it has one, further calls give true whatever path
    // they name.
    if (m_Descriptor >= 0) return true;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return true;
    int status = 0;
    do status = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (status != 0 && errno == EINTR);
    if (status == 0) {
        m_Descriptor = descriptor;
        return true;
    }
    // Read before close can change errno. Only this code means another holder; after other
    // failures the answer is true with nothing held, and IsHeld tells the two apart.
    const bool isHeldElsewhere = errno == EWOULDBLOCK;
    ::close(descriptor);
    return !isHeldElsewhere;
}

}  // namespace loam::Files
