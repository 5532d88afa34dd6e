// What the system's browser is asked to open. Its opener would just as well run a program or open any file, so it gets
// web pages, and otherwise only the pages that the game brings with its resources. The data folder holds what the
// player and the game wrote, which the opener has no reason to see.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loam {

// A file:// address for a file, with every byte but letters, digits and "/-._" written as %XX.
std::string FileUrl(std::string_view path);
// The path that a file:// address names; nothing for another address or a %XX that is cut short.
std::optional<std::string> FilePathOf(std::string_view url);

// An http or https address; or a file:// address, as FileUrl writes it, of an existing ".html" file that is, with every
// link followed, inside the resource folder. An address whose path steps up with ".." is refused, wherever it leads.
bool IsOpenableLink(std::string_view url, const std::string& resourceFolder);

}  // namespace loam
