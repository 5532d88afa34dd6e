#include "framework/ui/popups/HintPopup.h"

#include "framework/util/MathUtil.h"

namespace loam {
namespace {

constexpr float ArrowMarginX = 10, EasingBounceOver = 2;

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
    const float halfWidth = rtAction->Size().x / 2, highest = halfArea.y - rtAction->Size().y;
    const Vec2 wanted = posUI + offsetUI;
    const float x = std::max(std::min(wanted.x, halfArea.x - halfWidth), halfWidth - halfArea.x);
    rtAction->SetLocalPosition({x, std::min(wanted.y, highest), 0});

    if (!imgHintArrow) return;
    Object& arrow = imgHintArrow->GetObject();
    const float reach = std::max(halfWidth - ArrowMarginX, 0.f);
    arrow.SetActive(wanted.y <= highest);
    arrow.SetLocalPosition({std::clamp(posUI.x - x, -reach, reach), arrow.LocalPosition().y, 0});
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
