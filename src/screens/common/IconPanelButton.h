// Buttons that show an item or a stocked guard on an icon panel. They never change what they show.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "gamestate/info/CharaStockInfo.h"
#include "gamestate/info/ItemInfo.h"
#include "gamestate/ui/IconPanel.h"

namespace loam {

// Its icon darkens while it is not interactable.
class IconPanelButton : public UISoundButton {
public:
    // Both show the sprite at its native size.
    void SetIconInfo(const Sprite* iconSprite, IconPanel::Rarity rarity = IconPanel::Rarity::None);
    void UnsetIcon(const Sprite* iconSprite = nullptr);
    // Zero without an icon.
    Vec2 IconSize() const;

    LOAM_FIELDS(UISoundButton, pnlIcon)

protected:
    void ChangeEnable(bool isEnabled) override;
    virtual bool IsChangeIconEnable() const { return true; }

    Handle<IconPanel> pnlIcon;
};

class CharacterStockButton : public IconPanelButton {
public:
    void SetCharacterStorageInfo(const CharaStockInfo& info);

    LOAM_FIELDS(IconPanelButton, imgKindIcon)

private:
    bool IsChangeIconEnable() const override { return false; }

    Handle<Image> imgKindIcon;
};

class EquipmentButton : public IconPanelButton {
public:
    enum class IconKind { Plus, Minus };

    // The greatest bonus that is not 0, with "..." when there are more; empty for an item without any.
    static std::string GetStatCaption(const DBMItem& item);

    void SetItemInfo(const ItemInfo& info);
    void SetIconKind(IconKind icon);

    LOAM_FIELDS(IconPanelButton, imgPlus, imgMinus)

private:
    Handle<Image> imgPlus, imgMinus;
};

}  // namespace loam
