/*
 * Passes items and stocked guards on to the icon panel inside a button, with a caption made for
 * each. SetIconInfo and UnsetIcon accept a button without a panel, while SetCharacterStorageInfo
 * and SetItemInfo need one.
 */
#include "screens/common/IconPanelButton.h"

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "screens/common/GuardLooks.h"
#include "screens/common/StatusPanel.h"

namespace loam {

LOAM_REGISTER(IconPanelButton);
LOAM_REGISTER(CharacterStockButton);
LOAM_REGISTER(EquipmentButton);

void IconPanelButton::SetIconInfo(const Sprite* iconSprite, IconPanel::Rarity rarity) {
    if (!pnlIcon) return;
    pnlIcon->SetIconInfo(iconSprite, rarity);
    // Without a sprite there is no native size to take, so the former size stays.
    if (iconSprite && pnlIcon->Icon()) pnlIcon->Icon()->SetNativeSize();
}

void IconPanelButton::UnsetIcon(const Sprite* iconSprite) {
    // This clears the label, which the call below would leave; the sprite given then stands in the
    // empty panel.
    if (pnlIcon) pnlIcon->UnsetIconInfo();
    SetIconInfo(iconSprite);
}

Vec2 IconPanelButton::IconSize() const {
    return pnlIcon && pnlIcon->Icon() ? pnlIcon->Icon()->GetObject().Size() : Vec2(0);
}

void IconPanelButton::ChangeEnable(bool isEnabled) {
    UISoundButton::ChangeEnable(isEnabled);
    const GameSettings& settings = *GameSettings::Instance();
    // A subclass can opt out through IsChangeIconEnable, as CharacterStockButton does.
    if (IsChangeIconEnable() && m_Icon) m_Icon->SetColor(isEnabled ? settings.UIColorNormal : settings.UIColorLocked);
}

void CharacterStockButton::SetCharacterStorageInfo(const CharaStockInfo& info) {
    SetCaption(AppText::GetStr(info.mChara->name_key));
    ShowPortrait(*pnlIcon, *info.mChara, info.tCharaStock->rarity,
                 AppRes::ToFormat(AppRes::Str::format_x_num, info.tCharaStock->count));
    ShowKind(imgKindIcon, *info.mChara);
}

std::string EquipmentButton::GetStatCaption(const DBMItem& item) {
    const StatusPanel::Stats bonuses = StatusPanel::ToStats(BasicStatus::FromValues(item));
    int best = 0, count = 0;
    // The first bonus that is not 0 becomes the best whatever its sign, so an item with penalties
    // alone still gets a caption. With 0, -2, 5, 3 and then zeros, best goes from STR to VIT and
    // count ends at 3, which gives "+5...". A tie keeps the earlier stat.
    for (int i = 0; i < std::ssize(bonuses); ++i)
        if (bonuses[i] != 0 && (++count == 1 || bonuses[i] > bonuses[best])) best = i;
    if (count == 0) return {};
    const std::string value = (bonuses[best] > 0 ? "+" : "") + std::to_string(bonuses[best]) + (count > 1 ? "..." : "");
    // The index also picks the format, counted from format_life, so those formats must follow the
    // order of Stats.
    return AppRes::ToFormatOf(AppRes::Str::format_life, best, value);
}

void EquipmentButton::SetItemInfo(const ItemInfo& info) {
    const DBMItem& item = *info.mItem;
    pnlIcon->SetVisible(true);
    pnlIcon->SetIconInfo(ResManager::Instance().GetItemIcon(item.item_id), GetStatCaption(item),
                         IconPanel::Rarity::None);
    SetCaption(AppText::GetStr(item.name_key));
}

void EquipmentButton::SetIconKind(IconKind icon) {
    if (imgPlus) imgPlus->SetEnabled(icon == IconKind::Plus);
    if (imgMinus) imgMinus->SetEnabled(icon == IconKind::Minus);
}

}  // namespace loam
