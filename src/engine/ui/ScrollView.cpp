#include "engine/ui/ScrollView.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace loam {

LOAM_REGISTER(ScrollBar);
LOAM_REGISTER(ScrollView);
LOAM_REGISTER(ScrollPageMark);

namespace {

// The share of its speed that coasting content keeps after a second, and the speed at which it rests.
constexpr float Glide = 0.135f, RestingSpeed = 8;
// How briskly content springs back from beyond an edge, in radians a second.
constexpr float Stiffness = 18;
// How briskly a page's glide closes on its end, in radians a second, and how near it comes before it stops there.
constexpr float PageResponse = 12, PageArrival = 0.5f;
// How quickly the measured speed of a drag follows the pointer.
constexpr float SpeedResponse = 20;
constexpr float ShortestKnob = 0.08f;

// How far the content follows a pull beyond its edge: less and less, and never a whole viewport.
float Stretched(float pull, float viewport) {
    const float give = 0.55f * pull;
    return give / (1 + std::abs(give) / std::max(viewport, 1.f));
}

}  // namespace

float ScrollBar::PointerShare(const PointerEvent& event) const {
    const Rect track = m_Knob->Parent()->LocalRect();
    return (Canvas::ScreenToLocal(*m_Knob->Parent(), event.position) - track.min)[m_Axis] /
           std::max(track.size[m_Axis], 1.f);
}

void ScrollBar::OnPointerDown(PointerEvent& event) {
    m_Grip = PointerShare(event) - m_Knob->AnchorMin()[m_Axis];
    if (m_Grip < 0 || m_Grip > m_Length) m_Grip = m_Length / 2;
    OnDrag(event);
}

void ScrollBar::OnDrag(PointerEvent& event) {
    if (m_View && m_Length < 1)
        m_View->SetNormalizedPosition(m_Axis, Clamp01((PointerShare(event) - m_Grip) / (1 - m_Length)));
}

void ScrollBar::Show(ScrollView& view, int axis, float shownShare) {
    m_View = &view;
    m_Axis = axis;
    m_Length = std::clamp(shownShare, ShortestKnob, 1.f);
    GetObject().SetActive(m_Length < 1);
    Vec2 low = m_Knob->AnchorMin(), high = m_Knob->AnchorMax();
    low[axis] = Clamp01(view.NormalizedPosition()[axis]) * (1 - m_Length);
    high[axis] = low[axis] + m_Length;
    m_Knob->SetAnchors(low, high);
}

ScrollView::Range ScrollView::Travel() const {
    const Rect view = m_Content->Parent()->LocalRect();
    const Vec2 pivot = m_Content->Pivot();
    // Content that is smaller than the viewport rests on the side of its pivot.
    const Vec2 size = glm::max(m_Content->Size() * Vec2(m_Content->LocalScale()), view.size);
    const Vec2 high = view.min + size * pivot;
    return {high - (size - view.size), high};
}

void ScrollView::MoveTo(Vec2 position) {
    Vec3 moved = m_Content->LocalPosition();
    for (int axis = 0; axis < 2; ++axis)
        if (Scrolls(axis)) moved[axis] = position[axis];
    m_Content->SetLocalPosition(moved);
}

Vec2 ScrollView::NormalizedPosition() const {
    Layout::Rebuild(Content());
    const auto [low, high] = Travel();
    Vec2 position(0, 1);
    for (int axis = 0; axis < 2; ++axis)
        if (high[axis] > low[axis]) position[axis] = (high - Position())[axis] / (high - low)[axis];
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (int axis = 0; axis < 2; ++axis) SetNormalizedPosition(axis, position[axis]);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    Layout::Rebuild(Content());
    const auto [low, high] = Travel();
    Vec2 target = Position();
    target[axis] = Lerp(high[axis], low[axis], position);
    MoveTo(target);
    m_Velocity[axis] = 0;
    m_PageTarget.reset();
}

float ScrollView::PageLength(int axis) const {
    const float view = Viewport().Size()[axis];
    const auto* grid = m_Content->Get<GridLayout>();
    if (!grid) return view;
    const float pitch = grid->CellSize()[axis] + grid->Spacing()[axis];
    return pitch > 0 ? std::max(1.f, std::floor((view + grid->Spacing()[axis]) / pitch)) * pitch : view;
}

