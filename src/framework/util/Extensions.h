// One-line conveniences for lists, rich text and vectors.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace loam {

template <class List>
bool IsDefinedAt(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

template <class List, class T>
bool IsContains(const List& list, const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The list in ascending order of a key. Entries with equal keys keep their order.
template <class List, class Key>
List SortedBy(List list, Key key) {
    std::ranges::stable_sort(list, {}, key);
    return list;
}

// The text inside a colour tag. The colour's alpha is left out.
std::string ToColor(std::string_view text, std::string_view rrggbb);
std::string ToColor(std::string_view text, const Color& color);
// Every space becomes a no-break space.
std::string ToNoBreak(std::string text);

// By component; a divisor of 0 gives 0.
Vec3 Divide(const Vec3& a, const Vec3& b);

}  // namespace loam
