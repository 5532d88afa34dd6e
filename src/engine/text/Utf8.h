// Between UTF-8 and code points. A byte that is not valid UTF-8 reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace loam::Utf8 {

// Removes the first code point from a text that is not empty.
char32_t Take(std::string_view& text);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace loam::Utf8
