// What journeys find on the Mission page and on an area's map.
#include <charconv>

#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "screens/home/mission/AreaStagePopup.h"
#include "screens/home/mission/MissionTabPanel.h"

namespace loam::playtest {
namespace {

template <class T>
T& Shown(std::string_view name) {
    const Object* node = FindShown(name);
    if (!node) throw Failure(fmt::format("{} is not shown", name));
    return *node->Get<T>();
}

// Maps are random, so a script names a stage by its state.
Vec2 StagePlace(std::string_view state) {
    const AreaStagePopup& popup = Shown<AreaStagePopup>("areaStagePopup");
    const Rect window = popup.GetObject().Find("viewport")->WorldRect();
    for (const StageNodeButton* node : popup.GetObject().GetAllInChildren<StageNodeButton>()) {
        if (!node->IsVisible() || !window.Contains(node->GetObject().Position())) continue;
        const std::string_view own = !node->IsCloseFunction()  ? "open"
                                     : node->stage().stars > 0 ? "cleared"
                                     : node->IsInteractable()  ? "ahead"
                                                               : "passed";
        if (own == state) return ScreenCenter(node->GetObject());
    }
    throw Failure(fmt::format("no stage in view is {}", state));
}

// The strip of areas stands at another height on every shape of screen, so a script names only how far across.
Vec2 StripPlace(std::string_view across) {
    const Object* strip = FindShown("scrAreas");
    if (!strip) throw Failure("scrAreas is not shown");
    float x = 0;
    const char* const last = across.data() + across.size();
    if (const auto [end, error] = std::from_chars(across.data(), last, x); error != std::errc() || end != last)
        throw Failure(fmt::format("{} is no number of pixels", across));
    return {x, ScreenCenter(*strip).y};
}

std::string MiddleArea(const Driver&, std::string_view) {
    const AreaInfo* area = Shown<MissionTabPanel>("pnlMissionTab").GetCurrentAreaInfo();
    return area ? std::to_string(area->mArea->area_id) : "sliding";
}

const PlaceKind places[] = {{"stage", "the first on the map that is open, cleared, ahead or passed", StagePlace},
                            {"strip", "X pixels from the left, at the height of the strip of areas", StripPlace}};
const State states[] = {{"area", "the id of the area in the middle of the strip, or \"sliding\"", MiddleArea}};

const bool registered = Register(places) && Register(states);

}  // namespace
}  // namespace loam::playtest
