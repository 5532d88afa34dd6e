/*
 * Paints interface trees and keeps the list of enabled canvases. Draw hands the root to Paint,
 * which draws an object's own renderers and passes its children to PaintChildren, which calls
 * Paint again, so the tree is walked depth first and later siblings cover earlier ones. Opacity
 * and clip travel in the DrawList, and each Paint puts back what it found. Point conversions and
 * the camera fit both rest on Size, so they agree with the painted result.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/PerRun.h"
#include "engine/render/Screen.h"
#include "engine/render/Sorting.h"
#include "engine/ui/Layout.h"

namespace loam {

LOAM_REGISTER(Canvas);
LOAM_REGISTER(AlphaGroup);
LOAM_REGISTER(ClipArea);

namespace {

// Kept in the order in which the canvases were enabled.
struct Canvases {
    std::vector<Canvas*> active;
};

// How far a list entry's badges, outlines and figures may reach beyond its rectangle.
constexpr float Overhang = 64;

// With a clip whose top is at y 500, an entry whose lower edge is at 564 is still painted, and one
// at 565 is skipped.
bool IsOutside(const Object& object, const Rect& clip) {
    const Rect rect = object.WorldRect();
    return glm::any(glm::greaterThan(rect.min - Overhang, clip.Max())) ||
           glm::any(glm::lessThan(rect.Max() + Overhang, clip.min));
}

// The first enabled component of that draw role.
Component* EnabledWithRole(const Object& object, DrawRole role) {
    Component* found = nullptr;
    object.VisitDrawing([&](Component& component) {
        if (component.GetDrawRole() == role && component.IsEnabled()) found = &component;
        // Returning false ends the visit at the first match.
        return !found;
    });
    return found;
}

void Paint(const Object& object, DrawList& list);

void PaintChildren(const Object& object, DrawList& list) {
    // What a layout has placed stays near its rectangle, so a whole entry can be skipped unseen.
    const bool isList = list.clip && object.GetEnabled<Layout>();
    for (const auto& child : object.Children()) {
        if (!child->IsActive() || (isList && IsOutside(*child, *list.clip))) continue;
        // An enabled canvas further down is in Active() itself, so painting it here too would show
        // it twice.
        if (!EnabledWithRole(*child, DrawRole::Canvas)) Paint(*child, list);
    }
}

void Paint(const Object& object, DrawList& list) {
    const float opacity = list.opacity;
    const std::optional<Rect> clip = list.clip;
    // Nested groups multiply: 0.5 inside 0.5 paints at 0.25.
    if (const auto* group = object.GetEnabled<AlphaGroup>()) list.opacity *= Clamp01(group->Alpha());

    if (list.opacity > 0) {
        // A sorting group draws in place of the walk, so neither the renderers nor the children
        // are visited here.
        if (const Component* group = EnabledWithRole(object, DrawRole::Group)) {
            static_cast<const SortingGroup&>(*group).Draw(list);
        } else {
            object.VisitDrawing([&](Component& component) {
                if (component.GetDrawRole() == DrawRole::Renderer && component.IsEnabled())
                    Guarded([&] { static_cast<Renderer&>(component).Draw(list); });
                return true;
            });
            // Set after the object's own renderers have drawn, so only its children are cut by it.
            // Nested areas intersect and can only shrink.
            if (object.GetEnabled<ClipArea>())
                list.clip = object.WorldRect().Intersect(clip.value_or(object.WorldRect()));
            if (!list.clip || (list.clip->size.x > 0 && list.clip->size.y > 0)) PaintChildren(object, list);
        }
    }
    // Siblings are painted with the same list and must not inherit this object's fade or clip.
    list.opacity = opacity;
    list.clip = clip;
}

}  // namespace

void Canvas::SetCamera(Camera* camera) {
    m_Camera = camera;
    FitToScreen();
}

// The larger ratio wins, so neither axis falls below the reference. For 720 x 1280 on a screen of
// 1080 x 2400 the ratios are 0.667 and 0.533, which gives 720 x 1600.
Vec2 Canvas::Size() const {
    const Vec2 screen(Screen::Size());
    const Vec2 unitsPerPixel = m_ReferenceSize / screen;
    return screen * std::max(unitsPerPixel.x, unitsPerPixel.y);
}

Vec3 Canvas::ScreenToWorld(Vec2 screenPoint) const {
    return {(screenPoint / Vec2(Screen::Size()) - 0.5f) * Size(), 0};
}

Vec2 Canvas::WorldToScreen(const Vec3& world) const {
    return (Vec2(world) / Size() + 0.5f) * Vec2(Screen::Size());
}

// Throws when no canvas is found among the object's parents.
Vec2 Canvas::ScreenToLocal(const Object& object, Vec2 screenPoint) {
    const Canvas* canvas = object.GetInParents<Canvas>();
    if (!canvas) throw std::logic_error("not on a canvas: " + object.Path());
    return object.InverseTransformPoint(canvas->ScreenToWorld(screenPoint));
}

// Sorts a copy, so the list keeps its order of enabling, which decides between canvases of equal
// order.
std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> canvases = PerRun<Canvases>().active;
    std::ranges::stable_sort(canvases, {}, &Canvas::m_Order);
    return canvases;
}

void Canvas::Draw(DrawList& list) const {
    Paint(GetObject(), list);
}

void Canvas::FitToScreen() {
    Object& object = GetObject();
    object.SetPivot(Vec2(0.5f));
    object.SetSize(Size());
    object.SetPosition(Vec3(0));
    if (!m_Camera) return;
    // Half the height, as an orthographic size counts from the centre to the top edge.
    m_Camera->SetOrthographicSize(Size().y / 2);
    m_Camera->GetObject().SetPosition({0, 0, m_Camera->GetObject().Position().z});
}

void Canvas::Enabled() {
    PerRun<Canvases>().active.push_back(this);
    FitToScreen();
}

void Canvas::Disabled() {
    std::erase(PerRun<Canvases>().active, this);
}

}  // namespace loam
