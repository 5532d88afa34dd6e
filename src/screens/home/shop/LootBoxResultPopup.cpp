/*
 * Fills the popup with a drawn guard's name, kind and rarity, then shows it and hands the close
 * callback on.
 */
#include "screens/home/shop/LootBoxResultPopup.h"

#include "framework/core/AppRes.h"
#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"
#include "screens/common/GuardLooks.h"

namespace loam {

LOAM_REGISTER(LootBoxResultPopup);

void LootBoxResultPopup::ShowDrawResult(UIView* parent, const DBMCharacter& mChara, int rarity, Action onClose) {
    lblCharaName->SetText(AppText::GetStrNoBreak(mChara.name_key));
    lblCharaInfo->SetText(AppText::GetStr(mChara.info_key));
    ShowKind(imgKindIcon, mChara);
    imgRarity->SetSprite(ResManager::Instance().GetCharaRarity(rarity));
    // Rarities count from 1 but the offset from 0: rarity 1 gives rarity_common itself, rarity 3
    // the text two places after it.
    lblRarity->SetText(AppRes::ToText(AppRes::Str::rarity_common, rarity - 1));
    imgRarityGlow->SetColor(DBMCharacter::RarityToColor(rarity));
    ShowModal(parent, std::move(onClose));
}

}  // namespace loam
