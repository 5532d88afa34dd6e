/*
 * Finds nodes of the live scenes by path, works out where they lie on the screen, and tells
 * whether a tap on them would work. The path search, IsShown and ShownText share one fade test, so
 * they agree on what has vanished. ScrollTo and SeekInList turn the wheel through the Driver and
 * let time pass, then ask again after each turn, because scrolling changes what can be reached.
 */
#include "Nodes.h"

#include <fmt/core.h>

#include "Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIReactor.h"
#include "framework/ui/UIView.h"

namespace loam::playtest {
namespace {

// A closing view is invisible a frame before it calls back, and counts as shown until then.
bool IsFadedOut(const Object& node) {
    const auto* group = node.Get<AlphaGroup>();
    const auto* view = node.Get<UIView>();
    const bool isInvisible = group && group->Alpha() <= 0 && !(view && view->IsFadeOutNow());
    // One faded ancestor hides everything below it, even a child whose own alpha is 1. A node
    // without an AlphaGroup is not faded by itself.
    return isInvisible || (node.Parent() && IsFadedOut(*node.Parent()));
}

}  // namespace

bool IsShown(const Object& node) {
    return node.IsActiveInHierarchy() && !IsFadedOut(node);
}

Object* FindShown(std::string_view path) {
    std::vector<Object*> scopes = Scenes::All();
    // Each step searches below every match of the step before, not just the first, so a later name
    // is found even if the first match lacks it.
    for (const std::string_view step : Split(path, "/")) {
        const auto nameAndNumber = Split(step, "#");
        std::vector<Object*> matches;
        for (const Object* scope : scopes)
            for (Object* node : scope->Tree())
                if (node->Name() == nameAndNumber.at(0) && !IsFadedOut(*node)) matches.push_back(node);

        if (nameAndNumber.size() > 1) {
            int number = 0;
            ParseValue(nameAndNumber[1], number);
            // From the end when negative, so that #-1 is the last.
            if (number < 0) number += static_cast<int>(std::ssize(matches)) + 1;
            // With 4 matches, #-1 becomes 4 and picks index 3, while #-5 becomes 0 and gives null,
            // as #0 does. The number counts the matches of this step across all scopes.
            if (number < 1 || number > std::ssize(matches)) return nullptr;
            matches = {matches[static_cast<size_t>(number - 1)]};
        }
        scopes = std::move(matches);
    }
    return scopes.empty() ? nullptr : scopes.front();
}

Vec2 ScreenCenter(const Object& node) {
    const auto* canvas = node.GetInParents<Canvas>();
    if (!canvas) throw Failure(node.Path() + " is not part of the interface");
    return canvas->WorldToScreen(Vec3(node.WorldRect().Center(), 0));
}

Rect ScreenRect(const Object& node) {
    const auto* canvas = node.GetInParents<Canvas>();
    if (!canvas) throw Failure(node.Path() + " is not part of the interface");
    const Rect rect = node.WorldRect();
    const Vec2 a = canvas->WorldToScreen(Vec3(rect.min, 0)), b = canvas->WorldToScreen(Vec3(rect.Max(), 0));
    // The conversion may flip an axis, so the corners are sorted: (10, 300) and (50, 200) give the
    // origin (10, 200) and the size (40, 100).
    return {glm::min(a, b), glm::abs(b - a)};
}

std::string TapObstacle(std::string_view path) {
    const Object* node = FindShown(path);
    return node ? TapObstacle(*node) : fmt::format("{} is not shown", path);
}

std::string TapObstacle(const Object& node) {
    const std::string& name = node.Name();
    const auto hits = Pointers::HitsAt(ScreenCenter(node));
    if (hits.empty()) return fmt::format("{} is off the screen or takes no taps", name);
    // A hit on a child of the node still counts as reaching it; only a front hit outside its
    // subtree covers it.
    if (!hits.front()->IsWithin(node)) return fmt::format("{} is covered by {}", name, hits.front()->Path());

    // The tap goes to the first control on the way up from what it hits.
    for (const Object* above = hits.front(); above && above->IsWithin(node); above = above->Parent()) {
        const auto* handler = dynamic_cast<const Component*>(above->Get<PressHandler>());
        if (!handler) continue;
        // A locked slider or list is only switched off, and has no reaction to ask.
        const auto* reactor = above->Get<UIReactor>();
        const auto* panel = above->Get<UIClickablePanel>();
        const bool isRefused =
            !handler->IsActiveAndEnabled() || (reactor && !reactor->CanReaction()) || (panel && !panel->CanReaction());
        return isRefused ? fmt::format("{} is locked or disabled", name) : "";
    }
    // Nothing from the hit up to the node handles a press, so nothing refuses the tap. Handlers
    // above the node are not considered.
    return "";
}

void ScrollTo(Driver& driver, const Object& node) {
    constexpr float LongestScroll = 60;
    const auto* view = node.GetInParents<ScrollView>();
    if (!view) throw Failure(node.Path() + " is in no scroll view");
    driver.WaitOut(
        [&]() -> std::string {
            if (TapObstacle(node).empty()) return "";
            const Vec2 window = ScreenCenter(view->GetObject()), away = ScreenCenter(node) - window;
            // The longer axis decides the direction. An offset of (30, -400) is mostly vertical
            // and negative, so it counts as ahead and turns the wheel by -1; (30, 400) turns it by
            // 1.
            const bool isAhead = std::abs(away.x) > std::abs(away.y) ? away.x > 0 : away.y < 0;
            driver.Wheel(window, isAhead ? -1 : 1);
            driver.Wait(0.2f);
            // The obstacle is asked for again after the turn, so that the reason given describes
            // the present position.
            return "cannot scroll to it: " + TapObstacle(node);
        },
        LongestScroll);
    driver.Wait(0.5f);
}

const Object* SeekInList(Driver& driver, std::string_view path, const std::function<const Object*()>& find) {
    // Less than a view's height at a time, so that no row is passed unseen.
    constexpr float Steps = 2, Settle = 0.1f;
    if (const Object* found = find()) return found;
    const Object* scope = FindShown(path);
    auto* view = scope ? scope->GetInChildren<ScrollView>() : nullptr;
    if (!view) throw Failure(fmt::format("{} has no list", path));
    const Vec2 window = ScreenCenter(view->GetObject());
    for (bool isBack = true;;) {
        const float before = view->NormalizedPosition().y;
        driver.Wheel(window, isBack ? Steps : -Steps);
        driver.Wait(Settle);
        if (const Object* found = find()) return found;
        // An unchanged position means that an end is reached. The first time, at the top, the
        // exchange clears isBack and the loop goes on downwards; the second time, at the bottom,
        // it returns null. The flag changes only at an end, since the comparison comes first. A
        // list too short to scroll ends after two turns.
        if (view->NormalizedPosition().y == before && !std::exchange(isBack, false)) return nullptr;
    }
}

std::string ShownText(const Object& node) {
    std::string text;
    for (const Object* part : node.Tree()) {
        const auto* label = part->Get<Label>();
        if (!label || !label->IsEnabled() || IsFadedOut(*part)) continue;
        if (!text.empty()) text += '\n';
        text += Utf8::Encode(label->Characters());
    }
    // Non-breaking spaces become plain ones, so that a script can compare the text with what it
    // types.
    return ReplaceAll(std::move(text), "\u00a0", " ");
}

}  // namespace loam::playtest
