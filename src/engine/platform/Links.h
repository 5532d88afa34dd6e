// What the system's browser is asked to open. Its opener would just as well run a program or open any file, so it gets
// web pages, and otherwise only the pages and pictures that the game keeps in its own folders.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace loam {

// A file:// address for a file, with every byte but letters, digits and "/-._" written as %XX.
std::string FileUrl(std::string_view path);
// The path that a file:// address names; nothing for another address or a %XX that is cut short.
std::optional<std::string> FilePathOf(std::string_view url);

// An http or https address; or a file:// address, as FileUrl writes it, of an existing ".html" or ".png" file that is,
// with every link followed, inside one of the folders.
bool IsOpenableLink(std::string_view url, std::span<const std::string> ownFolders);

}  // namespace loam
