/*
 * Registers the lockable controls and does the scroll view's geometry: the scroll position that
 * centres a point, and the grid column under the view's centre. Both rebuild the layout first,
 * since sizes read before that could be out of date.
 */
#include "framework/ui/UIControls.h"

#include "framework/ui/UIFormControls.h"

namespace loam {

LOAM_REGISTER(UIScrollRect);
LOAM_REGISTER(UISlider);
LOAM_REGISTER(UIToggle);
LOAM_REGISTER(UIDropDown);
LOAM_REGISTER(UIInputField);

Vec2 UIScrollRect::GetTargetNormalPositon(Vec2 target) const {
    Layout::Rebuild(Content());
    const Rect content = Content().LocalRect();
    const Vec2 view = Viewport().Size();
    Vec2 position(0.5f);
    for (const int axis : {0, 1}) {
        // Content 1000 wide from 0 in a view of 200 has a travel of 800, so a target at 500 gives
        // (500 - 100) / 800 = 0.5.
        const float travel = content.size[axis] - view[axis];
        if (travel > 0) position[axis] = Clamp01((target[axis] - content.min[axis] - view[axis] / 2) / travel);
    }
    return position;
}

int UIScrollRect::IndexOfGridHorizontalCenter(const GridLayout& grid) const {
    Object& cells = grid.GetObject();
    Layout::Rebuild(cells);
    const Vec3 center = Viewport().TransformPoint(Vec3(Viewport().LocalRect().Center(), 0));
    const float x = cells.InverseTransformPoint(center).x - cells.LocalRect().min.x;
    const float pitch = grid.CellSize().x + grid.Spacing().x;
    if (pitch <= 0) return 0;
    // There is one gap fewer than columns, so adding a gap gives whole pitches: three cells of 100
    // with gaps of 10 make (320 + 10) / 110 = 3.
    const float columns =
        std::round((cells.Size().x - grid.Padding()[0] - grid.Padding()[2] + grid.Spacing().x) / pitch);
    // Half a gap is added so that columns meet in the middle of the gap: with those sizes and no
    // padding, 104 falls in column 0 and 106 in column 1.
    const float column = std::floor((x - grid.Padding()[0] + grid.Spacing().x / 2) / pitch);
    return static_cast<int>(std::clamp(column, 0.f, std::max(columns - 1, 0.f)));
}

void UIScrollRect::SetLocked(bool isLocked) {
    // The bars are components of their own, so disabling the view alone would leave them enabled.
    for (ScrollBar* bar : {VerticalBar(), HorizontalBar()})
        if (bar) bar->SetEnabled(!isLocked);
    Lockable::SetLocked(isLocked);
}

}  // namespace loam
