#include "engine/resources/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace loam::Files {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

// Makes a rename inside the folder survive a power cut. Some file systems cannot, which loses nothing more.
void FlushFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::optional<std::string> Read(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const File file(error ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string content(size, '\0');
    if (std::fread(content.data(), 1, size, file.get()) != size) return std::nullopt;
    return content;
}

void WriteAtomically(const std::string& path, std::string_view content) {
    const auto folder = std::filesystem::absolute(path).parent_path();
    std::filesystem::create_directories(folder);

    const std::string temporary = path + ".tmp";
    File file(std::fopen(temporary.c_str(), "wb"));
    const bool isWritten = file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                           std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0 &&
                           std::fclose(file.release()) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!isWritten) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(reason, std::generic_category(), "cannot write " + path);
    }
    FlushFolder(folder);
}

}  // namespace loam::Files
