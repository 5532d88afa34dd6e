// JSON text from files and replies that the game did not write itself. Copying, comparing and writing a value go as
// deep into the stack as the value is nested, so nesting is refused far below where that could run out, and far above
// what any file or reply of the game holds.
#pragma once

#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace loam::JsonText {

// Arrays and objects inside each other. The game's files and replies hold fewer than five.
constexpr int MostDepth = 64;

// A text that is not JSON, or that is nested deeper than MostDepth.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws Refused.
nlohmann::json Parse(std::string_view text);
// A refused text gives a discarded value, as the parser does when told not to throw.
nlohmann::json ParseOrDiscard(std::string_view text);

}  // namespace loam::JsonText
