// The roster, the stock of guards that wait for room in it, and the parties.
#pragma once

#include "database/core/DBCacheTable.h"
#include "database/master/DBMCharacter.h"

namespace loam {

struct DBTCharacter {
    enum class EquipSlot { None, EquipMain, EquipSub };

    std::int64_t character_uid = 0;
    int character_id = 0, rarity = 0;
    int lv = 0;
    // Banked until a level-up spends it.
    int exp = 0;
    // The items in the main and the sub slot, or 0.
    int equip1_id = 0, equip2_id = 0;
    LOAM_JSON_FIELDS(DBTCharacter, character_uid, character_id, rarity, lv, exp, equip1_id, equip2_id)

    std::int64_t ToKey() const { return character_uid; }
    DBMCharacter::Rarity characterRarity() const { return static_cast<DBMCharacter::Rarity>(rarity); }
};

// Uids start at 1 and are never reused, not even after Drop.
class DBTCharacterCache : public DBCacheTable<DBTCharacter> {
public:
    // Far beyond the guards that any player draws, and far enough below the end of the type that every draw after it
    // still has a uid. A save whose counter is past it is damaged.
    static constexpr std::int64_t MaxKey = std::int64_t{1} << 53;

    std::int64_t NextKey() { return ++m_AutoincrementKey; }
    // The last uid handed out.
    std::int64_t NowKey() const { return m_AutoincrementKey; }
    // Sets the counter, though never below a uid in the table.
    void SetNowKey(std::int64_t key);

private:
    std::int64_t m_AutoincrementKey = 0;
};

struct KeyDBTCharacterStock {
    int character_id = 0, rarity = 0;
    auto operator<=>(const KeyDBTCharacterStock&) const = default;
};

struct DBTCharacterStock {
    int character_id = 0, rarity = 0;
    int count = 0;
    LOAM_JSON_FIELDS(DBTCharacterStock, character_id, rarity, count)

    KeyDBTCharacterStock ToKey() const { return {character_id, rarity}; }
};
using DBTCharacterStockCache = DBCacheTable<DBTCharacterStock>;

struct KeyDBTParty {
    int party_no = 0, no = 0;
    auto operator<=>(const KeyDBTParty&) const = default;
};

// One filled slot. Parties and slots count from 1, the main members first.
struct DBTParty {
    static constexpr int MainMembers = 3, SubMembers = 3, MaxMembers = MainMembers + SubMembers;
    static constexpr int StartPartyNo = 1, MaxParties = 4;

    int party_no = 0, no = 0;
    std::int64_t character_uid = 0;
    LOAM_JSON_FIELDS(DBTParty, party_no, no, character_uid)

    KeyDBTParty ToKey() const { return {party_no, no}; }
};

class DBTPartyCache : public DBCacheTable<DBTParty> {
public:
    // A new list in slot order, empty for an empty party.
    RowList<DBTParty> FindByPartyNo(int partyNo) const;
};

}  // namespace loam
