/*
 * Prices level steps from the level table and moves experience through a guard's pool. AddExp
 * fills the pool, and levels rise when Enhance spends from it. Both change a copy of the guard's
 * row and pass it to UpsertCharacter at the end, so a rule that throws leaves the stored row as it
 * was.
 */
#include <algorithm>

#include "database/core/DBModel.h"
#include "framework/util/Saturate.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/RuleError.h"

namespace loam {

namespace {

// The experience or the gold of the step from a level to the next.
int StepOf(int lv, int DBMCharacterLv::*column) {
    // A level without a row costs 0, and so does any level from LevelMax up, since no step leads
    // out of the top.
    const auto row = DBModel::Instance().dbMCharacterLvCache.Find(lv);
    return row && lv < DBMCharacter::LevelMax ? (*row).*column : 0;
}

// Adds one row per step, beginning with the row of fromLv itself: 2 steps from level 3 add rows 3
// and 4. Steps past maxLv add nothing, and a sum too large for an int stays at the limit.
int SumOfSteps(int fromLv, int steps, int maxLv, int DBMCharacterLv::*column) {
    int sum = 0;
    for (int lv = fromLv; steps > 0 && lv <= maxLv; --steps, ++lv) sum = SaturatingAdd(sum, StepOf(lv, column));
    return sum;
}

}  // namespace

int CharacterModel::GetNextExp(int lv) const {
    return StepOf(lv, &DBMCharacterLv::exp);
}

int CharacterModel::GetNextCost(int lv) const {
    return StepOf(lv, &DBMCharacterLv::cost);
}

int CharacterModel::GetMaxLevel() const {
    // The row count stands for the highest level, which holds as long as the rows run from level 1
    // without gaps.
    return std::min(DBModel::Instance().dbMCharacterLvCache.RecordCount(), DBMCharacter::LevelMax);
}

int CharacterModel::GetMaxLevelByRarity(int rarity) const {
    const auto row = DBModel::Instance().dbMCharacterRarityCache.Find(rarity);
    return row ? row->lv_max : IlligalMaxLv;
}

int CharacterModel::GetLevelUpExp(int nowLv, int upLevels) const {
    return SumOfSteps(nowLv, upLevels, GetMaxLevel(), &DBMCharacterLv::exp);
}

int CharacterModel::GetLevelUpCost(int nowLv, int upLevels) const {
    return SumOfSteps(nowLv, upLevels, GetMaxLevel(), &DBMCharacterLv::cost);
}

void CharacterModel::AddExp(std::int64_t cuid, int exp) {
    Member& member = RequireMember(cuid);
    DBTCharacter row = *member.tCharacter();
    // The sum saturates before it is cut to the limit, so a huge gain cannot wrap round to a
    // negative pool.
    row.exp = std::max(0, std::min(SaturatingAdd(row.exp, exp), member.GetLimitExp()));
    UpsertCharacter(member, row);
}

std::vector<MemberResult> CharacterModel::CalcMemberExps(int baseExp, int percentSubMember) const {
    std::vector<MemberResult> results;
    const auto party = GetCurrentParty();
    for (int i = 0; party && i < DBTParty::MaxMembers; ++i) {
        // The index starts at 0, so the first MainMembers slots earn the full amount and the rest
        // a percentage. An empty slot is skipped and its share goes to nobody. The last field of a
        // result is the pool before the gain.
        const int exp = i < DBTParty::MainMembers ? baseExp : PercentOf(baseExp, percentSubMember);
        if (const auto& member = party->members[i]) results.push_back({member, exp, member->tCharacter()->exp});
    }
    return results;
}

void CharacterModel::AddExpForCurrentParty(int exp, int percentSubMember) {
    for (const MemberResult& result : CalcMemberExps(exp, percentSubMember))
        AddExp(result.member->CharacterUId(), result.exp);
}

bool CharacterModel::Enhance(std::int64_t cuid, int lvCount) {
    Member& member = RequireMember(cuid);
    if (lvCount < 0) throw RuleError("negative level count:{}", cuid);
    // Subtracting the levels, rather than adding lvCount to one, keeps a very large count from
    // overflowing.
    if (lvCount > member.MaxLevel() - member.Level()) throw RuleError("over max level:{}", cuid);
    DBTCharacter row = *member.tCharacter();
    const int need = member.GetLevelUpExp(lvCount);
    if (row.exp < need) throw RuleError("not enough exp:{}", cuid);

    // A stored level below LevelMin counts as LevelMin before the new levels are added.
    row.lv = std::max(row.lv, DBMCharacter::LevelMin) + lvCount;
    row.exp -= need;
    UpsertCharacter(member, row);
    member.onLevelUp();
    return true;
}

}  // namespace loam
