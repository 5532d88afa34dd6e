/*
 * Writes a skill's description by filling its localized format. ToInfoText supplies the names for
 * the character's kind and the number of uses. ToFormatSkillInfo prepares the values, and the
 * skill's type then decides which of them the format receives and in what order.
 */
#include "gamestate/info/SkillInfo.h"

#include "engine/text/TextLayout.h"
#include "framework/core/AppRes.h"
#include "framework/core/AppText.h"
#include "framework/util/FormatText.h"
#include "framework/util/Saturate.h"

namespace loam {

std::string SkillInfo::ToInfoText() const {
    const int kind = static_cast<int>(characterKind);
    // A skill with a useCount of 0 is described with the totals of one use, not with zeros.
    return ToFormatSkillInfo(*mSkill, AppRes::ToText(AppRes::Str::name_hero, kind),
                             AppRes::ToText(AppRes::Str::name_block_kind, kind), useCount + 1);
}

std::string SkillInfo::ToFormatSkillInfo(const DBMSkill& mSkill, const std::string& kindName,
                                         const std::string& blockName, int usedCount) {
    using enum DBMSkill::SkillType;
    std::string format = AppText::GetStr(mSkill.info_key);
    const int percent = mSkill.percent();
    const int totalPercent = SaturatingMultiply(usedCount, percent);
    const float totalTime = mSkill.timeVal() * static_cast<float>(usedCount);
    const std::string badState = TextLayout::KeepWhole(AppRes::ToText(AppRes::Str::name_debuff_type, mSkill.ival2));
    // The names put into the sentence stay whole in its lines.
    const std::string kind = TextLayout::KeepWhole(kindName), block = TextLayout::KeepWhole(blockName);
    switch (mSkill.skillType()) {
        case DamagePlus:
        case CoolTimeDown:
        case DeathAttack: return FormatText(format, kind, totalPercent);
        case UnitRankUp: return FormatText(format, block, kind);
        // These show the percent of a single use, whatever usedCount is.
        case HeroCureLife:
        case EarnGold:
        case RandomRankUp: return FormatText(format, percent);
        case HeroDefUp:
        case EnemySlowMove:
        case EnemyDefDown: return FormatText(format, totalPercent);
        case PhysDamage:
        case MagiDamage: return FormatText(format, kind, percent);
        case AttackDebuff: return FormatText(format, kind, totalTime, badState);
        case DamageOverTime: return FormatText(format, kind, totalTime, badState, percent);
        case ComboAttack:
        // ival1 is added once and not per use: 2 uses at 10 percent with an ival1 of 5 show 25.
        case MultiShot: return FormatText(format, SaturatingAdd(totalPercent, mSkill.ival1));
        // Other types get their text back with nothing filled in.
        default: return format;
    }
}

}  // namespace loam
