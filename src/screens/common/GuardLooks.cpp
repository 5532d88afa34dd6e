/*
 * Looks up a guard's portrait and kind icon by its master row. The overload for a live guard adds
 * what the row lacks, its own rarity and level, and passes them on.
 */
#include "screens/common/GuardLooks.h"

#include "framework/core/AppRes.h"
#include "framework/core/ResManager.h"
#include "gamestate/status/Member.h"

namespace loam {

void ShowPortrait(IconPanel& panel, const DBMCharacter& mChara, int rarity, std::string caption) {
    // The rarity is cast without a range check, so it must be a value of the enum.
    panel.SetIconInfo(ResManager::Instance().GetCharacterIcon(mChara.icon_key), std::move(caption),
                      static_cast<IconPanel::Rarity>(rarity));
}

void ShowPortrait(IconPanel& panel, const Member& member) {
    ShowPortrait(panel, *member.mCharacter(), member.tCharacter()->rarity,
                 AppRes::ToFormat(AppRes::Str::format_lv, member.Level()));
}

void ShowKind(Image* image, const DBMCharacter& mChara) {
    if (image) image->SetSprite(ResManager::Instance().GetCharaKindIcon(mChara.character_kind));
}

}  // namespace loam
