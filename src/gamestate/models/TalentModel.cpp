/*
 * Reads the talent tree by joining each master node with the player's row, its skill or hero and
 * the state of the node before it, and stores unlocks and skill limits. Changes start from a copy
 * of the player's row, or a new one, and go through Store, which stamps and writes it. The summed
 * buff in m_TalentBuff is separate: unlocking does not touch it, so RefreshTalentBuff has to run
 * afterwards for a new buff to count.
 */
#include "gamestate/models/TalentModel.h"

#include <tuple>

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "framework/util/Extensions.h"
#include "gamestate/models/RuleError.h"

namespace loam {

namespace {

// The key of the one row that holds the summed buff, so each save replaces the last.
constexpr int TalentBuffNo = 1;

// The node before is the one named by unlock_id. An id of 0 or less marks a node that is open from
// the start; otherwise the node before must have a row and be unlocked.
TalentInfo InfoOf(const RowPtr<DBMTalent>& mTalent) {
    const DBModel& db = DBModel::Instance();
    const auto before = db.dbTTalentCache.Find(mTalent->unlock_id);
    return {.mTalent = mTalent,
            .tTalent = db.dbTTalentCache.Find(mTalent->talent_id),
            .mSkill = mTalent->unlock_skill_id > 0 ? db.dbMSkillCache.Find(mTalent->unlock_skill_id) : nullptr,
            .mHero = mTalent->unlock_hero_id > 0 ? db.dbMHeroCache.Find(mTalent->unlock_hero_id) : nullptr,
            .canUnlock = mTalent->unlock_id <= 0 || (before && before->IsUnlocked())};
}

DBTTalent PreparedRow(const TalentInfo& info) {
    return info.tTalent ? *info.tTalent : DBTTalent{.talent_id = info.TalentId()};
}

// Takes the row by reference, so the caller's copy carries the same stamp as the stored one.
void Store(DBTTalent& row) {
    row.last_ut = AppTime::UnixTime();
    DBModel::Instance().dbTTalentCache.Upsert(row);
}

}  // namespace

RowPtr<DBMTalent> TalentModel::GetMasterTalent(int talentId) const {
    return DBModel::Instance().dbMTalentCache.Find(talentId);
}

RowList<DBMTalent> TalentModel::GetMasterTalents() const {
    // Ordered by y, then x, with the id to settle nodes at the same place.
    return SortedBy(DBModel::Instance().dbMTalentCache.GetAllRecords(),
                    [](const auto& node) { return std::tuple(node->y, node->x, node->talent_id); });
}

std::optional<TalentInfo> TalentModel::GetTalentInfo(int talentId) const {
    const auto mTalent = GetMasterTalent(talentId);
    return mTalent ? std::optional(InfoOf(mTalent)) : std::nullopt;
}

TalentInfo TalentModel::RequireTalent(int talentId) const {
    const auto info = GetTalentInfo(talentId);
    if (!info) throw RuleError("mTalent:{} is null", talentId);
    return *info;
}

std::vector<TalentInfo> TalentModel::GetTalentInfos() const {
    std::vector<TalentInfo> infos;
    for (const auto& node : GetMasterTalents()) infos.push_back(InfoOf(node));
    return infos;
}

// The talent itself comes first, then the nodes directly behind it, which are the ones whose
// canUnlock depends on it. Nodes further down are not included, and an unknown id gives an empty
// list.
std::vector<TalentInfo> TalentModel::GetTalentInfoWithUnlocks(int talentId) const {
    const auto first = GetTalentInfo(talentId);
    if (!first) return {};
    std::vector infos{*first};
    for (const auto& node : OrEmpty(DBModel::Instance().dbMTalentCache.FindByUnlockId(talentId)))
        infos.push_back(InfoOf(node));
    return infos;
}

std::vector<TalentInfo> TalentModel::GetUnlockSkillTalentInfos() const {
    std::vector<TalentInfo> infos = GetTalentInfos();
    std::erase_if(infos, [](const TalentInfo& info) { return !info.IsUnlocked() || !info.mSkill; });
    return infos;
}

std::vector<SkillInfo> TalentModel::GetUsableTalentSkillInfos() const {
    std::vector<SkillInfo> offers;
    // The row holds the uses bought for a skill that has a limit, and is only a switch for one that has none.
    for (const TalentInfo& info : GetUnlockSkillTalentInfos())
        if (info.IsEnabled())
            offers.push_back(
                {.mSkill = info.mSkill, .overrideLimit = info.mSkill->limit > 0 ? info.tTalent->limit : 0});
    return offers;
}

// Raises RuleError for an unknown talent. Gives false and writes nothing when the node before is
// still locked or this one is already unlocked, so a caller can tell a real unlock from a repeat.
bool TalentModel::UnlockTalent(int talentId) {
    const TalentInfo info = RequireTalent(talentId);
    if (!info.CanUnlock() || info.IsUnlocked()) return false;
    DBTTalent row = PreparedRow(info);
    row.unlocked = static_cast<int>(DBTTalent::LockState::Unlocked);
    Store(row);
    return true;
}

DBTTalent TalentModel::SetTalentSkillLimit(int talentId, int limit) {
    DBTTalent row = PreparedRow(RequireTalent(talentId));
    // A locked talent gives back its row unchanged and unstored, so setting a limit never creates
    // a row.
    if (!row.IsUnlocked()) return row;
    row.limit = limit;
    Store(row);
    return row;
}

void TalentModel::RefreshTalentBuff(bool isSave) {
    // Summed afresh from all unlocked buff talents rather than added to the old total, so
    // refreshing twice counts nothing twice. Without isSave only the value in memory changes.
    BasicStatus sum;
    for (const TalentInfo& info : GetTalentInfos())
        if (info.mTalent->IsBuff() && info.IsUnlocked()) sum = sum + BasicStatus::FromValues(*info.mTalent);
    m_TalentBuff = sum;
    if (isSave)
        DBModel::Instance().dbTTalentBuffCache.Upsert(
            {TalentBuffNo, sum.Life, sum.STR, sum.VIT, sum.INT, sum.MEN, sum.AGI, sum.DEX, sum.LUK});
}

}  // namespace loam
