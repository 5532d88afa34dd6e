// A small key-value store in the data folder. Every change is on disk, atomically, when the call returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loam::Preferences {

std::optional<std::string> Get(std::string_view key);
// False when the disk refused; the value then still holds for this run.
bool Set(const std::string& key, std::string value);

}  // namespace loam::Preferences
