/*
 * Sizes and places the objects of each canvas. UpdateAll fits a canvas to the screen and calls
 * Rebuild, which runs LayOut down the tree once for widths and once for heights, as a height may
 * depend on a finished width. On the way down each layout arranges its children inside its own
 * extent. To learn what a child wants it asks upward through Wanted, Asked and FitContent::Extent,
 * which may measure a nested layout in turn. Marks on the objects limit the walk and are cleared
 * at the end of the second pass.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Canvas.h"

namespace loam {

LOAM_REGISTER(RowLayout);
LOAM_REGISTER(ColumnLayout);
LOAM_REGISTER(GridLayout);
LOAM_REGISTER(LayoutItem);
LOAM_REGISTER(FitContent);

namespace {

bool IsIgnored(const Object& object) {
    const auto* item = object.GetEnabled<LayoutItem>();
    return item && item->IsIgnored();
}

float Weight(const Object& object, int axis) {
    const auto* item = object.GetEnabled<LayoutItem>();
    return item ? item->Flexible()[axis] : 0;
}

// The extent that the object asks for whatever its present one is.
std::optional<float> Asked(const Object& object, int axis) {
    // A preference of 0 counts; only a negative one falls through to FitContent.
    if (const auto* item = object.GetEnabled<LayoutItem>(); item && item->Preferred()[axis] >= 0)
        return item->Preferred()[axis];
    if (const auto* fit = object.GetEnabled<FitContent>(); fit && fit->Fits(axis)) return fit->Extent(axis);
    return std::nullopt;
}

// The present extent of a child that fills its room is the layout's own doing, so it does not count.
float Wanted(const Object& object, int axis, bool fills) {
    return Asked(object, axis).value_or(fills ? 0 : object.Size()[axis]);
}

// The size less the delta is the share that comes from the anchors. At a size of 280 with a delta
// of -20 that share is 300, so an extent of 250 needs a delta of -50.
void SetExtent(Object& object, int axis, float extent) {
    Vec2 delta = object.SizeDelta();
    delta[axis] = extent - (object.Size()[axis] - delta[axis]);
    object.SetSizeDelta(delta);
}

// Such an object gets its extent from the parent's Place, which already takes FitContent into
// account, so LayOut must not set it again.
bool IsPlacedByParent(const Object& object) {
    return object.IsActive() && object.Parent() && object.Parent()->GetEnabled<Layout>() && !IsIgnored(object);
}

void LayOut(Object& object, int axis) {
    // An unmarked object ends the walk, so a mark further down is reached only if the objects
    // above it are marked too.
    if (!object.IsMarkedForLayout()) return;
    if (const auto* fit = object.GetEnabled<FitContent>(); fit && fit->Fits(axis) && !IsPlacedByParent(object))
        SetExtent(object, axis, fit->Extent(axis));
    // Comes after the object's own extent, which the room for the children depends on, and before
    // the children arrange theirs.
    if (auto* layout = object.GetEnabled<Layout>()) layout->Arrange(axis);
    for (const auto& child : object.Children())
        if (child->IsActive()) LayOut(*child, axis);
    // The pass for heights still needs the mark, so the one for widths leaves it.
    if (axis == 1) object.ClearLayoutMark();
}

}  // namespace

// Climbs to the canvas, since sizes further up may depend on this object. An inactive object ends
// the climb and is laid out as a root itself, because LayOut passes over inactive children.
void Layout::Rebuild(Object& object) {
    Object* root = &object;
    while (root->IsActive() && root->Parent() && !root->Get<Canvas>()) root = root->Parent();
    LayOut(*root, 0);
    LayOut(*root, 1);
}

void Layout::UpdateAll() {
    for (Canvas* canvas : Canvas::Active()) {
        canvas->FitToScreen();
        Guarded([&] { Rebuild(canvas->GetObject()); });
    }
}

std::vector<Object*> Layout::Items() const {
    std::vector<Object*> items;
    for (const auto& child : GetObject().Children())
        if (child->IsActive() && !IsIgnored(*child)) items.push_back(child.get());
    return items;
}

void Layout::Place(Object& item, int axis, float start, float extent) const {
    SetExtent(item, axis, extent);
    const Rect rect = GetObject().LocalRect();
    // Y points up while columns run down, so heights are counted from the top. With the top at
    // 100, a padding of 10, a start of 0 and an extent of 30, the lower edge is at 60, and a pivot
    // of 0.5 puts the position at 75.
    const float low = axis == 0 ? rect.min.x + m_Padding[0] + start : rect.Max().y - m_Padding[1] - start - extent;
    Vec3 position = item.LocalPosition();
    position[axis] = low + extent * item.Pivot()[axis];
    item.SetLocalPosition(position);
}

// Along the line, extents of 50, 80 and 20 with a spacing of 10 need 170, or 260 with equal
// shares, as each child must then have room for the largest. Across the line only the largest
// counts.
float LineLayout::Measure(int axis) const {
    const auto items = Items();
    float sum = 0, largest = 0;
    for (const Object* item : items) {
        const float extent = Wanted(*item, axis, (axis == m_Axis ? m_Share : m_Stretch) || Weight(*item, axis) > 0);
        sum += extent;
        largest = std::max(largest, extent);
    }
    // An empty line is just its padding; the sum below would subtract a spacing.
    if (axis != m_Axis || items.empty()) return PaddingAlong(axis) + largest;
    const auto count = static_cast<float>(items.size());
    return PaddingAlong(axis) + (m_Share ? largest * count : sum) + m_Spacing * (count - 1);
}

void LineLayout::Arrange(int axis) {
    const auto items = Items();
    if (axis != m_Axis) {
        for (Object* item : items) {
            const float extent = m_Stretch || Weight(*item, axis) > 0 ? Room(axis) : Wanted(*item, axis, false);
            Place(*item, axis, AlignedStart(axis, extent), extent);
        }
        return;
    }

    struct Slot {
        Object* item;
        float weight, extent;
    };
    std::vector<Slot> slots;
    // Starts one spacing short, because each item adds one and there is one gap fewer than items.
    float length = -m_Spacing, weights = 0;
    for (Object* item : items) {
        const float weight = m_Share ? 1 : Weight(*item, axis);
        slots.push_back({item, weight, m_Share ? 0 : Wanted(*item, axis, weight > 0)});
        length += slots.back().extent + m_Spacing;
        weights += weight;
    }
    // Negative when the items are too long. Two that prefer 200, with weights 1 and 3 in a room of
    // 300, give -25 and end at 175 and 125.
    const float perWeight = weights > 0 ? (Room(axis) - length) / weights : 0;
    // Weighted items take up the whole room, which leaves nothing to align.
    float start = weights > 0 ? 0 : AlignedStart(axis, length);
    for (const Slot& slot : slots) {
        const float extent = std::max(slot.extent + slot.weight * perWeight, 0.f);
        Place(*slot.item, axis, start, extent);
        start += extent + m_Spacing;
    }
}

// A count of columns wins over one of rows. Seven items with only two rows set give four columns.
Vec2i GridLayout::Shape(int count) const {
    const auto divideUp = [&](int by) { return (count + by - 1) / by; };
    int columns = m_Columns;
    if (columns <= 0 && m_Rows > 0) columns = divideUp(m_Rows);
    if (columns <= 0)
        columns = static_cast<int>((Room(0) + m_Spacing.x + 0.01f) / std::max(m_CellSize.x + m_Spacing.x, 1.f));
    columns = std::max(columns, 1);
    return {columns, divideUp(columns)};
}

float GridLayout::Extent(int axis, int count) const {
    return count > 0 ? static_cast<float>(count) * (m_CellSize[axis] + m_Spacing[axis]) - m_Spacing[axis] : 0;
}

float GridLayout::Measure(int axis) const {
    const int count = static_cast<int>(Items().size());
    // Two items in a grid of five columns ask for the width of two.
    return PaddingAlong(axis) + Extent(axis, std::min(Shape(count)[axis], count));
}

void GridLayout::Arrange(int axis) {
    const auto items = Items();
    const int count = static_cast<int>(items.size());
    const Vec2i shape = Shape(count);
    // The block is aligned as a whole, so a last row that is not full still begins at the left.
    const float start = AlignedStart(axis, Extent(axis, std::min(shape[axis], count)));
    for (int i = 0; i < count; ++i) {
        const auto cell = static_cast<float>(axis == 0 ? i % shape.x : i / shape.x);
        Place(*items[i], axis, start + cell * (m_CellSize[axis] + m_Spacing[axis]), m_CellSize[axis]);
    }
}

float FitContent::Extent(int axis) const {
    // A layout comes before other measurable components, such as a background image on the same
    // object.
    const Measurable* content = GetObject().GetEnabled<Layout>();
    if (!content) content = GetObject().GetEnabled<Measurable>();
    const float extent = std::max(content ? content->Measure(axis) : 0, m_Min[axis]);
    // Applied last, so the maximum wins over a larger minimum.
    return m_Max[axis] > 0 ? std::min(extent, m_Max[axis]) : extent;
}

}  // namespace loam
