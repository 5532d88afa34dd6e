// A guard's summary: its portrait with its attacks, its life, and a mark when it can level up. Any part may be missing.
#pragma once

#include "screens/common/CharacterButton.h"

namespace loam {

class PartyMemberButton : public MemberButton {
public:
    LOAM_FIELDS(MemberButton, lblCharaName, lblAtk, lblMag, lblLife, imgLife, imgLvUpBadge)

private:
    void ShowMember(const Member& member) override;

    Handle<Label> lblCharaName, lblAtk, lblMag, lblLife;
    Handle<Image> imgLife, imgLvUpBadge;
};

}  // namespace loam
