// Lets any static web server be the settings endpoint: serve the result under the name "and" below URLBase.
#pragma once

#include <filesystem>
#include <string>

namespace loam {

// The response body for a JSON file of server settings, under the project's network key. Throws ContentError for
// anything that the game could not read or would ignore as unknown.
std::string SealSettings(const std::filesystem::path& project, const std::filesystem::path& file);

}  // namespace loam
