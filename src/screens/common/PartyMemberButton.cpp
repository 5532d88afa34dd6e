/*
 * Adds a guard's numbers to what MemberButton draws. It hooks into ShowMember, so a refresh or a
 * change of language renews them as well.
 */
#include "screens/common/PartyMemberButton.h"

#include "framework/core/AppText.h"
#include "screens/common/StatusPanel.h"

namespace loam {

LOAM_REGISTER(PartyMemberButton);

void PartyMemberButton::ShowMember(const Member& member) {
    MemberButton::ShowMember(member);
    if (lblCharaName) lblCharaName->SetText(AppText::GetStr(member.mCharacter()->name_key));
    if (lblAtk) lblAtk->SetText(AppRes::ToNumber(member.AttackPhysical()));
    if (lblMag) lblMag->SetText(AppRes::ToNumber(member.AttackMagical()));

    // A sub member never takes the field.
    const bool hasLife = member.PartyMemberNo() <= DBTParty::MainMembers;
    if (imgLife) imgLife->SetEnabled(hasLife);
    if (lblLife) {
        lblLife->SetEnabled(hasLife);
        lblLife->SetText(AppRes::ToNumber(member.LifeMax()));
    }
    // Set both ways, so the badge goes once the guard can no longer level up.
    if (imgLvUpBadge) imgLvUpBadge->GetObject().SetActive(member.CanLevelUp());
}

}  // namespace loam
