// The balloon that sets how often a hero skill may be chosen in a battle, or switches one that has no cap.
// Every use above those held at the opening costs gems, and no setting that cannot be paid for can be decided.
#pragma once

#include <cstdint>

#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIToggleButton.h"
#include "framework/ui/popups/AddSubtractPopup.h"
#include "gamestate/info/TalentInfo.h"

namespace loam {

class SkillConfirmPopup : public AddSubtractPopup {
public:
    enum class DoneAction { Cancel, Decide };

    // For an unlocked skill talent.
    void ShowSkillSetting(UIView* parent, const Vec3& posUI, const TalentInfo& talentInfo, std::int64_t totalGem,
                          std::function<void(DoneAction, int limit)> onClose);

    LOAM_FIELDS(AddSubtractPopup, btnDecide, btnCancel, lblCaption, pnlUpDown, pnlOnOff, tglOnOff, pnlSkillInfo,
                lblLimit, pnlGem)

protected:
    void SetupEvent() override;
    void OnCalcNumber(int delta) override;

private:
    void SetSkillLimit(int limit);

    Handle<UISoundButton> btnDecide, btnCancel;
    Handle<Label> lblCaption, lblLimit;
    Handle<Object> pnlUpDown, pnlOnOff;
    Handle<UIToggleButton> tglOnOff;
    Handle<UICaptionLabelPanel> pnlSkillInfo, pnlGem;

    DoneAction m_DoneAction = DoneAction::Cancel;
    TalentInfo m_TalentInfo;
    int m_NowLimit = 1, m_StartLimit = 1;
    std::int64_t m_MaxGem = 0;
};

}  // namespace loam
