/*
 * Keeps the party table, the PartyInfo objects and the guards' party marks in step. Slot changes
 * go through WriteSlot, which updates row and object together, and the setters then derive the
 * marks anew with RefreshCurrentPartyMember. BuildParties looks its guards up in the roster, so
 * the roster has to be filled first.
 */
#include "database/core/DBModel.h"
#include "gamestate/models/CharacterModel.h"

namespace loam {

void CharacterModel::BuildParties() {
    for (int partyNo = DBTParty::StartPartyNo; partyNo <= DBTParty::MaxParties; ++partyNo) {
        // Parties are appended in number order because GetParty finds party 1 at index 0.
        const auto& party = m_Parties.emplace_back(std::make_shared<PartyInfo>(partyNo));
        for (const auto& row : DBModel::Instance().dbTPartyCache.FindByPartyNo(partyNo))
            party->SetMember(row->no, GetMember(row->character_uid));
    }
}

std::shared_ptr<PartyInfo> CharacterModel::GetParty(int partyNo) const {
    return partyNo >= 1 && partyNo <= std::ssize(m_Parties) ? m_Parties[partyNo - 1] : nullptr;
}

std::shared_ptr<PartyInfo> CharacterModel::ApplyCurrentParty(int partyNo) {
    auto party = GetParty(partyNo);
    if (!party) return nullptr;
    m_CurrentPartyNo = partyNo;
    RefreshCurrentPartyMember();
    return party;
}

RowPtr<DBTParty> CharacterModel::GetPartyMember(int partyNo, int no) const {
    return DBModel::Instance().dbTPartyCache.Find({partyNo, no});
}

bool CharacterModel::SetPartyMember(int partyNo, int no, std::int64_t characterUId) {
    const auto party = GetParty(partyNo);
    if (!party || !PartyInfo::IsSlot(no)) return false;
    // Clears the guard's other slots before placing it: moving a guard from slot 2 to slot 4
    // deletes row 2, then writes row 4.
    for (const auto& row : DBModel::Instance().dbTPartyCache.FindByPartyNo(partyNo))
        if (row->character_uid == characterUId && row->no != no) WriteSlot(*party, row->no, 0);
    WriteSlot(*party, no, characterUId);
    RefreshCurrentPartyMember();
    return true;
}

bool CharacterModel::SetPartyMembers(int partyNo, const MemberUIds& memberUIds) {
    const auto party = GetParty(partyNo);
    if (!party) return false;
    // Slot numbers start at 1 and the array at 0, so slot 1 takes memberUids[0].
    for (int no = 1; PartyInfo::IsSlot(no); ++no) WriteSlot(*party, no, memberUIds[no - 1]);
    RefreshCurrentPartyMember();
    return true;
}

// A uid that is not in the roster is stored, but leaves the party's slot empty.
void CharacterModel::WriteSlot(PartyInfo& party, int no, std::int64_t characterUId) {
    auto& table = DBModel::Instance().dbTPartyCache;
    const DBTParty row{party.partyNo, no, characterUId};
    // An empty slot has no row at all, so a uid of 0 or less deletes instead of storing a zero.
    if (characterUId > 0)
        table.Upsert(row);
    else
        table.Delete(row);
    party.SetMember(no, GetMember(characterUId));
}

void CharacterModel::RecalcPartiesOf(const Member& member) {
    // A guard may stand in several parties at once, so the search does not stop at the first.
    for (const auto& party : m_Parties)
        if (party->SlotOf(member) > 0) party->RecalcStatusSummary();
}

void CharacterModel::RefreshCurrentPartyMember() {
    const auto party = GetCurrentParty();
    // Walks the whole roster, not just the party, so that a guard who has left loses the mark.
    // Without a current party every mark becomes 0.
    for (const auto& member : m_Characters) member->SetPartyMember(party ? party->SlotOf(*member) : 0);
}

}  // namespace loam
