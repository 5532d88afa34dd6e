/*
 * Reads, writes and deletes whole files, and prepares what a player is told when a write fails.
 * Writing and the reading itself are left to Files; Read adds the limit on size and turns a
 * missing result into an exception. For a notice, KindOfFailure sorts an error by its system code,
 * FailureTextKey picks the text for that kind, and ShownPlace makes the path presentable.
 */
#include "framework/util/FileUtil.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/resources/Files.h"
#include "engine/text/Markup.h"

namespace loam::FileUtil {

bool IsExistFile(const std::string& filename) {
    return std::filesystem::exists(filename);
}

bool DeleteFile(const std::string& filename) {
    return std::filesystem::remove(filename);
}

void Write(const std::string& filename, std::string_view bytes) {
    Files::WriteAtomically(filename, bytes);
}

void RemoveLeftovers(const std::string& filename) {
    Files::RemoveLeftovers(filename);
}

std::optional<std::string> Read(const std::string& filename, std::uintmax_t maxBytes) {
    // A size that cannot be told is no failure yet: the limit is passed over and the read below
    // decides. A file of exactly maxBytes bytes is accepted.
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(filename, unknown);
    if (!unknown && size > maxBytes) throw std::runtime_error(filename + " is too long");
    auto bytes = Files::Read(filename);
    if (!bytes) throw std::runtime_error("cannot read " + filename);
    if (bytes->empty()) return std::nullopt;
    return bytes;
}

std::string ReadText(const std::string& filename, std::uintmax_t maxBytes) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const std::string text = Read(filename, maxBytes).value_or("");
    return text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text;
}

WriteFailure KindOfFailure(const std::exception& error) {
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    return system ? KindOfFailure(system->code()) : WriteFailure::Other;
}

WriteFailure KindOfFailure(const std::error_code& code) {
    // An error number has its errno meaning in these two categories; in another one the same value
    // can stand for something else.
    if (code.category() != std::generic_category() && code.category() != std::system_category())
        return WriteFailure::Other;
    switch (code.value()) {
        case ENOSPC:
        case EDQUOT: return WriteFailure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return WriteFailure::NotWritable;
        default: return WriteFailure::Other;
    }
}

std::string_view FailureTextKey(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::DiskFull: return "msg_save_failed";
        case WriteFailure::NotWritable: return "msg_save_failed_read_only";
        default: return "msg_save_failed_other";
    }
}

std::string ShownPlace(const std::string& path) {
    std::string place = path;
    if (const char* home = std::getenv("HOME"); home && *home) {
        // HOME may end in a slash or hold doubled ones, and either would spoil the comparison of
        // prefixes.
        std::string folder = std::filesystem::path(home).lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // The added separator keeps neighbours apart: with the home /home/me, the path
        // /home/me/save becomes ~/save, but /home/meg/save stays whole.
        if (folder != "/" && place.starts_with(folder + "/")) place = "~" + place.substr(folder.size());
    }
    const std::string escaped = Markup::Escape(place);
    std::string shown;
    for (size_t i = 0; i < escaped.size(); ++i) {
        // Not before the first separator, which ends no name or only the home's sign.
        if (escaped[i] == '/' && i > 0 && !(i == 1 && escaped[0] == '~')) shown += Markup::ZeroWidthSpace;
        shown += escaped[i];
    }
    return shown;
}

}  // namespace loam::FileUtil
