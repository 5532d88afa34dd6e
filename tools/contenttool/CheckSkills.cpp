// A card never offers something that does nothing, nor promises more than it gives.
#include <map>
#include <set>

#include "Check.h"
#include "database/master/BattleEnums.h"
#include "database/master/DBMCharacter.h"
#include "database/master/DBMHero.h"
#include "database/master/DBMSkill.h"
#include "database/master/DBMTalent.h"
#include "framework/core/AppRes.h"
#include "gamestate/status/BuffState.h"

namespace loam {
namespace {

using SkillType = DBMSkill::SkillType;
using enum SkillType;

bool IsOneOf(const DBMSkill& skill, std::initializer_list<SkillType> types) {
    return std::ranges::find(types, skill.skillType()) != types.end();
}

// The only types that CheckRows accepts for a complement.
bool WorksForAnyone(const DBMSkill& skill) {
    return IsOneOf(skill, {HeroCureLife, RandomRankUp, EarnGold});
}

// The types that CheckGuardSkills accepts for any row with a support type. It adds UnitRankUp
// itself, for support by kind only.
bool WorksFromTheBench(const DBMSkill& skill) {
    return WorksForAnyone(skill) || IsOneOf(skill, {HeroDefUp, EnemySlowMove, EnemyDefDown});
}

// The place is the row that offers the skill, which may belong to another table, so the message
// names the skill by its id.
void RequireEffect(const Place& place, const DBMSkill& skill, bool works, std::string_view offeredBy) {
    place.Require(works, "skill {} is of type {}, which does nothing for {}", skill.skill_id, skill.skill_type,
                  offeredBy);
}

// How many values the card fills its text with.
int InfoValueCount(const DBMSkill& skill) {
    // A result of n allows the placeholders {0} to {n-1}, so the text of a DamageOverTime skill
    // may go up to {3}.
    if (IsOneOf(skill, {DamageOverTime})) return 4;
    if (IsOneOf(skill, {AttackDebuff})) return 3;
    return IsOneOf(skill, {DamagePlus, CoolTimeDown, DeathAttack, UnitRankUp, PhysDamage, MagiDamage}) ? 2 : 1;
}

void CheckRows(Checker& checker) {
    // These ids are listed in code and no row refers to them, so a missing one is laid at the
    // table as a whole.
    for (const int id : DBMSkill::ComplementSkillIDs) checker.Table<DBMSkill>().RequireRow<DBMSkill>(id);
    for (const auto& skill : checker.Rows<DBMSkill>()) {
        skill.RequireText(skill.name_key);
        skill.RequireText(skill.info_key, InfoValueCount(skill));
        skill.RequireSprite("skill/" + skill.icon_key);
        skill.RequireEnum<SkillType>("skill_type", skill.skill_type);
        // The row is passed twice, once as the place of the fault and once as the skill that is
        // judged.
        if (skill.IsComplement()) RequireEffect(skill, skill, WorksForAnyone(skill), "a complement");
        // RequireEnum would let a named value of zero pass, so ival2 must also be above 0.
        if (IsOneOf(skill, {AttackDebuff, DamageOverTime}) && skill.RequireEnum<BadState>("ival2", skill.ival2))
            skill.Require(skill.ival2 > 0 && skill.fval1 > 0, "it needs a bad state in ival2 and a time in fval1");
        if (IsOneOf(skill, {PhysDamage, MagiDamage}))
            skill.Require(skill.prefab_id > 0 && skill.ival2 > 0 && skill.fval1 > 0,
                          "it needs a bullet in prefab_id, a count in ival2 and an interval in fval1");
    }
}

void CheckCaps(Checker& checker) {
    // What weakens the enemies adds up over all skills; a guard's own chance does not.
    constexpr struct {
        SkillType type;
        // The highest total allowed; reaching it exactly is no fault.
        int percent;
        // Whether the total runs on from one skill of the type to the next, or starts again with
        // each.
        bool isShared;
    } caps[] = {{EnemySlowMove, DebuffState::MoveDownPercentMax, true},
                {EnemyDefDown, DebuffState::DefenseDownPercentMax, true},
                {DeathAttack, BuffState::DeathAttackPercentMax, false}};

    for (const auto& cap : caps) {
        // Wider than int, and limit is widened before it is multiplied, so that large values in a
        // row cannot overflow and slip under the cap.
        std::int64_t total = 0;
        for (const auto& skill : checker.Rows<DBMSkill>()) {
            if (skill.skillType() != cap.type) continue;
            skill.Require(skill.limit > 0, "a capped skill needs a limit");
            // Take two skills of one type, with limit 5 and ival1 4, then limit 3 and ival1 10.
            // Shared, the total is 20 and then 50; otherwise it is 20 and then 30. Under a cap of
            // 40 only the shared total is a fault, and it is laid at the second skill, the one
            // that goes over.
            total = (cap.isShared ? total : 0) + std::int64_t{skill.limit} * skill.ival1;
            skill.Require(total <= cap.percent, "limit x ival1 brings type {} to {} percent, over its cap of {}",
                          skill.skill_type, total, cap.percent);
        }
    }
}

void CheckGuardSkills(Checker& checker) {
    using SupportType = DBMCharacterSkill::SupportType;
    for (const auto& row : checker.Rows<DBMCharacterSkill>()) {
        const DBMCharacter* guard = row.RequireRow<DBMCharacter>(row.character_id);
        const DBMSkill* skill = row.RequireRow<DBMSkill>(row.skill_id);
        row.RequireEnum<SupportType>("support_type", row.support_type);
        // Both ids are looked up before this test, so a row with two unknown ids reports both.
        // What follows needs the guard and the skill together.
        if (!guard || !skill) continue;

        // A guard with a shot_range above 0 counts as a shooter, and any other as a melee fighter.
        // Each is refused only the listed types.
        if (guard->shot_range > 0)
            RequireEffect(row, *skill, !IsOneOf(*skill, {DamagePlus, ComboAttack}), "a shooter");
        else
            RequireEffect(row, *skill, !IsOneOf(*skill, {MultiShot}), "a melee fighter");
        const bool ranksUpItsKind = row.supportType() == SupportType::ByKind && IsOneOf(*skill, {UnitRankUp});
        // A row without a support type skips this test. For the others the list is one of types
        // allowed, so a new SkillType is refused until it is added to it.
        if (row.supportType() != SupportType::None)
            RequireEffect(row, *skill, WorksFromTheBench(*skill) || ranksUpItsKind, "a sub");
    }
}

void CheckHeroSkills(Checker& checker) {
    for (const auto& row : checker.Rows<DBMHeroSkill>()) {
        row.RequireRow<DBMHero>(row.hero_id);
        row.RequireRow<DBMSkill>(row.skill_id);
    }
    for (const auto& talent : checker.Rows<DBMTalent>()) {
        // Talents of the other types have no skill to look at here; CheckTalents reports an
        // unlock_skill_id on them.
        if (talent.talentType() != DBMTalent::TalentType::Skill) continue;
        // This list names the types refused, so a new SkillType passes here until it is added,
        // unlike in the checks for complements and subs.
        if (const DBMSkill* skill = talent.RequireRow<DBMSkill>(talent.unlock_skill_id))
            RequireEffect(talent, *skill,
                          !IsOneOf(*skill, {DamagePlus, CoolTimeDown, UnitRankUp, AttackDebuff, DeathAttack,
                                            DamageOverTime, ComboAttack, MultiShot}),
                          "some or all heroes");
    }
}

// A choice may deal the same effect for two classes side by side, and only their names tell the cards apart: each
// class has a row of its own, with a name that no other class's skill has in any language.
void CheckClassNames(Checker& checker) {
    // The character kinds whose guards have a skill, by skill id. A guard that is not found is
    // passed over without a word, because CheckGuardSkills reports it.
    std::map<int, std::set<int>> kindsOf;
    for (const auto& row : checker.Rows<DBMCharacterSkill>())
        if (const DBMCharacter* guard = checker.Find<DBMCharacter>(row.character_id))
            kindsOf[row.skill_id].insert(guard->character_kind);
    // Looking up a skill that no guard has adds an empty set, which passes here and is skipped
    // below.
    for (const auto& skill : checker.Rows<DBMSkill>())
        skill.Require(kindsOf[skill.skill_id].size() <= 1, "skill {} serves guards of {} classes under one name",
                      skill.skill_id, kindsOf[skill.skill_id].size());

    for (int language = 0; language < AppRes::LanguageCount; ++language) {
        const Checker::Texts& texts = checker.TextsOf(static_cast<AppRes::Language>(language));
        // Keyed by the words shown and not by name_key, so two keys with the same words in one
        // language still meet. It starts empty for each language.
        std::map<std::string, const DBMSkill*> named;
        for (const auto& skill : checker.Rows<DBMSkill>()) {
            const auto text = texts.find(skill.name_key);
            if (kindsOf[skill.skill_id].empty() || text == texts.end()) continue;
            // emplace keeps the first skill with a name and gives its entry either way. If skills
            // 1 and 7 share a name, they pass when both serve kind 2, but skill 7 is reported if
            // it serves kind 3.
            const auto [first, isNew] = named.emplace(text->second, &skill);
            skill.Require(isNew || kindsOf[first->second->skill_id] == kindsOf[skill.skill_id],
                          "its name \"{}\" in {} is that of skill {}, of another class", text->second,
                          AppRes::ToLangFile(static_cast<AppRes::Language>(language)), first->second->skill_id);
        }
    }
}

}  // namespace

// No check uses the result of another, so their order decides only the order of the faults.
void CheckSkills(Checker& checker) {
    CheckRows(checker);
    CheckCaps(checker);
    CheckGuardSkills(checker);
    CheckHeroSkills(checker);
    CheckClassNames(checker);
}

}  // namespace loam
