#include "engine/platform/Links.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>

namespace loam {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FileScheme = "file://";

bool IsPlain(unsigned char letter) {
    return std::isalnum(letter) || std::string_view("/-._").find(letter) != std::string_view::npos;
}

bool IsHexDigit(char letter) {
    return std::isxdigit(static_cast<unsigned char>(letter));
}

// Compares whole steps of the paths, so "/res-old/a" is not within "/res". The folder itself does
// not count as within.
bool IsWithin(const fs::path& file, const fs::path& folder) {
    const auto [fileAt, folderAt] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    return folderAt == folder.end() && fileAt != file.end();
}

}  // namespace

std::string FileUrl(std::string_view path) {
    std::string url(FileScheme);
    // Unsigned, so that a byte above 127 gives two digits: 0xC3 becomes "%C3".
    for (const unsigned char letter : path)
        url += IsPlain(letter) ? std::string(1, letter) : fmt::format("%{:02X}", letter);
    return url;
}

std::optional<std::string> FilePathOf(std::string_view url) {
    if (!url.starts_with(FileScheme)) return std::nullopt;
    const std::string_view encoded = url.substr(FileScheme.size());
    std::string path;
    for (size_t at = 0; at < encoded.size(); ++at) {
        if (encoded[at] != '%') {
            path += encoded[at];
            continue;
        }
        // Both digits must be there: "%41" gives "A", while "%4" at the end is refused.
        if (at + 2 >= encoded.size() || !IsHexDigit(encoded[at + 1]) || !IsHexDigit(encoded[at + 2]))
            return std::nullopt;
        path += static_cast<char>(std::stoi(std::string(encoded.substr(at + 1, 2)), nullptr, 16));
        at += 2;
    }
    return path;
}

bool IsOpenableLink(std::string_view url, const std::string& resourceFolder) {
    if (url.starts_with("https://") || url.starts_with("http://")) return true;
    const std::optional<std::string> path = FilePathOf(url);
    if (!path || !fs::path(*path).is_absolute() || path->find('\0') != std::string::npos) return false;
    // Tested after decoding, so "%2E%2E" counts too, and before canonical resolves such steps
    // away.
    if (std::ranges::any_of(fs::path(*path), [](const fs::path& step) { return step == ".."; })) return false;

    std::error_code error;
    const fs::path file = fs::canonical(*path, error);
    if (error || !fs::is_regular_file(file, error)) return false;
    std::string extension = file.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (extension != ".html") return false;
    // The folder's own links are followed as well, or a folder reached through one would match no
    // file.
    const fs::path own = fs::canonical(resourceFolder, error);
    return !error && IsWithin(file, own);
}

}  // namespace loam
