#include "Nodes.h"

#include <fmt/core.h>

#include "Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIReactor.h"

namespace loam::playtest {
namespace {

bool IsFadedOut(const Object& node) {
    const auto* group = node.Get<AlphaGroup>();
    return (group && group->Alpha() <= 0) || (node.Parent() && IsFadedOut(*node.Parent()));
}

}  // namespace

Object* FindShown(std::string_view path) {
    std::vector<Object*> scopes = Scenes::All();
    for (const std::string_view step : Split(path, "/")) {
        const auto nameAndNumber = Split(step, "#");
        std::vector<Object*> matches;
        for (const Object* scope : scopes)
            for (Object* node : scope->Tree())
                if (node->Name() == nameAndNumber.at(0) && !IsFadedOut(*node)) matches.push_back(node);

        if (nameAndNumber.size() > 1) {
            int number = 0;
            ParseValue(nameAndNumber[1], number);
            if (number < 1 || number > std::ssize(matches)) return nullptr;
            matches = {matches[number - 1]};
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

std::string TapObstacle(std::string_view path) {
    const Object* node = FindShown(path);
    if (!node) return fmt::format("{} is not shown", path);

    const auto hits = Pointers::HitsAt(ScreenCenter(*node));
    if (hits.empty()) return fmt::format("{} is off the screen or takes no taps", path);
    if (!hits.front()->IsWithin(*node)) return fmt::format("{} is covered by {}", path, hits.front()->Path());

    // The tap goes to the first control on the way up from what it hits.
    for (const Object* above = hits.front(); above && above->IsWithin(*node); above = above->Parent()) {
        if (!above->Get<PressHandler>()) continue;
        const auto* reactor = above->Get<UIReactor>();
        const auto* panel = above->Get<UIClickablePanel>();
        const bool isRefused = (reactor && !reactor->CanReaction()) || (panel && !panel->CanReaction());
        return isRefused ? fmt::format("{} is locked or disabled", path) : "";
    }
    return "";
}

std::string ShownText(const Object& node) {
    std::string text;
    for (const Object* part : node.Tree()) {
        const auto* label = part->Get<Label>();
        if (!label || !label->IsEnabled() || IsFadedOut(*part)) continue;
        if (!text.empty()) text += '\n';
        text += Utf8::Encode(label->Characters());
    }
    return ReplaceAll(std::move(text), "\u00a0", " ");
}

}  // namespace loam::playtest
