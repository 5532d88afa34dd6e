// The roster of guards, their stock and the four parties. After every change each party's stat sum is current, and
// exactly the guards of the current party carry party marks. What the rules forbid raises RuleError and changes
// nothing. Gold, and the count of worn items when equipping, are the caller's to move.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/CharaStockInfo.h"
#include "gamestate/info/ResultInfo.h"
#include "gamestate/status/PartyInfo.h"

namespace loam {

class CharacterModel : public SingletonBase<CharacterModel> {
public:
    using EquipSlot = DBTCharacter::EquipSlot;
    using MemberUIds = std::array<std::int64_t, DBTParty::MaxMembers>;

    static constexpr std::array StartupCharacterIds{1101, 1201, 1301, 1401, 1501, 1601};
    // The highest level of a rarity that has no row.
    static constexpr int IlligalMaxLv = 9;
    static constexpr int PercentSubMeberExp = 50;
    static constexpr int RetireBaseGold = 500;

    // Builds the roster and the parties from their rows, once. Until then both are empty.
    CharacterModel& Startup();

    RowPtr<DBMCharacter> GetMasterCharacter(int characterId) const;
    RowList<DBMCharacter> GetMasterCharacters() const;

    int CountCharacters() const { return static_cast<int>(m_Characters.size()); }
    int CountMaxCharacter() const;
    // The roster's room, and no more than the uids that are left to hand out.
    int CountAvailableSpace() const;
    bool IsValidJoin(int count) const { return CountAvailableSpace() >= count; }
    std::shared_ptr<Member> GetMember(std::int64_t cuid) const;
    // By character, the rarest first.
    MemberList GetMembers() const;
    // Does not test for room. The rarity is brought into its range.
    std::shared_ptr<Member> JoinCharacter(int characterId, int rarity, bool isQuestAchieve);

    int GetNextExp(int lv) const;
    int GetNextCost(int lv) const;
    int GetMaxLevel() const;
    int GetMaxLevelByRarity(int rarity) const;
    int GetLevelUpExp(int nowLv, int upLevels) const;
    int GetLevelUpCost(int nowLv, int upLevels) const;
    // Fills the guard's pool, up to what its highest level needs.
    void AddExp(std::int64_t cuid, int exp);
    std::vector<MemberResult> CalcMemberExps(int baseExp, int percentSubMember) const;
    void AddExpForCurrentParty(int exp, int percentSubMember);
    // Spends the pool on levels.
    bool Enhance(std::int64_t cuid, int lvCount);

    // The rarest first, with guards that can merge next to each other.
    MemberList GetMergeableMembers() const;
    // Some guard below the top rarity has its match next to it: the merge screen has a merge to offer.
    bool IsMergeable(const MemberList& sorted) const;
    bool IsMergeable() const { return IsMergeable(GetMergeableMembers()); }
    bool CanMergeCharacter() const { return CountCharacters() > DBTParty::MaxMembers; }
    // Raises the main guard's rarity and removes the other. Gives whether either stood in the current party.
    bool MergeCharacter(std::int64_t mainCUId, std::int64_t subCUId);

    bool CanRetireCharacter(std::int64_t cuid) const;
    int GetRetireGold(std::int64_t cuid) const;
    // Gives whether the guard stood in the current party. Its equipment goes back to the inventory.
    bool RetireCharacter(std::int64_t cuid);

    // Both give the id of the item that was in the slot, or 0.
    int EquipItem(std::int64_t cuid, const RowPtr<DBMItem>& item, EquipSlot equipSlot);
    int UnequipItem(std::int64_t cuid, EquipSlot equipSlot) { return EquipItem(cuid, nullptr, equipSlot); }

    // The rarest first.
    std::vector<CharaStockInfo> GetCharacterStocks() const;
    RowPtr<DBTCharacterStock> GetCharacterStorage(int characterId, int rarity) const;
    void AddStorageCharacter(int characterId, int rarity);
    // Does not test for room.
    std::shared_ptr<Member> TransferStockCharacter(int characterId, int rarity);

    // Parties and slots count from 1. A number out of range gives null or false and changes nothing.
    std::vector<std::shared_ptr<PartyInfo>> GetParties() { return Startup().m_Parties; }
    std::shared_ptr<PartyInfo> GetParty(int partyNo) const;
    // 0, and no party, until one has been applied.
    int CurrentPartyNo() const { return m_CurrentPartyNo; }
    std::shared_ptr<PartyInfo> GetCurrentParty() const { return GetParty(m_CurrentPartyNo); }
    std::shared_ptr<PartyInfo> ApplyCurrentParty(int partyNo);
    RowPtr<DBTParty> GetPartyMember(int partyNo, int no) const;
    // A guard that stands elsewhere in the party moves.
    bool SetPartyMember(int partyNo, int no, std::int64_t characterUId);
    // A uid of 0 or less empties its slot.
    bool SetPartyMembers(int partyNo, const MemberUIds& memberUIds);
    void UnsetPartyMember(int partyNo, int no) { SetPartyMember(partyNo, no, 0); }

private:
    Member& RequireMember(std::int64_t cuid, std::string_view role = "character") const;
    std::shared_ptr<Member> AddMember(RowPtr<DBMCharacter> mChara, RowPtr<DBTCharacter> tChara);
    void UpsertCharacter(Member& member, const DBTCharacter& tChara);
    void DeleteCharacter(std::int64_t cuid);

    void BuildParties();
    void WriteSlot(PartyInfo& party, int no, std::int64_t characterUId);
    void RecalcPartiesOf(const Member& member);
    void RefreshCurrentPartyMember();

    // In table order, then in joining order.
    MemberList m_Characters;
    std::vector<std::shared_ptr<PartyInfo>> m_Parties;
    int m_CurrentPartyNo = 0;
};

}  // namespace loam
