/*
 * Picks the one value of a reward that counts and puts it into words. The choice is made in
 * kind(), and the other methods go by it, so name and number speak of the same value.
 */
#include "database/master/RewardInfo.h"

#include "database/core/DBModel.h"
#include "database/master/RowName.h"
#include "framework/core/AppText.h"

namespace loam {

using AppRes::Str;

RewardInfo::Kind RewardInfo::kind() const {
    // The order of the tests is the precedence: 5 gems with 100 gold is Gem, and the gold goes
    // unmentioned. Zero and negative values count as absent.
    if (gem > 0) return Kind::Gem;
    if (item_id > 0) return Kind::Item;
    if (character_id > 0) return Kind::Character;
    return gold > 0 ? Kind::Gold : Kind::None;
}

RowPtr<DBMCharacter> RewardInfo::GetCharacter() const {
    // A character_id next to gems or an item is not looked up, because the kind is then not
    // Character.
    return kind() == Kind::Character ? DBModel::Instance().dbMCharacterCache.Find(character_id) : nullptr;
}

std::string RewardInfo::GetRewardName() const {
    switch (kind()) {
        case Kind::Gold: return AppRes::ToText(Str::name_gold);
        case Kind::Gem: return AppRes::ToText(Str::name_gem);
        case Kind::Item: return NameOf(DBModel::Instance().dbMItemCache.Find(item_id));
        case Kind::Character: return NameOf(GetCharacter());
        default: return {};
    }
}

std::string RewardInfo::GetRewardNum() const {
    switch (kind()) {
        case Kind::Gold: return AppRes::ToFormat(Str::format_x_num, gold);
        case Kind::Gem: return AppRes::ToFormat(Str::format_x_num, gem);
        // An item is recognised by its id alone, so a count of 0 is still written out.
        case Kind::Item: return AppRes::ToFormat(Str::format_x_num, item_count);
        default: return {};
    }
}

}  // namespace loam