void ScrollView::ScrollPages(int pages) {
    if (!m_Content || pages == 0) return;
    Layout::Rebuild(Content());
    const auto [low, high] = Travel();
    // On along a row is toward the content's lower x, on down a list toward its higher y.
    Vec2 target = m_PageTarget.value_or(Position());
    for (int axis = 0; axis < 2; ++axis)
        if (Scrolls(axis)) target[axis] += static_cast<float>(pages) * PageLength(axis) * (axis == 0 ? -1.f : 1.f);
    m_Velocity = Vec2(0);
    m_PageTarget = glm::clamp(target, low, high);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    const Vec2 way = glm::abs(event.position - event.pressPosition);
    Object* outer = Pointers::Receiver<DragHandler>(GetObject().Parent());
    if (outer && !Scrolls(way.x > way.y ? 0 : 1)) {
        event.dragged = outer;
    } else if (!m_Pointer) {
        m_Pointer = event.pointer;
        m_LastPosition = Position();
        m_Grip = Position() - Canvas::ScreenToLocal(*m_Content->Parent(), event.position);
    }
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (m_Pointer != event.pointer) return;
    const auto [low, high] = Travel();
    const Vec2 pulled = Canvas::ScreenToLocal(*m_Content->Parent(), event.position) + m_Grip;
    Vec2 position = glm::clamp(pulled, low, high);
    for (int axis = 0; m_Elastic && axis < 2; ++axis)
        position[axis] += Stretched(pulled[axis] - position[axis], Viewport().Size()[axis]);
    MoveTo(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (m_Pointer != event.pointer) return;
    m_Pointer.reset();
    Released();
}

void ScrollView::OnWheel(PointerEvent& event) {
    // An ordinary wheel also turns a list that only scrolls sideways.
    const Vec2 steps = m_Vertical ? event.wheel : Vec2(event.wheel.x - event.wheel.y, 0);
    const auto [low, high] = Travel();
    StopMovement();
    MoveTo(glm::clamp(Position() - steps * m_WheelStep, low, high));
}

void ScrollView::Coast(const Range& range, float seconds) {
    Vec2 position = Position();
    for (int axis = 0; axis < 2; ++axis) {
        float &at = position[axis], &speed = m_Velocity[axis];
        const float edge = std::clamp(at, range.low[axis], range.high[axis]);
        if (const float beyond = at - edge; std::abs(beyond) > 0.1f) {
            // A critically damped spring, solved exactly so that a long frame cannot overshoot.
            const float push = (speed + Stiffness * beyond) * seconds, decay = std::exp(-Stiffness * seconds);
            at = edge + (beyond + push) * decay;
            speed = (speed - Stiffness * push) * decay;
        } else {
            speed *= std::pow(Glide, seconds);
            if (!m_Inertia || !Scrolls(axis) || std::abs(speed) < RestingSpeed) speed = 0;
            at = edge + speed * seconds;
        }
    }
    MoveTo(m_Elastic ? position : glm::clamp(position, range.low, range.high));
}

void ScrollView::LateTick() {
    if (!m_Content) return;
    Layout::Rebuild(Content());
    const Range range = Travel();
    const Vec2 content = m_Content->Size(), view = Viewport().Size();
    const float seconds = Time::UnscaledDelta();

    const bool isResized = std::exchange(m_LastSizes, Vec4(content, view)) != Vec4(content, view);
    if (isResized) {
        if (!IsDragging()) MoveTo(glm::clamp(Position(), range.low, range.high));
        SetLayoutHorizontal();
        SetLayoutVertical();
    }
    if (IsDragging()) m_PageTarget.reset();
    if (m_PageTarget) {
        const Vec2 target = glm::clamp(*m_PageTarget, range.low, range.high);
        const Vec2 position = Lerp(Position(), target, 1 - std::exp(-PageResponse * seconds));
        const bool isThere = glm::all(glm::lessThan(glm::abs(target - position), Vec2(PageArrival)));
        MoveTo(isThere ? target : position);
        if (isThere) m_PageTarget.reset();
    } else if (!IsDragging())
        Coast(range, seconds);
    else if (seconds > 0)
        m_Velocity = Lerp(m_Velocity, (Position() - m_LastPosition) / seconds, 1 - std::exp(-SpeedResponse * seconds));
    m_LastPosition = Position();

    const Vec2 shown = view / glm::max(content, Vec2(1));
    if (m_HorizontalBar) m_HorizontalBar->Show(*this, 0, shown.x);
    if (m_VerticalBar) m_VerticalBar->Show(*this, 1, shown.y);
    const bool isMoved = std::exchange(m_ToldPosition, Position()) != Position();
    if (isResized || isMoved) onScrolled();
}

void ScrollView::Disabled() {
    StopMovement();
    if (std::exchange(m_Pointer, std::nullopt)) Released();
}

void ScrollPageMark::OnPointerClick(PointerEvent&) {
    ScrollView* view = m_View ? m_View.Get() : GetObject().GetInParents<ScrollView>();
    // A list that is switched off, as a locked one is, takes no tap on its mark either.
    if (view && view->IsActiveAndEnabled()) view->ScrollPages(m_Pages);
}

}  // namespace loam
