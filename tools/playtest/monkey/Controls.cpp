/*
 * Looks at the live screen afresh on each call and keeps nothing in between. One walk over the
 * active canvases collects the nodes that take input, a hit test tells what a point really
 * reaches, and names are cut down until the entries of a list share one.
 */
#include "Controls.h"

#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIView.h"

namespace loam::playtest {
namespace {

bool IsControl(const Component& component, bool includeLocked) {
    if (!dynamic_cast<const PressHandler*>(&component) && !dynamic_cast<const DragHandler*>(&component)) return false;
    if (includeLocked) return true;
    // These two kinds of handler say themselves whether they would react; the others count as soon
    // as they are enabled.
    if (const auto* reactor = dynamic_cast<const UIReactor*>(&component)) return reactor->CanReaction();
    if (const auto* panel = dynamic_cast<const UIClickablePanel*>(&component)) return panel->CanReaction();
    return component.IsEnabled();
}

}  // namespace

std::vector<const Object*> Controls(bool includeLocked) {
    std::vector<const Object*> controls;
    for (const Canvas* canvas : Canvas::Active())
        for (const Object* node : canvas->GetObject().Tree())
            if (std::ranges::any_of(node->Components(), [&](auto& each) { return IsControl(*each, includeLocked); }))
                controls.push_back(node);
    return controls;
}

bool IsOnTop(const Object& node, Vec2 point) {
    const auto hits = Pointers::HitsAt(point);
    return !hits.empty() && hits.front()->IsWithin(node);
}

std::string ControlName(const Object& control) {
    const auto* view = control.GetInParents<UIView>();
    const std::string& name = control.Name();
    // A node "slot2" in the view "partyPopup" gives "partyPopup/slot"; a name without digits stays
    // whole.
    return (view ? view->GetObject().Name() + "/" : "") + name.substr(0, name.find_first_of("0123456789"));
}

PuzzleField* OpenBoard() {
    const GameMaster* battle = GameMaster::Current();
    // A stopped clock counts as no board, so callers treat a paused battle like a popup.
    return battle && Time::Scale() > 0 && !battle->IsCompleted() ? battle->GetPuzzleField() : nullptr;
}

}  // namespace loam::playtest
