#include "screens/home/roster/EnhanceConfirmPopup.h"

#include "framework/ui/UIHelpers.h"
#include "gamestate/status/Member.h"
#include "screens/common/Lesson.h"
#include "screens/home/roster/ValueOfMax.h"

namespace loam {

LOAM_REGISTER(EnhanceConfirmPopup);

void EnhanceConfirmPopup::SetupEvent() {
    SetupAddSubtranctEvent();
    SetupClose(*this, btnCancel, pnlPopupArea);
    SetupAnswer(*this, *btnDecide, m_DoneAction, DoneAction::Decide);
}

void EnhanceConfirmPopup::ShowEnhanceConfirm(UIView* parent, const Vec3& posUI, std::shared_ptr<Member> status,
                                             std::int64_t gold, std::function<void(int)> onPreview,
                                             std::function<void(DoneAction, int)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::Cancel;
    m_Member = std::move(status);
    m_MaxGold = gold;
    m_MaxLvUp = m_Member->MaxLevel() - m_Member->Level();
    onPreviewStatus = std::move(onPreview);
    SetUpLevel(1);
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_DoneAction, m_LvUp); });
    LayoutBalloon(GetUIPos(posUI));
}

void EnhanceConfirmPopup::OnShowed() {
    AddSubtractPopup::OnShowed();
    if (!btnDecide->IsInteractable()) return;
    const auto pointAtAmount = [this] {
        m_IsPointing = m_IsUnanswered = true;
        PointAt(btnPlus->IsInteractable() ? *btnPlus : *btnDecide);
    };
    if (TutorialManagerExtension::CanDone(TutorialStep::Camp_LvUp))
        PlayPointedLesson(*this, TutorialStep::Camp_LvUp, pointAtAmount);
    else if (m_IsUnanswered)
        pointAtAmount();
}

// The hand leaves with the balloon, rather than linger over the guard's details.
void EnhanceConfirmPopup::OnHideTransition(float t) {
    if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
    if (m_DoneAction == DoneAction::Decide) m_IsUnanswered = false;
    AddSubtractPopup::OnHideTransition(t);
}

void EnhanceConfirmPopup::PointAt(UISoundButton& button) const {
    if (!m_IsPointing) return;
    // In the gap between Plus and the costs, the one place of the balloon where the hand covers nothing: at Plus from
    // its right, and at Decide from above. Below the balloon stands the button that opened it, and above it the
    // previewed skills.
    using enum TutoUIPoint::ArrowDir;
    Object& target = button.GetObject();
    auto& tutorial = TutorialManager::Instance();
    if (&button != btnDecide.Get())
        return tutorial.ShowFollowPointer(target, Left, TutorialManager::OffsetBeside(target, Left), {}, m_HandScale);
    Vec3 offset = TutorialManager::OffsetBeside(target, Down);
    if (const Object* costs = GetObject().Find("costs")) {
        const float gapMiddle = (btnPlus->GetObject().WorldRect().Max().x + costs->WorldRect().min.x) * 0.5f;
        offset.x =
            target.InverseTransformPoint(Vec3(gapMiddle, 0, 0)).x - target.InverseTransformPoint(target.Position()).x;
    }
    tutorial.ShowFollowPointer(target, Down, offset, {}, m_HandScale);
}

void EnhanceConfirmPopup::OnCalcNumber(int delta) {
    const int levels = std::max(std::min(m_LvUp + delta, m_MaxLvUp), 1);
    if (levels == m_LvUp) return;
    SetUpLevel(levels);
    // The amount is chosen.
    PointAt(*btnDecide);
}

void EnhanceConfirmPopup::SetUpLevel(int levels) {
    m_LvUp = levels;
    const int exp = m_Member->tCharacter()->exp;
    if (m_MaxLvUp > 0) {
        lblLv->SetText(AppRes::ToFormat(AppRes::Str::do_lvup, levels));
        const int cost = m_Member->GetLevelUpCost(levels), need = m_Member->GetLevelUpExp(levels);
        ShowHeldAgainstPrice(*pnlGold, m_MaxGold, cost, m_MaxGold >= cost);
        ShowHeldAgainstPrice(*pnlExp, exp, need, exp >= need);
    } else {
        // At the guard's highest level no level is for sale: the balloon says so, and what is held stands without a
        // price, rather than a level of the table above it in the warning colour, as if experience were short.
        lblLv->SetText(
            AppRes::ToFormat(AppRes::Str::format_lv,
                             AppRes::ToFormat(AppRes::Str::format_val_max, m_Member->Level(), m_Member->MaxLevel())));
        ShowHeld(*pnlGold, m_MaxGold);
        ShowHeld(*pnlExp, exp);
    }
    onPreviewStatus(m_Member->Level() + std::min(levels, m_MaxLvUp));

    btnMinus->SetInteractable(levels > 1);
    btnPlus->SetInteractable(CanPay(levels + 1));
    btnDecide->SetInteractable(CanPay(levels));
}

bool EnhanceConfirmPopup::CanPay(int levels) const {
    return levels <= m_MaxLvUp && m_MaxGold >= m_Member->GetLevelUpCost(levels) &&
           m_Member->tCharacter()->exp >= m_Member->GetLevelUpExp(levels);
}

}  // namespace loam
