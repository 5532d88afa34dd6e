/*
 * Edits a skill's use limit and works out what the change would cost. Stepping and the switch both
 * lead to SetSkillLimit, which stores the limit and updates every control that depends on it.
 * ShowSkillSetting must store the talent, the gems and the starting limit before calling it.
 */
#include "screens/home/talent/SkillConfirmPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

using AppRes::Str;

LOAM_REGISTER(SkillConfirmPopup);

void SkillConfirmPopup::SetupEvent() {
    SetupAddSubtranctEvent();
    SetupClose(*this, btnCancel, pnlPopupArea);
    // The switch is just a limit of 1 or 0, so it shares the price check with the stepped form.
    tglOnOff->onClick.Add(*this, [this] { SetSkillLimit(tglOnOff->IsOn() ? 1 : 0); });
    SetupAnswer(*this, *btnDecide, m_DoneAction, DoneAction::Decide);
}

void SkillConfirmPopup::ShowSkillSetting(UIView* parent, const Vec3& posUI, const TalentInfo& talentInfo,
                                         std::int64_t totalGem, std::function<void(DoneAction, int)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::Cancel;
    m_TalentInfo = talentInfo;
    m_MaxGem = totalGem;
    m_StartLimit = talentInfo.tTalent->limit;

    const DBMSkill& skill = *talentInfo.mSkill;
    lblCaption->SetText(AppText::GetStrNoBreak(skill.name_key));
    pnlSkillInfo->SetIcon(ResManager::Instance().GetSkillIcon(skill.icon_key));
    pnlSkillInfo->SetLabel(talentInfo.GetSkillInfo());
    pnlGem->SetLabel(AppRes::ToNumber(talentInfo.mTalent->use_gem));
    // A cap of 0 or less means that the skill has none, and the switch replaces the plus and minus
    // buttons.
    pnlUpDown->SetActive(skill.limit > 0);
    pnlOnOff->SetActive(skill.limit <= 0);
    tglOnOff->SetOn(m_StartLimit > 0);
    SetSkillLimit(m_StartLimit);
    // The limit is passed on after a cancel too, so the receiver has to look at the action first.
    ShowHint(parent, posUI, AppRes::ToText(Str::msg_skill_using),
             [this, onClose = std::move(onClose)] { onClose(m_DoneAction, m_NowLimit); });
}

void SkillConfirmPopup::OnCalcNumber(int delta) {
    SetSkillLimit(std::clamp(m_NowLimit + delta, 0, m_TalentInfo.mSkill->limit));
}

void SkillConfirmPopup::SetSkillLimit(int limit) {
    m_NowLimit = limit;
    const int cap = m_TalentInfo.mSkill->limit;
    const auto canPay = [this](int uses) {
        // Only uses above the starting limit cost. With 25 gems, a price of 10 and a start of 2, a
        // limit of 4 costs 20 and passes, while 5 costs 30 and fails. Below the start the cost is
        // negative, so lowering passes. The price is widened first to keep the product from
        // overflowing an int.
        return m_MaxGem >= std::int64_t{m_TalentInfo.mTalent->use_gem} * (uses - m_StartLimit);
    };
    const bool canPayNext = canPay(limit + 1);

    lblLimit->SetText(AppRes::ToFormat(Str::format_skill_limit, limit, cap));
    btnMinus->SetInteractable(limit > 0);
    btnPlus->SetInteractable(canPayNext && limit < cap);
    // A switch that is on stays usable even when nothing more can be paid, so that it can be
    // turned off.
    tglOnOff->SetInteractable(canPayNext || limit > 0);
    // Tests the chosen limit, not the next one: spending the last gems disables plus but still
    // allows deciding.
    btnDecide->SetInteractable(canPay(limit) && (cap <= 0 || limit <= cap));
    const GameSettings& settings = *GameSettings::Instance();
    pnlGem->GetLabel()->SetColor(canPayNext ? settings.UIColorOK : settings.UIColorNG);
}

}  // namespace loam
