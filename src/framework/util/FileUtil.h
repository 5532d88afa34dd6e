// Whole files by their full paths. Every failure throws a std::runtime_error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loam::FileUtil {

bool IsExistFile(const std::string& filename);
// Whether the file existed.
bool DeleteFile(const std::string& filename);

// A kill or a full disk leaves the old file whole.
void Write(const std::string& filename, std::string_view bytes);
// Nothing for an empty file. A missing file and a short read are failures.
std::optional<std::string> Read(const std::string& filename);
// The text without its byte-order mark.
std::string ReadText(const std::string& filename);

}  // namespace loam::FileUtil
