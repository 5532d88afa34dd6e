// A party's six slots in order, for Camp and for the choice before a stage: a guard's button, or a gap in its place.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/ui/UIPanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/status/PartyInfo.h"

namespace loam {

class PartyMemberButton;

class PartySlots : public UIPanel {
public:
    void SetMembers(const PartyInfo::Members& members);
    void RefreshStatus();
    // The button of the first main guard, in slot order, whose saved EXP reaches its next level and whom the gold pays
    // for, or none.
    PartyMemberButton* FirstToLevelUp(std::int64_t gold) const;

    // The guard's uid.
    Event<std::int64_t> onClickMember;

    void Describe(FieldList& fields) override;

private:
    Handle<PartyMemberButton> btnMemberBase;
    Handle<UIPanel> pnlSpaceBase;
    std::vector<Handle<PartyMemberButton>> m_MemberButtons;
    std::vector<Handle<UIPanel>> m_SpacePanels;
};

}  // namespace loam
