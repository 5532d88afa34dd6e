// One of the four parties: six slots, of which the first three are the main members, and the sum of their stats.
// The character model's parties are shared and live, and it keeps their sums current.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gamestate/status/Member.h"

namespace loam {

struct PartyInfo {
    enum class ValidState { Ok, ERRShortOfMember, ERRSameKindInMain };
    // Slot 1 is at index 0. An empty slot is null.
    using Members = std::array<std::shared_ptr<Member>, DBTParty::MaxMembers>;

    int partyNo = 0;
    Members members;
    BasicStatus statusSum;

    explicit PartyInfo(int pno) : partyNo(pno) {}

    static bool IsSlot(int no) { return no >= 1 && no <= DBTParty::MaxMembers; }
    int MemberCount() const;
    // The first slot that holds the guard, or 0.
    int SlotOf(const Member& member) const;
    // A number that is no slot changes nothing.
    void SetMember(int no, std::shared_ptr<Member> member);
    void UnsetMember(int no) { SetMember(no, nullptr); }
    // Gives the slot that the guard left, or 0.
    int UnsetMember(const Member& member);
    void RecalcStatusSummary();

    // Reports the index of every empty slot and of every main member whose kind repeats. Empty slots weigh more.
    static ValidState ValidateMember(const Members& members, const std::function<void(int, ValidState)>& onError = {});
    static std::string ValidStateToTalkStr(ValidState state);

    bool operator==(const PartyInfo&) const = default;
};

}  // namespace loam
