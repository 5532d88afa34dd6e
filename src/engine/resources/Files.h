// Whole-file reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loam::Files {

// Nothing when the file is missing or cannot be read to its end.
std::optional<std::string> Read(const std::string& path);

// Writes a temporary file beside the target, flushes it to disk and renames it, so that a kill or a full disk leaves
// the old file whole. Makes missing folders. Throws std::system_error on any failure.
void WriteAtomically(const std::string& path, std::string_view content);

}  // namespace loam::Files
