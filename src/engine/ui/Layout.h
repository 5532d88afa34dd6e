// Rows, columns and grids. Layout runs before drawing, first for all widths and then for all heights, and only in the
// parts of a canvas that have changed. It sets sizes and positions, and leaves anchors and pivots alone.
//
// A child is as large as its LayoutItem prefers, or else as its FitContent makes it, or else as it is.
// An axis is 0 for X and 1 for Y.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Align.h"

namespace loam {

// A component with a natural size, which FitContent gives to its object.
class Measurable {
public:
    // A height is measured at the object's present width.
    virtual float Measure(int axis) const = 0;

protected:
    ~Measurable() = default;
};

// A component that layout reads, so that switching it lays its object out anew.
class LayoutPart : public Component {
protected:
    template <class T>
    void Change(T& member, const T& value) {
        member = value;
        GetObject().MarkForLayout();
    }
    void Enabled() override { GetObject().MarkForLayout(); }
    void Disabled() override { GetObject().MarkForLayout(); }
};

// Arranges the active children of its object.
class Layout : public LayoutPart, public Measurable {
public:
    // Brings the object, and whatever its size depends on, up to date at once. It may be inactive.
    static void Rebuild(Object& object);
    // For the Engine.
    static void UpdateAll();

    // Left, top, right and bottom.
    const Vec4& Padding() const { return m_Padding; }
    void SetPadding(const Vec4& padding) { Change(m_Padding, padding); }
    void SetAlign(Align align) { Change(m_Align, align); }

    virtual void Arrange(int axis) = 0;

    LOAM_FIELDS(Component, m_Padding, m_Align)

protected:
    std::vector<Object*> Items() const;
    float PaddingAlong(int axis) const { return m_Padding[axis] + m_Padding[axis + 2]; }
    // The extent inside the padding.
    float Room(int axis) const { return GetObject().Size()[axis] - PaddingAlong(axis); }
    // Where a block of that extent begins, counted from the padding at the left or the top.
    float AlignedStart(int axis, float extent) const { return (Room(axis) - extent) * SpareBefore(m_Align)[axis]; }
    void Place(Object& item, int axis, float start, float extent) const;

private:
    Vec4 m_Padding{0};
    Align m_Align = Align::Center;
};

class LineLayout : public Layout {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { Change(m_Spacing, spacing); }

    float Measure(int axis) const override;
    void Arrange(int axis) override;

    LOAM_FIELDS(Layout, m_Spacing, m_Stretch, m_Share)

protected:
    explicit LineLayout(int axis) : m_Axis(axis) {}

private:
    int m_Axis;
    float m_Spacing = 0;
    // Children fill the line's breadth.
    bool m_Stretch = false;
    // Children take equal shares of the line's length.
    bool m_Share = false;
};

// From left to right.
class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

// From top to bottom.
class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) {}
};

// Equal cells, row by row from the top left. Without a count of columns or rows, as many columns as fit.
class GridLayout : public Layout {
public:
    Vec2 CellSize() const { return m_CellSize; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing) { Change(m_Spacing, spacing); }

    // The columns and rows for that many items.
    Vec2i Shape(int count) const;

    float Measure(int axis) const override;
    void Arrange(int axis) override;

    LOAM_FIELDS(Layout, m_CellSize, m_Spacing, m_Columns, m_Rows)

private:
    float Extent(int axis, int count) const;

    Vec2 m_CellSize{100}, m_Spacing{0};
    int m_Columns = 0, m_Rows = 0;
};

// What a child asks of its parent's layout.
class LayoutItem : public LayoutPart {
public:
    bool IsIgnored() const { return m_Ignore; }
    // Negative on an axis without a preference.
    Vec2 Preferred() const { return m_Preferred; }
    // Its weight when the spare length of a row or column, or the lack of it, is shared out. Across the line, any
    // weight fills the breadth.
    Vec2 Flexible() const { return m_Flexible; }

    LOAM_FIELDS(Component, m_Ignore, m_Preferred, m_Flexible)

private:
    bool m_Ignore = false;
    Vec2 m_Preferred{-1}, m_Flexible{0};
};

// Sizes its object to its layout, or else to its label or image.
class FitContent : public LayoutPart {
public:
    bool Fits(int axis) const { return axis == 0 ? m_Width : m_Height; }
    float Extent(int axis) const;

    LOAM_FIELDS(Component, m_Width, m_Height, m_Min, m_Max)

private:
    bool m_Width = false, m_Height = false;
    // A maximum of 0 is no limit.
    Vec2 m_Min{0}, m_Max{0};
};

}  // namespace loam
