// The balloon that compares an item's bonuses with those of the worn one. It shows only the stats that either changes.
#pragma once

#include "database/master/DBMItem.h"
#include "framework/ui/UISoundButton.h"
#include "framework/ui/popups/HintPopup.h"
#include "screens/common/StatusPanel.h"

namespace loam {

class EquipmentConfirmPopup : public HintPopup {
public:
    enum class DoneAction { Cancel, Ok };
    using OnClose = std::function<void(DoneAction)>;

    // `mItemNow` is null for an empty slot.
    void ShowConfirm(UIView* parent, const Vec3& posUI, const DBMItem& mItemNew, const DBMItem* mItemNow,
                     OnClose onClose);

    LOAM_FIELDS(HintPopup, lblName, imgIcon, lblInfo, pnlStatus, btnCancel, btnOk)

protected:
    void SetupEvent() override;

private:
    void SetBonuses(const DBMItem& mItemNew, const DBMItem* mItemNow);

    Handle<Label> lblName, lblInfo;
    Handle<Image> imgIcon;
    Handle<StatusPanel> pnlStatus;
    Handle<UISoundButton> btnCancel, btnOk;
    DoneAction m_DoneAction = DoneAction::Cancel;
};

}  // namespace loam
