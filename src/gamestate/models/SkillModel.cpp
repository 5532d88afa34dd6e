/*
 * Builds the lists of skill offers from master rows, the party and the unlocked talents, and keeps
 * no state of its own. GetSkillFromMembers filters the members' skills by level and slot, and
 * GetSkillsInPlay puts the talent skills in front and removes repeats.
 */
#include "gamestate/models/SkillModel.h"

#include "database/core/DBModel.h"
#include "framework/util/Extensions.h"
#include "gamestate/models/TalentModel.h"

namespace loam {

namespace {

// A sub member stands behind the main member three slots before it, and grants only its support skills.
bool IsGrantedFromSlot(const DBMCharacterSkill& row, const PartyInfo::Members& members, int index) {
    using SupportType = DBMCharacterSkill::SupportType;
    // A main member grants every skill its level allows, whatever the support type says.
    if (index < DBTParty::MainMembers) return true;
    // From a sub slot, None grants nothing and ByKind depends on the main member; any other
    // support type is granted without a condition.
    if (row.supportType() != SupportType::ByKind) return row.supportType() != SupportType::None;
    // The member in slot 4 looks at slot 1. If that slot is empty, a ByKind skill is not granted.
    const auto& main = members[index - DBTParty::MainMembers];
    return main && main->mCharacter()->character_kind == members[index]->mCharacter()->character_kind;
}

}  // namespace

RowPtr<DBMSkill> SkillModel::GetMasterSkill(int skillId) const {
    return DBModel::Instance().dbMSkillCache.Find(skillId);
}

RowList<DBMSkill> SkillModel::GetMasterSkills() const {
    return DBModel::Instance().dbMSkillCache.GetAllRecords();
}

// An unknown character gives an empty list, and a row whose skill has no master record is left
// out.
std::vector<SkillInfo> SkillModel::GetSkillInfosByCharacterId(int characterId) const {
    const DBModel& db = DBModel::Instance();
    const auto mChara = db.dbMCharacterCache.Find(characterId);
    if (!mChara) return {};
    std::vector<SkillInfo> offers;
    for (const auto& row : OrEmpty(db.dbMCharacterSkillCache.FindByCharacterId(characterId)))
        if (const auto mSkill = GetMasterSkill(row->skill_id))
            offers.push_back({.mSkill = mSkill, .mCharaSkill = row, .characterKind = mChara->characterKind()});
    return offers;
}

std::vector<SkillInfo> SkillModel::GetSkillFromMembers(const PartyInfo::Members& members) const {
    std::vector<SkillInfo> offers;
    for (int i = 0; i < DBTParty::MaxMembers; ++i) {
        // Empty slots are skipped here, so IsGrantedFromSlot may rely on the member at its index
        // being there.
        if (!members[i]) continue;
        for (const SkillInfo& offer : members[i]->GetSkillInfos())
            if (members[i]->Level() >= offer.mCharaSkill->lv && IsGrantedFromSlot(*offer.mCharaSkill, members, i))
                offers.push_back(offer);
    }
    return offers;
}

std::vector<SkillInfo> SkillModel::GetSkillsInPlay(const PartyInfo::Members& members) const {
    std::vector<SkillInfo> offers;
    // The talent skills come first, and the first of equal offers stays, so a talent's entry is
    // kept over an equal one from a member.
    for (const auto& source : {TalentModel::Instance().GetUsableTalentSkillInfos(), GetSkillFromMembers(members)})
        for (const SkillInfo& offer : source)
            if (!IsContains(offers, offer)) offers.push_back(offer);
    return offers;
}

// These offers belong to no character, so their mCharaSkill is left unset and must not be read as
// it is for members' skills.
std::vector<SkillInfo> SkillModel::GetComplementSkillInfos() const {
    std::vector<SkillInfo> offers;
    for (const int skillId : DBMSkill::ComplementSkillIDs)
        if (const auto mSkill = GetMasterSkill(skillId)) offers.push_back({.mSkill = mSkill});
    return offers;
}

}  // namespace loam
