// The names of an `enum class`, taken from the compiler, so that content can spell values as the code does.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace loam {

// Names are known for the values from -1 up to this limit. Specialise it for a longer enumeration.
template <class E>
inline constexpr int enumLimit = 40;

namespace detail {

template <auto value>
constexpr auto SpelledName() {
    // The signature ends in "value = Scope::Name]", or in "value = (Scope)7]" for a value without a name.
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text[0] == '-' || (text[0] >= '0' && text[0] <= '9') ? std::string_view() : text;
}

template <class E, int... index>
constexpr auto SpelledNames(std::integer_sequence<int, index...>) {
    return std::array{SpelledName<static_cast<E>(index - 1)>()...};
}

template <class E>
inline constexpr auto enumNames = SpelledNames<E>(std::make_integer_sequence<int, enumLimit<E> + 1>());

}  // namespace detail

// Empty for a value without a name.
template <class E>
constexpr std::string_view EnumName(E value) {
    const int number = static_cast<int>(value);
    return number >= -1 && number < enumLimit<E> ? detail::enumNames<E>[number + 1] : std::string_view();
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (int i = 0; !name.empty() && i <= enumLimit<E>; ++i)
        if (detail::enumNames<E>[i] == name) return static_cast<E>(i - 1);
    return std::nullopt;
}

}  // namespace loam
