// The composite format of the language files, the same on every device. A placeholder is {index}, {index:format} or
// {index,width:format}; "{{" and "}}" stand for braces. Numbers round half away from zero, and texts ignore the format.
// A number is written with the marks of the current language (below); the patterns spell them "," and "." always.
//
//     N0, N2       1,235   1,234.50     digits in groups of three
//     F0, F1       1235    1234.5
//     D4           0012                 at least that many digits
//     00, 0.0#     07      1.5          a 0 is a digit, a # a digit unless it is zero, and a comma groups
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace loam {

// A number, or a view of a text that outlives the call.
struct FormatArg {
    template <std::integral T>
    FormatArg(T number) : value(static_cast<std::int64_t>(number)) {}
    FormatArg(float number);
    FormatArg(double number) : value(number) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const char* text) : value(std::string_view(text)) {}

    std::variant<std::int64_t, double, std::string_view> value;
};

// The mark between groups of three digits and the decimal point, until the Engine ends or they are set again.
struct NumberMarks {
    char group = ',', point = '.';
};
void SetNumberMarks(NumberMarks marks);

// Throws std::invalid_argument for a malformed pattern or a placeholder without a value. Spare values are fine.
std::string FormatTextArgs(std::string_view pattern, std::initializer_list<FormatArg> values);

template <class... Values>
std::string FormatText(std::string_view pattern, const Values&... values) {
    return FormatTextArgs(pattern, {FormatArg(values)...});
}

}  // namespace loam
