/*
 * Builds a row of slots from a party's members, passes a tap on as the member's uid, and searches
 * the same buttons for one that can level up.
 */
#include "screens/home/PartySlots.h"

#include "gamestate/status/Member.h"
#include "screens/common/AddFields.h"
#include "screens/common/PartyMemberButton.h"

namespace loam {

LOAM_REGISTER(PartySlots);

void PartySlots::Describe(FieldList& fields) {
    UIPanel::Describe(fields);
    LOAM_ADD_FIELDS(fields, btnMemberBase, pnlSpaceBase);
}

void PartySlots::SetMembers(const PartyInfo::Members& members) {
    // Both lists are only appended to below, so the old panels must go first; otherwise a second
    // party would stand behind the first.
    RemovePanels(m_MemberButtons);
    RemovePanels(m_SpacePanels);
    for (const auto& member : members) {
        if (!member) {
            // A gap gets a panel but no button: for guard, gap, guard the button list holds two
            // entries, so its index is not the slot's number.
            AddPanel(*pnlSpaceBase, m_SpacePanels);
            continue;
        }
        PartyMemberButton& button = AddPanel(*btnMemberBase, m_MemberButtons);
        button.SetMember(member);
        button.SetVisbleSubCaption(false);
        button.onClick.Add(*this, [this, uid = member->CharacterUId()] { onClickMember(uid); });
    }
}

void PartySlots::RefreshStatus() {
    for (PartyMemberButton* button : m_MemberButtons) button->RefreshStatus();
}

PartyMemberButton* PartySlots::FirstToLevelUp(std::int64_t gold) const {
    for (PartyMemberButton* button : m_MemberButtons) {
        const Member* member = button->member().get();
        // Gold equal to the cost is enough: 100 pays for 100, 99 does not.
        if (member && member->IsMainMember() && member->CanLevelUp() && gold >= member->GetLevelUpCost(1))
            return button;
    }
    return nullptr;
}

}  // namespace loam
