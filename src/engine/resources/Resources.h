// The read-only resource folder. A resource's name is its path inside the folder without the extension, such as
// "Database/lang/game_text_en". Names are looked up in an index of the folder, so none can lead outside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loam::Resources {

bool Exists(std::string_view name);
// The whole content, or nothing for a missing resource.
std::optional<std::string> Read(std::string_view name);
// The file behind a resource, for libraries that open files themselves.
std::optional<std::string> PathOf(std::string_view name);
// The full names of all resources in a folder and below it, sorted.
std::vector<std::string> List(std::string_view folder);

// Puts content in front of the folder for the rest of the run; nothing hides the resource.
void Overlay(std::string name, std::optional<std::string> content);

}  // namespace loam::Resources
