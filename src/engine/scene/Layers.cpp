/*
 * Turns layer names into numbers and masks. Names reads the game's list on first use, checks it
 * and keeps it in the PerRun table; Layer::Parse finds a name's position there, and
 * LayerMask::Parse joins the bits of several.
 */
#include "engine/scene/Layers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace loam {
namespace {

constexpr std::string_view TableName = "LayerSettings";

struct LayerSettings {
    std::vector<std::string> names;

    LOAM_RECORD_FIELDS(names)
};

struct LayerTable {
    std::optional<std::vector<std::string>> names;
};

}  // namespace

const std::vector<std::string>& Layer::Names() {
    auto& table = PerRun<LayerTable>();
    if (table.names) return *table.names;
    const auto settings = LoadRecord<LayerSettings>(TableName);
    if (!settings) throw ContentError(fmt::format("there is no resource {}, which names the layers", TableName));
    const std::vector<std::string>& names = settings->names;
    if (names.empty() || names.size() > Layer::Count)
        throw ContentError(fmt::format("{} names {} layers, not 1 to {}", TableName, names.size(), Layer::Count));
    // Only the names before this one are searched, and find returns its end, name itself, when
    // none of them matches.
    for (auto name = names.begin(); name != names.end(); ++name)
        if (std::find(names.begin(), name, *name) != name)
            throw ContentError(fmt::format("{} names the layer \"{}\" twice", TableName, *name));
    // Stored only after all checks, so a faulty list throws again at the next call.
    return table.names.emplace(names);
}

Layer Layer::Parse(std::string_view name) {
    const std::vector<std::string>& names = Names();
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) detail::FailUnknown("layer", name);
    return {static_cast<std::uint8_t>(found - names.begin())};
}

// Starts from no layers, yet LayerMask{} with nothing in the braces picks the default constructor
// and selects all of them.
LayerMask::LayerMask(std::initializer_list<Layer> layers) : bits(0) {
    for (const Layer layer : layers) bits |= 1u << layer.number;
}

LayerMask LayerMask::Parse(std::string_view text) {
    LayerMask mask;
    // A default mask has all bits set, so it is cleared first; layers 0 and 2 then give 1 | 4 = 5.
    mask.bits = 0;
    for (const std::string_view name : Split(text)) mask.bits |= LayerMask{Layer::Parse(name)}.bits;
    return mask;
}

}  // namespace loam
