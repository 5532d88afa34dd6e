/*
 * Fills numbered placeholders such as {0,8:F1} in a pattern with texts and numbers. FormatTextArgs
 * copies plain characters and hands each placeholder to Fill, which splits it into index, width
 * and format and picks the ToText for the value's type. For a finite number with a format,
 * ParseStyle turns the format into a NumberStyle, and Spell lays out the digits by it, using the
 * marks that SetNumberMarks stored.
 */
#include "framework/util/FormatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/PerRun.h"

namespace loam {
namespace {

constexpr size_t NotFound = std::string_view::npos;

struct NumberStyle {
    int fewestDigits = 1;
    int fewestDecimals = 0, mostDecimals = 0;
    bool isGrouped = false;
};

// Indexes, widths and digit counts are all small.
int ParseCount(std::string_view text, int lowest = 0) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the test of its end rejects 1x. An
    // empty text fails too, which makes {} an error.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > 99)
        throw std::invalid_argument(fmt::format("bad number '{}'", text));
    return value;
}

// Takes what follows the separator off the text.
std::string_view CutAfter(std::string_view& text, char separator) {
    const size_t at = text.find(separator);
    const std::string_view rest = at == NotFound ? "" : text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

NumberStyle ParseStyle(std::string_view format) {
    if (format.find_first_not_of("0#,.") == NotFound) {
        // The cut leaves just the whole part in format, which the counts below rely on. #,##0.0#
        // gives at least 1 digit, 1 to 2 decimals, and grouping.
        const std::string_view decimals = CutAfter(format, '.');
        const auto zeros = [](std::string_view text) { return static_cast<int>(std::ranges::count(text, '0')); };
        return {zeros(format), zeros(decimals), static_cast<int>(decimals.size()), format.find(',') != NotFound};
    }
    const auto countOr = [&](int usual) { return format.size() > 1 ? ParseCount(format.substr(1)) : usual; };
    switch (format[0]) {
        case 'D':
        case 'd': return {.fewestDigits = std::max(1, countOr(1))};
        case 'F':
        case 'f': return {1, countOr(2), countOr(2), false};
        case 'N':
        case 'n': return {1, countOr(2), countOr(2), true};
        default: throw std::invalid_argument(fmt::format("unknown format '{}'", format));
    }
}

// `units` are the digits of the magnitude, of which the last `mostDecimals` lie behind the point.
std::string Spell(bool isNegative, std::string units, const NumberStyle& style) {
    // Zero becomes an empty text here, so -0.001 under F2 shows as 0.00 with no sign.
    units.erase(0, units.find_first_not_of('0'));
    const std::string sign = isNegative && !units.empty() ? "-" : "";
    // Padding makes sure that there is a digit for each decimal: 0.05 under F2 has the units 5,
    // padded to 005 and split into 0 and 05. Without it the subtraction below could pass under
    // zero.
    units = fmt::format("{:0>{}}", units, style.fewestDigits + style.mostDecimals);

    std::string whole = units.substr(0, units.size() - style.mostDecimals), decimals = units.substr(whole.size());
    while (std::ssize(decimals) > style.fewestDecimals && decimals.back() == '0') decimals.pop_back();
    const NumberMarks& marks = PerRun<NumberMarks>();
    // Works from right to left, so that an insertion does not shift the places still to come:
    // 1234567 takes its marks at 4 and then at 1.
    for (auto at = std::ssize(whole) - 3; style.isGrouped && at > 0; at -= 3) whole.insert(at, 1, marks.group);
    return sign + whole + (decimals.empty() ? "" : marks.point + decimals);
}

std::string ToText(std::string_view text, std::string_view) {
    return std::string(text);
}

std::string ToText(std::int64_t number, std::string_view format) {
    std::string digits = std::to_string(number);
    if (format.empty()) return digits;
    const NumberStyle style = ParseStyle(format);
    // The sign is cut from the text because the lowest 64-bit number has no positive counterpart.
    // Appending zeros scales without overflow: 5 under F2 becomes 500.
    return Spell(number < 0, digits.substr(number < 0) + std::string(style.mostDecimals, '0'), style);
}

std::string ToText(double number, std::string_view format) {
    if (format.empty() || !std::isfinite(number)) return fmt::format("{}", number);
    const NumberStyle style = ParseStyle(format);
    // Halves round away from zero: 0.125 under F2 gives 12.5, then 13, shown as 0.13.
    const double units = std::round(std::abs(number) * std::pow(10.0, style.mostDecimals));
    return Spell(number < 0, fmt::format("{:.0f}", units), style);
}

std::string Fill(std::string_view placeholder, std::initializer_list<FormatArg> values) {
    // The format comes off first, because it may hold a comma of its own, as in 0:#,##0.
    const std::string_view format = CutAfter(placeholder, ':'), widthText = CutAfter(placeholder, ',');
    const int index = ParseCount(placeholder), width = widthText.empty() ? 0 : ParseCount(widthText, -99);
    if (index >= std::ssize(values)) throw std::invalid_argument(fmt::format("no value {}", index));
    const std::string text = std::visit([&](auto value) { return ToText(value, format); }, values.begin()[index].value);
    // A negative width puts the text at the left: 7 under 0,-3 gives the 7 and two spaces. A
    // longer text is not cut.
    return width < 0 ? fmt::format("{:<{}}", text, -width) : fmt::format("{:>{}}", text, width);
}

}  // namespace

void SetNumberMarks(NumberMarks marks) {
    PerRun<NumberMarks>() = marks;
}

// By way of its shortest digits, so that 0.1f shows as 0.1.
FormatArg::FormatArg(float number) {
    const std::string digits = fmt::format("{}", number);
    std::from_chars(digits.data(), digits.data() + digits.size(), value.emplace<double>());
}

std::string FormatTextArgs(std::string_view pattern, std::initializer_list<FormatArg> values) try {
    std::string text;
    // Doubled braces are taken before placeholders: {{{0}}} with the value 5 gives {5}.
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += pattern[++i];
        } else {
            const size_t close = pattern.find('}', i);
            if (c == '}' || close == NotFound) throw std::invalid_argument("unmatched brace");
            text += Fill(pattern.substr(i + 1, close - i - 1), values);
            i = close;
        }
    }
    return text;
} catch (const std::invalid_argument& error) {
    throw std::invalid_argument(fmt::format("{} in the format \"{}\"", error.what(), pattern));
}

}  // namespace loam
