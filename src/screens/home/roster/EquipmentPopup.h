// What a guard may wear in one slot, after the item that it wears there. A choice is raised, and closes the popup.
#pragma once

#include "framework/ui/UIControls.h"
#include "screens/common/IconPanelButton.h"
#include "screens/home/roster/EquipmentConfirmPopup.h"

namespace loam {

class EquipmentPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Modify };
    using EquipSlot = DBTCharacter::EquipSlot;

    // `mItemNow` is null for an empty slot.
    void ShowEquipmentItem(UIView* parent, std::int64_t cuid, DBMCharacter::CharacterKind characterKind,
                           EquipSlot equipSlot, const RowPtr<DBMItem>& mItemNow, const std::vector<ItemInfo>& itemInfos,
                           std::function<void(DoneAction)> onClose);

    // The guard's uid, and the item's id or 0 to empty the slot.
    Event<std::int64_t, int, EquipSlot> onEquipItem;
    // The new item, and the worn one or null.
    Event<const Vec3&, const DBMItem&, const DBMItem*, EquipmentConfirmPopup::OnClose> onConfirmEquip;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnEquipmentBase, scrEquips, lblNoEquipment)

protected:
    void Started() override;

private:
    EquipmentButton& AddEntry(const ItemInfo& info, EquipmentButton::IconKind icon);
    void Confirm(const EquipmentButton& entry, const DBMItem& mItemNew, const DBMItem* mItemNow);
    void Equip(int itemId);

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<EquipmentButton> btnEquipmentBase;
    Handle<UIScrollRect> scrEquips;
    Handle<Label> lblNoEquipment;

    DoneAction m_DoneAction = DoneAction::None;
    std::vector<Handle<EquipmentButton>> m_EquipmentButtons;
    std::int64_t m_CharacterUId = 0;
    EquipSlot m_EquipSlot = EquipSlot::None;
};

}  // namespace loam
