// The balloon that describes a talent and offers to unlock it, when the gems suffice.
#pragma once

#include <cstdint>

#include "framework/ui/UISoundButton.h"
#include "framework/ui/popups/HintPopup.h"
#include "gamestate/info/TalentInfo.h"

namespace loam {

class TalentDetailPopup : public HintPopup {
public:
    enum class DoneAction { None, Unlock };

    void ShowTalentDetail(UIView* parent, const Vec3& posUI, std::int64_t gem, const TalentInfo& talentInfo,
                          std::function<void(DoneAction)> onClose);

    LOAM_FIELDS(HintPopup, lblCaption, pnlFooter, btnUnlock)

protected:
    void SetupEvent() override;

private:
    Handle<Label> lblCaption;
    Handle<UIPanel> pnlFooter;
    Handle<UILabelButton> btnUnlock;
    DoneAction m_DoneAction = DoneAction::None;
};

}  // namespace loam
