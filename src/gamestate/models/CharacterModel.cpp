/*
 * Keeps the player's guards as members in memory beside their rows in the database, together with
 * the parties they stand in. Startup builds both from the tables once. After that a change writes
 * the row first and then hands the stored row to the member, so that the two agree, and
 * recalculates the parties it touches. Merging and retiring both go through DeleteCharacter, and
 * guards in stock are mere counts until TransferStockCharacter makes one a member through
 * JoinCharacter.
 */
#include "gamestate/models/CharacterModel.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "database/core/DBModel.h"
#include "engine/core/EnumNames.h"
#include "framework/util/Extensions.h"
#include "framework/util/Saturate.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/UserModel.h"

namespace loam {

namespace {

using Rarity = DBMCharacter::Rarity;

constexpr int RarityMin = static_cast<int>(Rarity::Common);
constexpr int RarityMax = static_cast<int>(Rarity::Legendary);
// The share of the gold spent on levels that retiring gives back.
constexpr int RetireRefundPercent = 25;
// Fewer kinds could not fill the main slots of a party.
constexpr std::size_t KindsToKeep = DBTParty::MainMembers;

}  // namespace

CharacterModel& CharacterModel::Startup() {
    // Parties are built last, so having some marks the work as done and makes further calls
    // harmless.
    if (!m_Parties.empty()) return *this;
    // A row whose character is no longer in the master data gets no member, but it stays in the
    // table.
    for (const auto& tChara : DBModel::Instance().dbTCharacterCache.GetAllRecords())
        if (auto mChara = GetMasterCharacter(tChara->character_id)) AddMember(std::move(mChara), tChara);
    BuildParties();
    return *this;
}

RowPtr<DBMCharacter> CharacterModel::GetMasterCharacter(int characterId) const {
    return DBModel::Instance().dbMCharacterCache.Find(characterId);
}

RowList<DBMCharacter> CharacterModel::GetMasterCharacters() const {
    return DBModel::Instance().dbMCharacterCache.GetAllRecords();
}

int CharacterModel::CountMaxCharacter() const {
    return UserModel::Instance().GetUser()->character_max;
}

int CharacterModel::CountAvailableSpace() const {
    const std::int64_t uidsLeft = DBTCharacterCache::MaxKey - DBModel::Instance().dbTCharacterCache.NowKey();
    // The smaller of the free places and the uids left: with 50 places, 47 guards and 2 uids left
    // it is 2. It falls below 0 when the player holds more guards than there are places.
    return static_cast<int>(std::min<std::int64_t>(CountMaxCharacter() - CountCharacters(), uidsLeft));
}

std::shared_ptr<Member> CharacterModel::GetMember(std::int64_t cuid) const {
    const auto member = std::ranges::find(m_Characters, cuid, &Member::CharacterUId);
    return member != m_Characters.end() ? *member : nullptr;
}

Member& CharacterModel::RequireMember(std::int64_t cuid, std::string_view role) const {
    const auto member = GetMember(cuid);
    if (!member) throw RuleError("{} not found:{}", role, cuid);
    return *member;
}

MemberList CharacterModel::GetMembers() const {
    return SortedBy(m_Characters, [](const auto& member) {
        // The minus puts the higher rarity first among guards of the same character.
        return std::tuple(member->tCharacter()->character_id, -member->tCharacter()->rarity);
    });
}

std::shared_ptr<Member> CharacterModel::JoinCharacter(int characterId, int rarity, bool isQuestAchieve) {
    const auto mChara = GetMasterCharacter(characterId);
    if (!mChara) throw RuleError("dbm_chara not found:{}", characterId);
    auto& table = DBModel::Instance().dbTCharacterCache;
    // A save holds no uid past the last, or it would not load again.
    if (table.NowKey() >= DBTCharacterCache::MaxKey) throw RuleError("the uids of the guards have run out");
    // Must run before the new row is written. Otherwise a first Startup would find that row in the
    // table and make a member of it, and AddMember below would add a second one.
    Startup();
    const std::int64_t cuid = table.NextKey();
    table.Upsert({.character_uid = cuid,
                  .character_id = characterId,
                  .rarity = std::clamp(rarity, RarityMin, RarityMax),
                  .lv = 1});
    // The row is read back so that the member holds the table's own record and not the values
    // passed in.
    auto member = AddMember(mChara, table.Find(cuid));
    if (isQuestAchieve) QuestModel::OnJoinChara(mChara->characterKind());
    return member;
}

// Adds to memory alone; the row must already be in the table. The row pointer is copied and not
// moved into the member, since the equipment ids are read from it afterwards. An id of 0 is an
// empty slot.
std::shared_ptr<Member> CharacterModel::AddMember(RowPtr<DBMCharacter> mChara, RowPtr<DBTCharacter> tChara) {
    const ItemModel& items = ItemModel::Instance();
    const auto member = std::make_shared<Member>(std::move(mChara), tChara);
    if (tChara->equip1_id > 0) member->SetEquipItem(items.GetMasterItem(tChara->equip1_id), EquipSlot::EquipMain);
    if (tChara->equip2_id > 0) member->SetEquipItem(items.GetMasterItem(tChara->equip2_id), EquipSlot::EquipSub);
    return m_Characters.emplace_back(member);
}

void CharacterModel::UpsertCharacter(Member& member, const DBTCharacter& tChara) {
    auto& table = DBModel::Instance().dbTCharacterCache;
    table.Upsert(tChara);
    // Until this call the member still shows the old row, so the parties are recalculated after
    // it.
    member.SetCharacter(table.Find(tChara.character_uid));
    RecalcPartiesOf(member);
}

// Releases what the guard holds before the guard goes: its items, its party slots, then its row.
// It is not undone, so callers do their own checks first.
void CharacterModel::DeleteCharacter(std::int64_t cuid) {
    Member& member = RequireMember(cuid);
    for (const auto& item : {member.EquipMain(), member.EquipSub()})
        if (item) ItemModel::Instance().UnequipItem(item->item_id, 1);
    for (const auto& party : m_Parties)
        while (const int no = party->SlotOf(member)) WriteSlot(*party, no, 0);
    member.UnsetPartyMember();
    DBModel::Instance().dbTCharacterCache.Delete(*member.tCharacter());
    // Comes last, because it can free the object that `member` refers to.
    std::erase(m_Characters, GetMember(cuid));
}

// Puts guards of equal rarity, kind and character side by side, highest rarity first. IsMergeable
// compares neighbours alone and relies on such an order.
MemberList CharacterModel::GetMergeableMembers() const {
    return SortedBy(m_Characters, [](const auto& member) {
        const DBMCharacter& master = *member->mCharacter();
        return std::tuple(-member->tCharacter()->rarity, master.character_kind, master.character_id);
    });
}

bool CharacterModel::IsMergeable(const MemberList& sorted) const {
    // As the merge screen lists them: a guard at the top rarity merges with nobody.
    const auto isPair = [](const auto& first, const auto& second) {
        return first && first->CanMerge() && second && second->IsMergeable(first);
    };
    return std::ranges::adjacent_find(sorted, isPair) != sorted.end();
}

bool CharacterModel::MergeCharacter(std::int64_t mainCUId, std::int64_t subCUId) {
    Member& main = RequireMember(mainCUId, "main chara");
    // Read before the deletion, which takes the second guard out of its parties. It is true if
    // either guard was in one.
    const bool wasInParty = RequireMember(subCUId, "sub chara").IsPartyMember() || main.IsPartyMember();
    if (mainCUId == subCUId) throw RuleError("chara cannot merge with itself:{}", mainCUId);
    if (!main.CanMerge()) throw RuleError("chara rarity is max:{}", mainCUId);

    DeleteCharacter(subCUId);
    // The main guard keeps its uid, level and equipment and rises by one rarity. The CanMerge
    // check above keeps it from passing the top.
    DBTCharacter row = *main.tCharacter();
    ++row.rarity;
    UpsertCharacter(main, row);
    QuestModel::OnMergeChara(main.mCharacter()->characterKind(), row.rarity);
    return wasInParty;
}

bool CharacterModel::CanRetireCharacter(std::int64_t cuid) const {
    std::set<int> otherKinds;
    for (const auto& member : m_Characters)
        if (member->CharacterUId() != cuid) otherKinds.insert(member->mCharacter()->character_kind);
    // The guard still counts in CountCharacters, so more than MaxMembers now leaves at least
    // MaxMembers afterwards. The kinds are counted without it, as they would be once it is gone.
    return CountCharacters() > DBTParty::MaxMembers && otherKinds.size() >= KindsToKeep;
}

int CharacterModel::GetRetireGold(std::int64_t cuid) const {
    const DBTCharacter& row = *RequireMember(cuid).tCharacter();
    const int refund = PercentOf(GetLevelUpCost(1, row.lv - 1), RetireRefundPercent);
    // The base doubles with each rarity, so rarity 3 gives eight times RetireBaseGold, and a level
    // cost of 1000 adds 250. The clamp keeps the shift from being negative or too wide, and the
    // sum stops at the limit of an int.
    return SaturatingAdd(RetireBaseGold << std::clamp(row.rarity, 0, RarityMax), refund);
}

// Pays nothing itself. GetRetireGold has to be asked beforehand, since it raises RuleError once
// the guard is gone.
bool CharacterModel::RetireCharacter(std::int64_t cuid) {
    const bool wasInParty = RequireMember(cuid).IsPartyMember();
    DeleteCharacter(cuid);
    return wasInParty;
}

// Returns the id of the item that was replaced, or 0 if the slot was empty or is neither main nor
// sub. A null item empties the slot. Item counts are not touched here, so the caller deals with
// both items.
int CharacterModel::EquipItem(std::int64_t cuid, const RowPtr<DBMItem>& item, EquipSlot equipSlot) {
    Member& member = RequireMember(cuid);
    if (equipSlot != EquipSlot::EquipMain && equipSlot != EquipSlot::EquipSub) return 0;
    DBTCharacter row = *member.tCharacter();
    // Refers into `row`, so the exchange below changes the copy that is then written.
    int& slot = equipSlot == EquipSlot::EquipMain ? row.equip1_id : row.equip2_id;
    const int oldItemId = std::exchange(slot, item ? item->item_id : 0);
    UpsertCharacter(member, row);
    member.SetEquipItem(item, equipSlot);
    // UpsertCharacter has already recalculated the parties, but while the member still held the
    // old item. This second pass takes in the new one.
    RecalcPartiesOf(member);
    return oldItemId;
}

std::vector<CharaStockInfo> CharacterModel::GetCharacterStocks() const {
    const auto rarestFirst = [](const auto& row) { return std::tuple(-row->rarity, row->character_id); };
    std::vector<CharaStockInfo> stocks;
    for (const auto& row : SortedBy(DBModel::Instance().dbTCharacterStockCache.GetAllRecords(), rarestFirst))
        if (const auto mChara = GetMasterCharacter(row->character_id); mChara && row->count > 0)
            stocks.push_back({mChara, row});
    return stocks;
}

RowPtr<DBTCharacterStock> CharacterModel::GetCharacterStorage(int characterId, int rarity) const {
    return DBModel::Instance().dbTCharacterStockCache.Find({characterId, rarity});
}

void CharacterModel::AddStorageCharacter(int characterId, int rarity) {
    const auto stock = GetCharacterStorage(characterId, rarity);
    DBModel::Instance().dbTCharacterStockCache.Upsert(
        {characterId, rarity, SaturatingAdd(stock ? stock->count : 0, 1)});
}

std::shared_ptr<Member> CharacterModel::TransferStockCharacter(int characterId, int rarity) {
    const auto stock = GetCharacterStorage(characterId, rarity);
    if (!stock || stock->count <= 0)
        throw RuleError("character not exist in stock:{}({})", characterId, EnumName(static_cast<Rarity>(rarity)));
    // Joins before the stock is reduced, so that a join that raises RuleError, as when the uids
    // have run out, costs the player nothing. The true makes the guard count for the join quests
    // now.
    auto member = JoinCharacter(characterId, rarity, true);
    DBModel::Instance().dbTCharacterStockCache.Upsert({characterId, rarity, stock->count - 1});
    return member;
}

}  // namespace loam
