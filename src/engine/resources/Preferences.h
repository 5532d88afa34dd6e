// A small key-value store in the data folder. Every change is on disk, atomically, when the call returns. A file that
// is damaged is never overwritten: it is moved aside, as it is, to the first free name "preferences.json.aside-<n>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace loam::Preferences {

// Null also when the value under the key is not a text.
std::optional<std::string> Get(std::string_view key);
// Whether the file holds a value under the key, of any type.
bool Has(std::string_view key);
// False when the disk refused, or when a damaged file could not be moved aside; the value then still holds for this
// run.
bool Set(const std::string& key, std::string value);
// Why the last Set that gave false failed.
std::error_code LastWriteError();

// For a reader that has found its value damaged: moves the file aside and goes on with the values in memory, which the
// next Set writes afresh.
void SetAside();
// Removes the temporary files that writes cut short left beside the file. For the holder of the folder's lock alone.
void RemoveLeftovers();
// Whether the file was found damaged in this run, by the store (it does not hold an object of values) or by a reader.
bool IsSetAside();

}  // namespace loam::Preferences
