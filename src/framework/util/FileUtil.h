// Whole files by their full paths. Every failure throws a std::runtime_error.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace loam::FileUtil {

bool IsExistFile(const std::string& filename);
// Whether the file existed.
bool DeleteFile(const std::string& filename);

// A kill or a full disk leaves the old file whole.
void Write(const std::string& filename, std::string_view bytes);
// Removes the temporary files that writes to the file left when they were cut short.
void RemoveLeftovers(const std::string& filename);
// Nothing for an empty file. A missing file, a short read and a file of more than `maxBytes` bytes are failures; a
// file that is too long is not read at all.
std::optional<std::string> Read(const std::string& filename, std::uintmax_t maxBytes = UINTMAX_MAX);
// The text without its byte-order mark.
std::string ReadText(const std::string& filename, std::uintmax_t maxBytes = UINTMAX_MAX);

// What a player can do about a write that failed: free some space, let the game write to its folder, or neither.
enum class WriteFailure { None, DiskFull, NotWritable, Other };
// The kind of the failure that `error` reports; a failure that carries no system error code is Other.
WriteFailure KindOfFailure(const std::exception& error);
WriteFailure KindOfFailure(const std::error_code& code);
// The text key of the notice that tells the player that a write of their progress or settings failed.
std::string_view FailureTextKey(WriteFailure failure);

// A file's whole path as a player can find it, for a notice: the home folder as `~`. Its text breaks before a
// separator only, never inside a name, and no name is read as markup.
std::string ShownPlace(const std::string& path);

}  // namespace loam::FileUtil
