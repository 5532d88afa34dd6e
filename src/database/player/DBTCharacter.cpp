/*
 * Keeps the uid counter ahead of the loaded guards and lists parties by slot.
 */
#include "database/player/DBTCharacter.h"

#include <algorithm>

namespace loam {

// Needs the rows loaded first: with uids 3 and 7, a key of 5 becomes 7.
void DBTCharacterCache::SetNowKey(std::int64_t key) {
    m_AutoincrementKey = std::max<std::int64_t>(key, 0);
    for (const auto& row : GetAllRecords()) m_AutoincrementKey = std::max(m_AutoincrementKey, row->character_uid);
}

RowList<DBTParty> DBTPartyCache::FindByPartyNo(int partyNo) const {
    RowList<DBTParty> rows = GetAllRecords();
    std::erase_if(rows, [&](const auto& row) { return row->party_no != partyNo; });
    std::ranges::sort(rows, {}, &DBTParty::no);
    return rows;
}

}  // namespace loam
