#include "screens/common/PartyMemberButton.h"

#include "framework/core/AppText.h"
#include "screens/common/StatusPanel.h"

namespace loam {

LOAM_REGISTER(PartyMemberButton);

void PartyMemberButton::ShowMember(const Member& member) {
    MemberButton::ShowMember(member);
    if (lblCharaName) lblCharaName->SetText(AppText::GetStr(member.mCharacter()->name_key));
    if (lblAtk) lblAtk->SetText(StatusPanel::FormatNumber(member.AttackPhysical()));
    if (lblMag) lblMag->SetText(StatusPanel::FormatNumber(member.AttackMagical()));

    // A sub member never takes the field.
    const bool hasLife = member.PartyMemberNo() <= DBTParty::MainMembers;
    if (imgLife) imgLife->SetEnabled(hasLife);
    if (lblLife) {
        lblLife->SetEnabled(hasLife);
        lblLife->SetText(StatusPanel::FormatNumber(member.LifeMax()));
    }
    if (imgLvUpBadge) imgLvUpBadge->GetObject().SetActive(member.CanLevelUp());
}

}  // namespace loam
