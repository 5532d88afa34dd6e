/*
 * Turns a talent node into the texts a player reads. A buff's name takes its value as a number and
 * its info is shown as stored, while skill and hero nodes fill their texts with the name of what
 * they give. The card text is built through a temporary skill offer.
 */
#include "gamestate/info/TalentInfo.h"

#include "database/master/RowName.h"
#include "engine/text/TextLayout.h"
#include "framework/core/AppText.h"
#include "framework/util/FormatText.h"
#include "gamestate/info/SkillInfo.h"

namespace loam {

namespace {

using TalentType = DBMTalent::TalentType;

// The text of a skill or hero node, filled with the name of what it gives.
std::string FormatWithGift(const TalentInfo& info, const std::string& key) {
    switch (info.mTalent->talentType()) {
        case TalentType::Skill: return FormatText(AppText::GetStr(key), TextLayout::KeepWhole(NameOf(info.mSkill)));
        case TalentType::Hero: return FormatText(AppText::GetStr(key), TextLayout::KeepWhole(NameOf(info.mHero)));
        // A kind that is neither a buff, a skill nor a hero gets an empty text.
        default: return {};
    }
}

}  // namespace

std::string TalentInfo::GetName() const {
    if (mTalent->IsBuff()) return FormatText(AppText::GetStr(mTalent->name_key), mTalent->BuffValue());
    return FormatWithGift(*this, mTalent->name_key);
}

std::string TalentInfo::GetInfo() const {
    return mTalent->IsBuff() ? AppText::GetStr(mTalent->info_key) : FormatWithGift(*this, mTalent->info_key);
}

std::string TalentInfo::GetSkillInfo() const {
    return mSkill ? SkillInfo{.mSkill = mSkill}.ToInfoText() : std::string();
}

}  // namespace loam
