/*
 * Wires up the closing of a view and scales an object about a chosen point.
 */
#include "framework/ui/UIHelpers.h"

namespace loam {

void SetupClose(UIView& view, UIClickable* button, UIClickablePanel* backdrop) {
    if (!button) return;
    button->onClick.Add(view, [&view] { view.Hide(); });
    // Going through Click means the backdrop does nothing while the button cannot react.
    if (backdrop) backdrop->onClick.Add(*button, [button] { button->Click(); });
}

void ScaleAround(Object& target, const Vec3& pivot, const Vec3& newScale) {
    const float oldScale = target.LocalScale().x;
    // With the pivot at 100, the target at 140 and a scale going from 1 to 2, the target moves to
    // 180. An old scale of 0 puts it on the pivot.
    const float ratio = oldScale > 0 ? newScale.x / oldScale : 0;
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + Vec3(Vec2(target.LocalPosition() - pivot) * ratio, 0));
}

}  // namespace loam
