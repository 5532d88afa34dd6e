// Moves a content object inside a viewport by drag, inertia and wheel, on unscaled time. It cuts nothing itself: put a
// ClipArea on the viewport, and something that takes hits. A drag along an axis that it does not scroll goes to the
// next drag handler above it.
#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Event.h"
#include "engine/ui/Pointer.h"

namespace loam {

class ScrollView;

// A track with a knob, driven by the scroll view that names it. It is unseen while all content fits.
class ScrollBar : public Component, public PressHandler, public DragHandler {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    LOAM_FIELDS(Component, m_Knob)

private:
    friend class ScrollView;
    void Show(ScrollView& view, int axis, float shownShare);
    float PointerShare(const PointerEvent& event) const;

    Handle<Object> m_Knob;
    Handle<ScrollView> m_View;
    int m_Axis = 1;
    // The knob's length, and where the pointer holds it, as shares of the track.
    float m_Length = 1, m_Grip = 0;
};

class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    // A child of the viewport.
    Object& Content() const { return *m_Content; }
    // The own object unless another is authored.
    Object& Viewport() const { return m_Viewport ? *m_Viewport : GetObject(); }
    ScrollBar* HorizontalBar() const { return m_HorizontalBar; }
    ScrollBar* VerticalBar() const { return m_VerticalBar; }

    // (0, 0) shows the content's lower left corner and (1, 1) its upper right. Both lay the content out first. Setting
    // stops the movement, and leaves an axis alone that does not scroll.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedPosition(int axis, float position);
    // Of the content, in interface pixels a second.
    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    void StopMovement() {
        m_Velocity = Vec2(0);
        m_PageTarget.reset();
    }
    // Glides the content on by so many pages, back with a negative count: down a list, rightward along a row, and no
    // further than its end. A page is the viewport's length, or over a grid as many whole rows or columns as the
    // viewport shows, so that the next of them comes where the first shown stood. A finger, the wheel or a position
    // set from code stops the glide.
    void ScrollPages(int pages);
    bool IsGliding() const { return m_PageTarget.has_value(); }
    bool IsDragging() const { return m_Pointer.has_value(); }

    void OnDragPossible(PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;
    // Called in the late tick after the size of the content or the viewport has changed.
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
    // Called once when the finger that drags the content lets go, or is lost because the view was disabled.
    virtual void Released() {}

    // Raised at the end of the late tick in which the content moved or the content or the viewport changed size, once
    // the content has its place for the frame.
    Event<> onScrolled;

    LOAM_FIELDS(Component, m_Content, m_Viewport, m_HorizontalBar, m_VerticalBar, m_Horizontal, m_Vertical, m_Elastic,
                m_Inertia, m_WheelStep)

protected:
    // A subclass that overrides these calls them too.
    void LateTick() override;
    void Disabled() override;

private:
    // The content's positions at the normalised positions 1 and 0.
    struct Range {
        Vec2 low, high;
    };
    Range Travel() const;
    bool Scrolls(int axis) const { return axis == 0 ? m_Horizontal : m_Vertical; }
    Vec2 Position() const { return m_Content->LocalPosition(); }
    void MoveTo(Vec2 position);
    void Coast(const Range& range, float seconds);
    // Along an axis, the length of a page.
    float PageLength(int axis) const;

    Handle<Object> m_Content, m_Viewport;
    Handle<ScrollBar> m_HorizontalBar, m_VerticalBar;
    bool m_Horizontal = false, m_Vertical = true, m_Elastic = true, m_Inertia = true;
    float m_WheelStep = 90;

    std::optional<int> m_Pointer;
    // From the dragging pointer to the content.
    Vec2 m_Grip{0};
    Vec2 m_Velocity{0}, m_LastPosition{0}, m_ToldPosition{NAN};
    // Where a page's glide takes the content.
    std::optional<Vec2> m_PageTarget;
    Vec4 m_LastSizes{0};
};

// A mark that tells of more along a scroll view, such as a chevron at the foot of a list: a tap on it moves the view on
// by a page (ScrollView::ScrollPages). Its view is the nearest above it unless one is authored; it needs something
// that takes hits.
class ScrollPageMark : public Component, public PressHandler {
public:
    void OnPointerClick(PointerEvent& event) override;

    LOAM_FIELDS(Component, m_View, m_Pages)

private:
    Handle<ScrollView> m_View;
    int m_Pages = 1;
};

}  // namespace loam
