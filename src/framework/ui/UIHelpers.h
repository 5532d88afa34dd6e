// Small things that many screens do alike.
#pragma once

#include "framework/ui/UIClickable.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIView.h"

namespace loam {

// The button hides the view, and a tap on the backdrop is a tap on the button. A missing one is left out.
void SetupClose(UIView& view, UIClickable* button, UIClickablePanel* backdrop = nullptr);

// The button stores `value` in `answer`, a member of the view, and hides the view.
template <class T>
void SetupAnswer(UIView& view, UIClickable& button, T& answer, T value) {
    button.onClick.Add(view, [&view, &answer, value] {
        answer = value;
        view.Hide();
    });
}

// Sets the scale and moves the target so that the pivot, a point in its parent's space, keeps its place.
void ScaleAround(Object& target, const Vec3& pivot, const Vec3& newScale);

}  // namespace loam
