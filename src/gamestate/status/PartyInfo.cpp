/*
 * Keeps a party's slots and the sum of their stats in step: setting or clearing a slot goes
 * through one method, which then rebuilds the sum. Validation stands apart, working on whatever
 * slot array it is given and reducing the problems found to one state, which can be turned into
 * talk text.
 */
#include "gamestate/status/PartyInfo.h"

#include <algorithm>
#include <set>

#include "framework/core/AppRes.h"

namespace loam {

int PartyInfo::MemberCount() const {
    return DBTParty::MaxMembers - static_cast<int>(std::ranges::count(members, nullptr));
}

int PartyInfo::SlotOf(const Member& member) const {
    for (int no = 1; IsSlot(no); ++no)
        if (members[no - 1].get() == &member) return no;
    return 0;
}

void PartyInfo::SetMember(int no, std::shared_ptr<Member> member) {
    if (!IsSlot(no)) return;
    members[no - 1] = std::move(member);
    RecalcStatusSummary();
}

int PartyInfo::UnsetMember(const Member& member) {
    const int no = SlotOf(member);
    // For a guard who is not in the party this passes 0, which SetMember turns away, so slots and
    // sum stay untouched.
    UnsetMember(no);
    return no;
}

void PartyInfo::RecalcStatusSummary() {
    statusSum = {};
    for (const auto& member : members)
        if (member) statusSum = statusSum + member->Status();
}

PartyInfo::ValidState PartyInfo::ValidateMember(const Members& members,
                                                const std::function<void(int, ValidState)>& onError) {
    ValidState result = ValidState::Ok;
    const auto report = [&](int index, ValidState state) {
        // An empty slot's error sticks once set. With slot 2 empty and slot 3 repeating slot 1's
        // kind, both are reported, but the result stays ERRShortOfMember.
        if (result != ValidState::ERRShortOfMember) result = state;
        if (onError) onError(index, state);
    };
    std::set<int> mainKinds;
    for (int i = 0; i < DBTParty::MaxMembers; ++i) {
        if (!members[i])
            report(i, ValidState::ERRShortOfMember);
        else if (i < DBTParty::MainMembers && !mainKinds.insert(members[i]->mCharacter()->character_kind).second)
            report(i, ValidState::ERRSameKindInMain);
    }
    return result;
}

std::string PartyInfo::ValidStateToTalkStr(ValidState state) {
    switch (state) {
        case ValidState::ERRShortOfMember: return AppRes::ToText(AppRes::Str::msg_mission_limit01_talk);
        case ValidState::ERRSameKindInMain: return AppRes::ToText(AppRes::Str::msg_mission_limit02_talk);
        default: return {};
    }
}

}  // namespace loam
