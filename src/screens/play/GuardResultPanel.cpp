/*
 * Shows a guard's figure, level and experience as they stood before the stage, then counts the
 * gain up. SetUnitResult must come first, since CountUpExp starts from the result it stores.
 */
#include "screens/play/GuardResultPanel.h"

#include "battle/units/UnitAction.h"
#include "framework/core/AppLayer.h"
#include "framework/core/AppRes.h"

namespace loam {
namespace {

using AppRes::Str;

constexpr float TimeExpCountUp = 1;

}  // namespace

LOAM_REGISTER(GuardResultPanel);

void GuardResultPanel::SetUnitResult(MemberResult result) {
    m_MemberResult = std::move(result);
    // The result must carry a member here; only CountUpExp tolerates its absence.
    const Member& member = *m_MemberResult.member;

    // A reused row would otherwise show the former guard's figure too.
    if (m_Figure) m_Figure->Destroy();
    if (UnitAction* unit = UnitAction::Create(member.mCharacter()->prefab_id, tfUnitLayout)) {
        m_Figure = &unit->GetObject();
        m_Figure->SetLocalScale(Vec3(1));
        unit->SetUnitLayer(AppLayer::UI());
    }
    lblLv->SetText(AppRes::ToFormat(Str::format_lv, member.Level()));
    pnlExp->SetCountLabel(AppRes::ToText(Str::format_number), m_MemberResult.nowExp);
    gaugeExp->SetFillAmount(ExpFill(m_MemberResult.nowExp));
    lblGain->SetCountLabel(AppRes::ToText(Str::format_exp_gain), 0);
}

void GuardResultPanel::CountUpExp(int rate) {
    if (!m_MemberResult.member) return;
    const int from = m_MemberResult.nowExp, to = from + m_MemberResult.exp * rate;
    // The total stops at the member's limit, and the gain shown shrinks with it: from 80, a gain
    // of 30 at rate 2 makes 140, but a limit of 120 shows 120 and 40.
    const int saved = std::min(to, m_MemberResult.member->GetLimitExp());
    // Every count starts from the stage's start, a doubled gain's too, so that at every step the number is the saved
    // EXP and the gain beside it.
    pnlExp->SetCountLabel(AppRes::ToText(Str::format_number), from, saved, TimeExpCountUp, {});
    lblGain->SetCountLabel(AppRes::ToText(Str::format_exp_gain), 0, std::max(saved - from, 0), TimeExpCountUp, {});
    // An earlier count still running would write to the same gauge.
    m_SeqExpGauge.Kill();
    gaugeExp->SetFillAmount(ExpFill(from));
    m_SeqExpGauge = TweenValue(*this, ExpFill(from), ExpFill(to), TimeExpCountUp, [this](float fill) {
                        gaugeExp->SetFillAmount(fill);
                    }).Unscaled();
}

float GuardResultPanel::ExpFill(int exp) const {
    const int next = m_MemberResult.member->GetNextExp();
    // Full at most: 140 of 100 gives 1. Without a next level the gauge stays empty, which also
    // avoids dividing by zero.
    return next > 0 ? static_cast<float>(std::min(exp, next)) / static_cast<float>(next) : 0;
}

}  // namespace loam
