/*
 * Turns input events into pointer hooks on scene objects. Dispatch hands a batch in order to the
 * State of the current run, which finds the topmost hit under the pointer, updates that device's
 * Hover and then moves, ends or starts a Press. A Press settles at its down who hears the press
 * and who would hear the drag; the start of a drag can change both. Hooks run synchronously inside
 * these calls.
 */
#include "engine/ui/Pointer.h"

#include <limits>
#include <map>

#include "engine/core/PerRun.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace loam::Pointers {
namespace {

// How far a press moves before it is a drag, as a share of the screen's width.
constexpr float DragThreshold = 12 / 720.f;

// Depth plays no part, so only a rectangle without any area on screen is missed.
bool Covers(const Object& object, Vec2 world) {
    const Mat4& toWorld = object.LocalToWorld();
    const Vec2 right(toWorld[0]), up(toWorld[1]), point = world - Vec2(toWorld[3]);
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    const float area = cross(right, up);
    // Solves point = a * right + b * up by Cramer's rule, which also holds under rotation and
    // skew. With right (2, 0), up (0, 2) and point (4, 2), area is 4 and the local point is (8, 4)
    // / 4 = (2, 1). The area test comes first, as it is the divisor.
    return area != 0 && object.LocalRect().Contains(Vec2(cross(point, up), cross(right, point)) / area);
}

// Whether nothing between the object and its canvas keeps the point from it.
bool IsReachable(const Object& target, const Canvas& canvas, Vec2 world) {
    // Has no end at the root: the target needs an enabled Canvas on itself or above it.
    for (const Object* object = &target;; object = object->Parent()) {
        if (const auto* group = object->GetEnabled<AlphaGroup>(); group && !group->TakesHits()) return false;
        if (object->GetEnabled<ClipArea>() && !Covers(*object, world)) return false;
        // The nearest canvas decides, so what lies under a nested canvas is refused in the outer
        // canvas's pass and not listed twice.
        if (const auto* own = object->GetEnabled<Canvas>()) return own == &canvas;
    }
}

bool TakesHits(const Object& object) {
    return std::ranges::any_of(object.GetAll<Graphic>(),
                               [](auto* each) { return each->IsEnabled() && each->TakesHits(); });
}

void CollectHits(Object& object, const Canvas& canvas, Vec2 world, std::vector<Object*>& hits) {
    // Parents go in before their children and earlier siblings before later ones, which HitsAt
    // reverses to put the topmost first. A miss here does not stop the descent, since children may
    // reach outside their parent's rectangle.
    if (Covers(object, world) && TakesHits(object) && IsReachable(object, canvas, world)) hits.push_back(&object);
    for (const auto& child : object.Children())
        if (child->IsActive()) CollectHits(*child, canvas, world, hits);
}

Object* TargetAt(Vec2 screenPoint) {
    const auto hits = HitsAt(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

template <class Handler>
void Send(Object* object, void (Handler::*hook)(PointerEvent&), PointerEvent& event) {
    // Handlers may add components, and destroy the object.
    for (size_t i = 0; object && i < object->Components().size(); ++i) {
        Component& component = *object->Components()[i];
        // Checked anew for each component, so a hook that disables a later one also keeps the
        // event from it.
        if (auto* handler = dynamic_cast<Handler*>(&component); handler && component.IsActiveAndEnabled())
            Guarded([&] { (handler->*hook)(event); });
    }
}

// A finger or a mouse button, from down to up.
class Press {
public:
    // Both receivers are found before the first hook runs, so what OnPointerDown does to the tree
    // cannot redirect the drag.
    Press(const PointerInput& input) : m_Event{input.pointer, input.position, input.position} {
        Object* target = TargetAt(input.position);
        m_Pressed = Receiver<PressHandler>(target);
        m_Event.dragged = Receiver<DragHandler>(target);
        Send(m_Pressed, &PressHandler::OnPointerDown, m_Event);
        Send(m_Event.dragged, &DragHandler::OnDragPossible, m_Event);
    }

    void MoveTo(Vec2 position) {
        if (position == m_Event.position) return;
        m_Event.delta = position - m_Event.position;
        m_Event.position = position;
        const float threshold = DragThreshold * static_cast<float>(Screen::Size().x);
        // Measured straight from the press position, not along the path: 12 points on a screen 720
        // wide, 24 on one 1440 wide. The move that crosses it sends OnBeginDrag and then OnDrag.
        if (!m_IsDrag && m_Event.dragged && glm::distance(position, m_Event.pressPosition) >= threshold) BeginDrag();
        if (m_IsDrag) Send(m_Event.dragged, &DragHandler::OnDrag, m_Event);
    }

    void End(bool isCancelled) {
        // Found before OnPointerUp, which may change what lies under the pointer. A cancelled
        // press leaves this null, so it still sends up and end of drag, but neither click nor
        // drop.
        const Handle<Object> under = isCancelled ? nullptr : Receiver<PressHandler>(TargetAt(m_Event.position));
        Send(m_Pressed, &PressHandler::OnPointerUp, m_Event);
        if (under && under.Get() == m_Pressed.Get())
            Send(under, &PressHandler::OnPointerClick, m_Event);
        else if (m_IsDrag)
            Send(under, &PressHandler::OnDrop, m_Event);
        if (m_IsDrag) Send(m_Event.dragged, &DragHandler::OnEndDrag, m_Event);
    }

private:
    void BeginDrag() {
        m_IsDrag = true;
        // Asks until a receiver keeps the drag. If an inner list sets `dragged` to an outer one,
        // the second pass asks the outer; it leaves `dragged` alone, so the loop ends. The inner
        // list hears no OnEndDrag.
        for (Object* asked = nullptr; m_Event.dragged && m_Event.dragged.Get() != asked;) {
            asked = m_Event.dragged;
            Send(asked, &DragHandler::OnBeginDrag, m_Event);
        }
        // Clearing m_Pressed as it is told keeps End from sending a second up, or a click.
        if (m_Event.dragged.Get() != m_Pressed.Get())
            Send(std::exchange(m_Pressed, nullptr), &PressHandler::OnPointerUp, m_Event);
    }

    PointerEvent m_Event;
    Handle<Object> m_Pressed;
    bool m_IsDrag = false;
};

// What the mouse or a finger is over.
struct Hover {
    void Enter(Object* target) {
        std::vector<Handle<Object>> now;
        for (; target; target = target->Parent()) now.push_back(target);
        // Ancestors common to the old and new target are in both lists and hear nothing. Exits go
        // out before enters, both from the target upward.
        const auto before = std::exchange(objects, now);
        const auto has = [](const auto& list, Object* object) {
            return std::ranges::count(list, object, &Handle<Object>::Get);
        };
        for (Object* object : before)
            if (!has(now, object)) Send(object, &PressHandler::OnPointerExit, event);
        for (Object* object : now)
            if (!has(before, object)) Send(object, &PressHandler::OnPointerEnter, event);
    }

    PointerEvent event;
    // The target and its ancestors.
    std::vector<Handle<Object>> objects;
};

// Presses are kept by pointer and hovers by device: two mouse buttons held down are two presses
// under one hover.
struct State {
    void Handle(const PointerInput& input) {
        using Kind = PointerInput::Kind;
        const auto deviceOf = [](int pointer) { return std::max(pointer, MouseLeft); };
        const bool isFinger = input.pointer >= 0;
        // Without this, a late move or up of a finger whose press has ended would create a Hover
        // through the lookup below.
        if (isFinger && input.kind != Kind::Down && !presses.contains(input.pointer)) return;

        Hover& hover = hovers[deviceOf(input.pointer)];
        hover.event = {deviceOf(input.pointer), input.position, input.position};
        if (input.kind != Kind::Cancel) {
            hover.Enter(TargetAt(input.position));
            for (auto& [pointer, press] : presses)
                if (deviceOf(pointer) == deviceOf(input.pointer)) press.MoveTo(input.position);
        }
        if (input.kind == Kind::Move) return;

        // A second down means that the release was lost.
        if (auto ended = presses.extract(input.pointer)) {
            // Already out of the map here. A down or cancel ends the old press as cancelled, so a
            // lost release never clicks.
            ended.mapped().End(input.kind != Kind::Up);
            lastRelease = Time::UnscaledNow();
        }
        if (input.kind == Kind::Down) {
            // Set before the emplace, because the constructor of Press sends OnPointerDown, and a
            // hook may ask for these.
            lastPressAt = input.position;
            ++pressCount;
            presses.emplace(input.pointer, input);
        } else if (isFinger) {
            // A lifted finger is over nothing, so its objects hear the exit now; the mouse keeps
            // its hover after a release.
            hover.Enter(nullptr);
            hovers.erase(input.pointer);
        }
    }

    void Handle(const WheelInput& input) {
        PointerEvent event{MouseLeft, Input::MousePosition(), Input::MousePosition(), Vec2(0), input.steps};
        Send(Receiver<WheelHandler>(TargetAt(event.position)), &WheelHandler::OnWheel, event);
    }

    // Takes the other kinds of input event, which std::visit needs an overload for.
    void Handle(const auto&) {}

    std::map<int, Press> presses;
    std::map<int, Hover> hovers;
    // Makes SinceRelease infinite until a press has ended.
    double lastRelease = -std::numeric_limits<double>::infinity();
    Vec2 lastPressAt{0};
    std::uint64_t pressCount = 0;
};

}  // namespace

std::vector<Object*> HitsAt(Vec2 screenPoint) {
    std::vector<Object*> hits;
    if (!Rect{Vec2(0), Screen::Size()}.Contains(screenPoint)) return hits;
    for (const Canvas* canvas : Canvas::Active())
        CollectHits(canvas->GetObject(), *canvas, canvas->ScreenToWorld(screenPoint), hits);
    std::ranges::reverse(hits);
    return hits;
}

bool IsOverInterface() {
    return TargetAt(Input::PointerPosition()) != nullptr;
}

double SinceRelease() {
    const State& state = PerRun<State>();
    return state.presses.empty() ? Time::UnscaledNow() - state.lastRelease : 0;
}

std::uint64_t PressCount() {
    return PerRun<State>().pressCount;
}

Vec2 LastPressPosition() {
    return PerRun<State>().lastPressAt;
}

void Dispatch(std::span<const InputEvent> events) {
    State& state = PerRun<State>();
    // The hooks of one event finish before the next is handled, so later hit tests see the changes
    // they made.
    for (const InputEvent& event : events) std::visit([&](const auto& input) { state.Handle(input); }, event);
    // The interface may have moved under a pointer that rests.
    if (events.empty())
        for (auto& [pointer, hover] : state.hovers) hover.Enter(TargetAt(hover.event.position));
}

}  // namespace loam::Pointers
