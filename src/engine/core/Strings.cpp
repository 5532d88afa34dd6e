/*
 * Splits, trims and replaces text by searching from one match to the next.
 */
#include "engine/core/Strings.h"

namespace loam {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        // Behind the last piece there may be no separator: end is then npos, substr cuts the
        // length to what is left, and the next search finds nothing.
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string_view Trim(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == text.npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") + 1 - start);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop would never end.
    if (from.empty()) return text;
    // Going on behind the inserted text keeps it from being searched again, so "a" can become
    // "aa".
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace loam
