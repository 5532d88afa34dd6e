#include <array>
#include <cmath>
#include <filesystem>

#include <fmt/core.h>

#include "Lessons.h"
#include "Nodes.h"
#include "Script.h"
#include "engine/platform/Links.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/SceneLoader.h"
#include "gamestate/tutorial/TutorialPointer.h"

namespace loam::playtest {
namespace {

namespace fs = std::filesystem;

std::string Scene(const Driver&, std::string_view) {
    const bool isSwitching = SceneLoader::ExistInstance() && SceneLoader::Instance().IsSwitching();
    return isSwitching ? "switching" : Scenes::Active().Name();
}

std::string TimesPlayed(const Driver& driver, std::string_view sound) {
    const auto found = driver.SoundsPlayed().find(fmt::format("Sounds/{}", sound));
    return std::to_string(found == driver.SoundsPlayed().end() ? 0 : found->second);
}

std::string Text(const Driver&, std::string_view path) {
    const Object* node = FindShown(path);
    return node ? ShownText(*node) : "";
}

// The smallest size at which its labels draw a character, in interface pixels.
std::string TextPixels(const Driver&, std::string_view path) {
    const Object* node = FindShown(path);
    if (!node) throw Failure(fmt::format("{} is not shown", path));
    const Canvas* canvas = node->GetInParents<Canvas>();
    const float canvasScale = canvas ? glm::length(Vec3(canvas->GetObject().LocalToWorld()[1])) : 0;
    float smallest = 0;
    for (const Object* each : node->Tree()) {
        const auto* label = each->Get<Label>();
        if (!label || !IsShown(*each) || canvasScale <= 0) continue;
        const float px = label->SmallestShownSize() * glm::length(Vec3(each->LocalToWorld()[1])) / canvasScale;
        if (px > 0 && (smallest == 0 || px < smallest)) smallest = px;
    }
    return fmt::format("{:.1f}", smallest);
}

std::string SpriteName(const Driver&, std::string_view path) {
    const Object* node = FindShown(path);
    const Image* image = node ? node->Get<Image>() : nullptr;
    return image && image->IsEnabled() && image->GetSprite() ? image->GetSprite()->name : "";
}

// A control out of reach is drawn grey through the "_Enable" of its pictures' materials.
bool HasGrey(const Object& node) {
    if (!IsShown(node)) return false;
    const Graphic* graphic = node.Get<Graphic>();
    if (graphic && graphic->GetMaterial().Has("_Enable") && graphic->GetMaterial().GetFloat("_Enable") == 0)
        return true;
    return std::ranges::any_of(node.Children(), [](const auto& child) { return HasGrey(*child); });
}

std::string IsGreyed(const Driver&, std::string_view path) {
    const Object* node = FindShown(path);
    if (!node) throw Failure(fmt::format("{} is not shown", path));
    return fmt::format("{}", HasGrey(*node));
}

// The hand, as it is drawn, points into the node: going on from its fingertip, at the forward end of its bob, the way
// it points, the node's rectangle on the screen is met within a short reach, and just inside it lies the ring that
// comes with the hand.
std::string IsPointing(const Driver&, std::string_view path) {
    // In screen pixels: how far before the node a hand may stand, as one kept in its room or set off by an offset
    // does, and how far into the node the ring is looked for.
    constexpr float Reach = 60, Inside = 6;
    const Object *panel = FindShown("tutorialPointer"), *node = FindShown(path);
    if (!panel || !node) return "false";
    const auto* canvas = panel->GetInParents<Canvas>();
    const auto* pointer = panel->Get<TutorialPointer>();
    if (!canvas || !pointer) throw Failure("the hand is not part of the interface");
    if (!pointer->Hand() || !IsShown(*pointer->Hand())) return "false";
    const Vec3 tip = pointer->HandTravel().first;
    const Vec2 tipOnScreen = canvas->WorldToScreen(tip);
    const Vec2 way = Normalized(canvas->WorldToScreen(tip + pointer->HandWay()) - tipOnScreen);
    const Rect rect = ScreenRect(*node);
    float met = -1;
    for (float along = 0; along <= Reach && met < 0; ++along)
        if (rect.Contains(tipOnScreen + way * along)) met = along;
    if (met < 0) return "false";
    const Object* ring = panel->Find("effPointer");
    if (!ring || !IsShown(*ring)) return "true";
    const Rect round = ScreenRect(*ring);
    // A fingertip that stands on the node already lies in the ring itself.
    const Vec2 inside = tipOnScreen + way * (met > 0 ? met + Inside : 0);
    return fmt::format("{}", glm::distance(inside, round.Center()) <= std::min(round.size.x, round.size.y) * 0.5f);
}

// The picture of the tutorial's hand overlaps the node's rectangle on the screen at some point of its bob.
std::string IsUnderHand(const Driver&, std::string_view path) {
    const Object *hand = FindShown("tutorialPointer"), *node = FindShown(path);
    const auto* pointer = hand ? hand->Get<TutorialPointer>() : nullptr;
    if (!pointer || !node || !pointer->Hand() || !IsShown(*pointer->Hand())) return "false";
    const Rect overlap = HandSweep(*pointer).Intersect(ScreenRect(*node));
    return fmt::format("{}", overlap.size.x > 0 && overlap.size.y > 0);
}

// The screen rectangles of two shown nodes, "A,B".
std::array<Rect, 2> TwoRects(std::string_view paths, std::string_view state) {
    const auto comma = paths.find(',');
    if (comma == paths.npos) throw Failure(fmt::format("{}: wants two nodes, as A,B", state));
    std::array<Rect, 2> rects;
    for (size_t i = 0; i < 2; ++i) {
        const std::string_view path = i == 0 ? paths.substr(0, comma) : paths.substr(comma + 1);
        const Object* node = FindShown(path);
        if (!node) throw Failure(fmt::format("{} is not shown", path));
        rects[i] = ScreenRect(*node);
    }
    return rects;
}

// Whether the rectangles of two shown nodes share any part of the screen.
std::string Overlap(const Driver&, std::string_view paths) {
    const auto rects = TwoRects(paths, "overlap");
    const Rect overlap = rects[0].Intersect(rects[1]);
    return fmt::format("{}", overlap.size.x > 0 && overlap.size.y > 0);
}

// How far below the first node's lower edge the second's upper edge lies, in interface pixels, which keep their size
// on every shape of screen as the canvas scales; negative where the two reach into each other's height. Screen
// rectangles count from the lower left corner.
std::string GapBelow(const Driver&, std::string_view paths) {
    const auto rects = TwoRects(paths, "gap-below");
    const Object& canvas = FindShown(paths.substr(0, paths.find(',')))->GetInParents<Canvas>()->GetObject();
    const float perPixel = canvas.Size().y / ScreenRect(canvas).size.y;
    return fmt::format("{}", std::lround((rects[0].min.y - rects[1].Max().y) * perPixel));
}

std::string LinkFile(const Driver& driver, std::string_view) {
    if (driver.OpenedLinks().empty()) return "none";
    const std::string& url = driver.OpenedLinks().back();
    const std::string resources = Driver::ResourceFolder();
    if (!IsOpenableLink(url, resources)) return "refused " + url;
    const std::optional<std::string> path = FilePathOf(url);
    if (!path) return "no file";
    return "resources/" + fs::canonical(*path).lexically_relative(resources).generic_string();
}

const State states[] = {
    {"scene", "the active scene, or \"switching\"", Scene},
    {"time-scale", "0 while the game is paused",
     [](const Driver&, std::string_view) { return fmt::format("{}", Time::Scale()); }},
    {"game-time", "seconds of the game's clock, which stands still while the game is paused",
     [](const Driver&, std::string_view) { return fmt::format("{}", Time::Now()); }},
    {"shown:NODE", "true or false",
     [](const Driver&, std::string_view path) { return fmt::format("{}", FindShown(path) != nullptr); }},
    {"ready:NODE", "whether it can be tapped",
     [](const Driver&, std::string_view path) { return fmt::format("{}", TapObstacle(path).empty()); }},
    {"text:NODE", "what its labels show", Text},
    {"text-px:NODE", "the smallest size at which its labels draw a character, in interface pixels; 0 for none",
     TextPixels},
    {"height:NODE", "of its rectangle, in interface pixels",
     [](const Driver&, std::string_view path) {
         const Object* node = FindShown(path);
         if (!node) throw Failure(fmt::format("{} is not shown", path));
         return fmt::format("{}", std::lround(node->Size().y));
     }},
    {"top:NODE", "screen pixels from the window's upper edge down to its own",
     [](const Driver&, std::string_view path) {
         const Object* node = FindShown(path);
         if (!node) throw Failure(fmt::format("{} is not shown", path));
         const Object& canvas = node->GetInParents<Canvas>()->GetObject();
         return fmt::format("{}", std::lround(ScreenRect(canvas).Max().y - ScreenRect(*node).Max().y));
     }},
    {"sprite:NODE", "the picture that its image shows, such as ui/rarity_2, or nothing while it is off", SpriteName},
    {"greyed:NODE", "whether any of its pictures is drawn in the grey of a control out of reach", IsGreyed},
    {"pointing:NODE", "whether the tutorial's hand points into it", IsPointing},
    {"under-hand:NODE", "whether the tutorial's hand lies over it", IsUnderHand},
    {"overlap:NODE,NODE", "whether the two rectangles share any part of the screen", Overlap},
    {"gap-below:NODE,NODE", "interface pixels from the first's lower edge down to the second's upper edge", GapBelow},
    {"played:SOUND", "how often, such as played:SE/se_coin", TimesPlayed},
    {"still:NODE", "true while a watched node stays where it was first shown, else where it went",
     [](const Driver& driver, std::string_view path) {
         const std::string moved = driver.Movement(std::string(path));
         return moved.empty() ? std::string("true") : moved;
     }},
    {"link", "the last address opened in the browser",
     [](const Driver& driver, std::string_view) {
         return driver.OpenedLinks().empty() ? std::string() : driver.OpenedLinks().back();
     }},
    {"link-file", "the file that the last address opens, as resources/PATH, or why the game may not, or none",
     LinkFile},
};

const bool registered = Register(states);

}  // namespace
}  // namespace loam::playtest
