// Picks from a list by weight. The caller draws the roll, from 0 up to the total weight.
#pragma once

#include <cstdint>
#include <functional>
#include <ranges>

#include "framework/util/Saturate.h"

namespace loam {

template <class List, class Weight>
int TotalWeight(const List& list, Weight weight) {
    std::int64_t total = 0;
    for (const auto& entry : list) total += std::invoke(weight, entry);
    return Saturate(total);
}

// Walks the list, taking each weight off the roll, to the first entry for which `hits(weight, roll)` holds; null when
// there is none. With greater_equal the first entry has one chance more than its weight, and the last one less.
template <class List, class Weight, class Hits>
const std::ranges::range_value_t<List>* PickByWeight(const List& list, Weight weight, int roll, Hits hits) {
    std::int64_t rest = roll;
    for (const auto& entry : list) {
        const int rate = std::invoke(weight, entry);
        if (hits(rate, rest)) return &entry;
        rest -= rate;
    }
    return nullptr;
}

}  // namespace loam
