#include "framework/ui/popups/HintPopup.h"

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "framework/ui/UIButton.h"
#include "framework/util/MathUtil.h"

namespace loam {
namespace {

constexpr float ArrowMarginX = 10, EasingBounceOver = 2;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

}  // namespace

LOAM_REGISTER(HintPopup);

void HintPopup::SetupEvent() {
    if (pnlPopupArea) pnlPopupArea->onClick.Add(*this, [this] { Hide(); });
}

void HintPopup::ShowHint(UIView* parent, const Vec3& posWorldUI, std::string hintText, Action onClose) {
    ShowHint(parent, posWorldUI, Vec3(0), std::move(hintText), std::move(onClose));
}

void HintPopup::ShowHint(UIView* parent, const Vec3& posWorldUI, const Vec3& offsetUI, std::string hintText,
                         Action onClose) {
    if (lblMesasge) lblMesasge->SetText(std::move(hintText));
    ShowModal(parent, std::move(onClose));
    LayoutBalloon(GetUIPos(posWorldUI), offsetUI);
}

Vec2 HintPopup::GetUIPos(const Vec3& posWorldUI) const {
    return GetObject().InverseTransformPoint(posWorldUI);
}

void HintPopup::LayoutBalloon(Vec2 posUI, Vec2 offsetUI) {
    Layout::Rebuild(*rtAction);
    const Vec2 halfArea = (pnlPopupArea ? pnlPopupArea->GetObject() : GetObject()).Size() * 0.5f;
    const Vec2 size = rtAction->Size();
    const float halfWidth = size.x / 2, highest = halfArea.y - size.y;
    const Vec2 wanted = posUI + offsetUI;
    const float x = std::max(std::min(wanted.x, halfArea.x - halfWidth), halfWidth - halfArea.x);
    float y = std::min(wanted.y, highest);
    const bool pointing = wanted.y <= highest;

    // Where that covers a control which stays in place, it hangs below the point if it fits there, with the arrow that
    // points up standing on its upper edge. Failing that it takes the clear place in the area nearest to where it
    // stood, and points at nothing.
    const Object* up = imgHintArrowUp ? &imgHintArrowUp->GetObject() : nullptr;
    const float upTip = up ? up->LocalPosition().y + up->LocalRect().Max().y - rtAction->LocalRect().min.y : size.y;
    const float hanging = wanted.y - upTip, lowest = -halfArea.y;
    const auto box = [&](float bottom, float top) { return Rect{{x - halfWidth, bottom}, {size.x, top - bottom}}; };
    const std::vector<Rect> controls = ControlsToKeepFree(posUI);
    const auto isClear = [&](const Rect& rect) {
        return std::ranges::none_of(controls, [&](const Rect& control) { return Overlaps(rect, control); });
    };
    bool hangs = false, pointsDown = pointing;
    if (!isClear(box(y, y + size.y))) {
        pointsDown = false;
        if (up && hanging >= lowest && isClear(box(hanging, wanted.y))) {
            y = hanging, hangs = true;
        } else {
            std::optional<float> nearest;
            for (const Rect& control : controls)
                for (const float place : {control.min.y - size.y, control.Max().y}) {
                    const float at = std::clamp(place, lowest, std::max(highest, lowest));
                    if (isClear(box(at, at + size.y)) && (!nearest || std::abs(at - y) < std::abs(*nearest - y)))
                        nearest = at;
                }
            if (nearest)
                y = *nearest;
            else
                pointsDown = pointing;
        }
    }
    rtAction->SetLocalPosition({x, y, 0});

    const float reach = std::max(halfWidth - ArrowMarginX, 0.f);
    const auto placeArrow = [&](Image* image, bool isShown) {
        if (!image) return;
        Object& arrow = image->GetObject();
        arrow.SetActive(isShown);
        arrow.SetLocalPosition({std::clamp(posUI.x - x, -reach, reach), arrow.LocalPosition().y, 0});
    };
    placeArrow(imgHintArrow.Get(), pointsDown);
    placeArrow(imgHintArrowUp.Get(), hangs);
}

// The buttons of the parent that stay where they are, such as a close button or those of a header, in the popup's
// coordinates. The entries of a scrolling list, among which a balloon usually points, and the control at the point
// itself may lie under it, and so may the balloon's own buttons.
std::vector<Rect> HintPopup::ControlsToKeepFree(Vec2 posUI) const {
    std::vector<Rect> controls;
    const UIView* parent = ParentView();
    if (!parent) return controls;
    const Object& self = GetObject();
    for (const UIButton* button : parent->GetObject().GetAllInChildren<UIButton>()) {
        const Object& object = button->GetObject();
        if (!object.IsActiveInHierarchy() || !button->IsInteractable() || object.GetInParents<ScrollView>() ||
            object.IsWithin(self))
            continue;
        const Rect world = object.WorldRect();
        const Vec2 a = self.InverseTransformPoint(Vec3(world.min, 0)),
                   b = self.InverseTransformPoint(Vec3(world.Max(), 0));
        const Rect local{glm::min(a, b), glm::abs(b - a)};
        if (!local.Contains(posUI)) controls.push_back(local);
    }
    return controls;
}

void HintPopup::OnShowTransition(float t) {
    ShowGrown(1 - t);
}

void HintPopup::OnHideTransition(float t) {
    ShowGrown(t);
}

void HintPopup::ShowGrown(float share) {
    SetAlpha(share);
    const Vec2 scale = Easing2D::BackOut(share, 1, Vec2(0), Vec2(1), EasingBounceOver);
    rtAction->SetLocalScale(Vec3(scale, 1));
}

}  // namespace loam
