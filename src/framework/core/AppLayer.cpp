/*
 * Each public function asks Resolve for one entry, which parses the layer's name on first use and
 * keeps the result for the run.
 */
#include "framework/core/AppLayer.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/PerRun.h"

namespace loam::AppLayer {
namespace {

enum class Named { Default, Puzzle, DragBlock, HitBody, HitAttack, UI, Count };

// Must stand in the order of Named, whose values index both this list and the cache. A name left
// out at the end would compile as an empty string.
constexpr std::array<std::string_view, static_cast<int>(Named::Count)> Names{"Default", "Puzzle",    "DragBlock",
                                                                             "HitBody", "HitAttack", "UI"};

struct Resolved {
    std::array<std::optional<Layer>, static_cast<int>(Named::Count)> layers;
};

Layer Resolve(Named which) {
    const auto index = static_cast<size_t>(which);
    // A reference, so that the parsed layer lands in the cache itself.
    std::optional<Layer>& layer = PerRun<Resolved>().layers[index];
    if (!layer) layer = Layer::Parse(Names[index]);
    return *layer;
}

}  // namespace

Layer Default() {
    return Resolve(Named::Default);
}

Layer Puzzle() {
    return Resolve(Named::Puzzle);
}

Layer DragBlock() {
    return Resolve(Named::DragBlock);
}

Layer HitBody() {
    return Resolve(Named::HitBody);
}

Layer HitAttack() {
    return Resolve(Named::HitAttack);
}

Layer UI() {
    return Resolve(Named::UI);
}

}  // namespace loam::AppLayer
