#include "engine/core/JsonText.h"

#include <fmt/core.h>

namespace loam::JsonText {
namespace {

// The deepest nesting of the text, counted until it passes MostDepth. The parser stops at the first fault, and up to
// there it reads strings and brackets as this scan does, so a text that it would accept is never counted short.
bool IsTooDeep(std::string_view text) {
    int depth = 0;
    bool isInString = false, isEscaped = false;
    for (const char c : text) {
        if (isInString) {
            if (isEscaped)
                isEscaped = false;
            else if (c == '\\')
                isEscaped = true;
            else if (c == '"')
                isInString = false;
        } else if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MostDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

nlohmann::json Parse(std::string_view text) {
    if (IsTooDeep(text)) throw Refused(fmt::format("nested deeper than {} arrays and objects", MostDepth));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw Refused(error.what());
    }
}

nlohmann::json ParseOrDiscard(std::string_view text) {
    if (IsTooDeep(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace loam::JsonText
