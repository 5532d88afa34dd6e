/*
 * Asks whether to equip an item, and shows its bonuses beside those of the item it would replace,
 * if there is one. ShowConfirm resets the answer, fills the labels and rows, then opens the
 * balloon; the answer reaches onClose when it closes.
 */
#include "screens/home/roster/EquipmentConfirmPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"
#include "framework/util/Extensions.h"

namespace loam {
namespace {

// One item's bonus to one stat. The percent mark belongs to the item, so all its stats share it.
struct Bonus {
    Bonus(const DBMItem& item, int stat)
        : value(StatusPanel::ToStats(BasicStatus::FromValues(item))[stat]), isPercent(item.IsPercentBuff()) {}

    std::string Text() const { return AppRes::ToNumber(value) + (isPercent ? "%" : ""); }

    int value;
    bool isPercent;
};

std::string Compare(const Bonus& now, const Bonus& next) {
    std::string text = next.Text();
    // Only values of the same unit are coloured: 10 to 12 counts as up and 12 to 10 as down, while
    // 10 to 12% stays plain.
    if (now.isPercent == next.isPercent && now.value != next.value) {
        const GameSettings& settings = *GameSettings::Instance();
        text = ToColor(text, now.value < next.value ? settings.UIColorStatUp : settings.UIColorStatDown);
    }
    return StatusPanel::FormatLvToUp(now.Text(), text);
}

}  // namespace

LOAM_REGISTER(EquipmentConfirmPopup);

void EquipmentConfirmPopup::SetupEvent() {
    SetupClose(*this, btnCancel, pnlPopupArea);
    SetupAnswer(*this, *btnOk, m_DoneAction, DoneAction::Ok);
}

void EquipmentConfirmPopup::ShowConfirm(UIView* parent, const Vec3& posUI, const DBMItem& mItemNew,
                                        const DBMItem* mItemNow, OnClose onClose) {
    // An earlier showing's callback also reads m_DoneAction when it runs, so that hide is finished
    // before the reset.
    FinishHide();
    m_DoneAction = DoneAction::Cancel;
    lblName->SetText(AppText::GetStr(mItemNew.name_key));
    imgIcon->SetSprite(ResManager::Instance().GetItemIcon(mItemNew.item_id));
    lblInfo->SetText(AppText::GetStr(mItemNew.info_key));
    SetBonuses(mItemNew, mItemNow);
    ShowHint(parent, posUI, AppRes::ToTextNoBreak(AppRes::Str::msg_do_equip),
             [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
}

void EquipmentConfirmPopup::SetBonuses(const DBMItem& mItemNew, const DBMItem* mItemNow) {
    for (int stat = 0; stat < StatusPanel::StatCount; ++stat) {
        UICaptionLabelPanel& row = *pnlStatus->StatRows()[stat];
        const Bonus next(mItemNew, stat);
        if (mItemNow) {
            const Bonus now(*mItemNow, stat);
            row.SetLabel(Compare(now, next));
            // A bonus that would be lost, such as 5 to 0, keeps its row; only a stat that is zero
            // on both items is hidden.
            row.SetVisible(now.value != 0 || next.value != 0);
        } else {
            row.SetLabel(next.Text());
            row.SetVisible(next.value > 0);
        }
    }
}

}  // namespace loam
