// What cameras, casts and triggers select objects by: a layer, one of 32 numbers. The engine gives them no names; the
// game's resource "LayerSettings" lists them in number order, and is read when a name is first looked up. An object
// is on layer 0, the first of that list, until it is given another.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace loam {

struct Layer {
    static constexpr int Count = 32;
    // The layer of that name. Throws for a name that the game's list lacks, and ContentError when the list itself is
    // missing or faulty.
    static Layer Parse(std::string_view name);
    // The game's names, in number order. Throws ContentError as Parse does.
    static const std::vector<std::string>& Names();
    bool operator==(const Layer&) const = default;

    std::uint8_t number = 0;
};

struct LayerMask {
    LayerMask() = default;
    LayerMask(std::initializer_list<Layer> layers);
    // Layer names with spaces between them.
    static LayerMask Parse(std::string_view text);
    bool Has(Layer layer) const { return bits >> layer.number & 1; }

    unsigned bits = ~0u;
};

}  // namespace loam
