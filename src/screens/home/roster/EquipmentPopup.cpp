/*
 * Builds the list of choices for one equipment slot and passes on the one taken. The worn item
 * comes first as a minus entry, then a plus entry for each item that passes the filter. A minus
 * entry equips at once, while a plus entry first raises onConfirmEquip and goes on only when the
 * answer is Ok. Both ways end in Equip, which uses the uid and slot stored at the showing.
 */
#include "screens/home/roster/EquipmentPopup.h"

#include "framework/ui/ListWindow.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(EquipmentPopup);

void EquipmentPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
}

void EquipmentPopup::ShowEquipmentItem(UIView* parent, std::int64_t cuid, DBMCharacter::CharacterKind characterKind,
                                       EquipSlot equipSlot, const RowPtr<DBMItem>& mItemNow,
                                       const std::vector<ItemInfo>& itemInfos,
                                       std::function<void(DoneAction)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::None;
    m_CharacterUId = cuid;
    m_EquipSlot = equipSlot;

    RemovePanels(m_EquipmentButtons);
    // Item id 0 empties the slot, so taking off the worn item needs no confirmation and no path of
    // its own.
    if (mItemNow) AddEntry({mItemNow}, EquipmentButton::IconKind::Minus).onClick.Add(*this, [this] { Equip(0); });
    for (const ItemInfo& info : itemInfos) {
        const RowPtr<DBMItem>& item = info.mItem;
        const bool isWorn = mItemNow && mItemNow->item_id == item->item_id;
        if (isWorn || info.Count() <= 0 || !item->IsEquipable(characterKind) || !item->IsMatchSlot(equipSlot)) continue;
        EquipmentButton& entry = AddEntry(info, EquipmentButton::IconKind::Plus);
        // The rows are captured by value, because the click comes after the caller's references
        // may have ended.
        entry.onClick.Add(*this, [this, &entry, item, mItemNow] { Confirm(entry, *item, mItemNow.get()); });
    }
    lblNoEquipment->GetObject().SetActive(m_EquipmentButtons.empty());
    if (auto* window = scrEquips->GetObject().GetInParents<ListWindow>()) window->Fit();
    scrEquips->ScrollToTop();
    // The callback reads m_DoneAction when the popup closes, so a close without a choice reports
    // None.
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
}

EquipmentButton& EquipmentPopup::AddEntry(const ItemInfo& info, EquipmentButton::IconKind icon) {
    EquipmentButton& entry = AddPanel(*btnEquipmentBase, m_EquipmentButtons);
    entry.SetItemInfo(info);
    entry.SetIconKind(icon);
    return entry;
}

void EquipmentPopup::Confirm(const EquipmentButton& entry, const DBMItem& mItemNew, const DBMItem* mItemNow) {
    const auto onClose = [this, itemId = mItemNew.item_id](EquipmentConfirmPopup::DoneAction action) {
        if (action == EquipmentConfirmPopup::DoneAction::Ok) Equip(itemId);
    };
    onConfirmEquip(entry.GetObject().Position(), mItemNew, mItemNow, Bind(*this, onClose));
}

void EquipmentPopup::Equip(int itemId) {
    onEquipItem(m_CharacterUId, itemId, m_EquipSlot);
    // Set before Hide, since the close callback reports this field.
    m_DoneAction = DoneAction::Modify;
    Hide();
}

}  // namespace loam
