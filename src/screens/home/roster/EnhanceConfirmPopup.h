// The balloon in which the player chooses how many levels to buy. Only an amount that can be paid can be decided.
#pragma once

#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/popups/AddSubtractPopup.h"

namespace loam {

class Member;

class EnhanceConfirmPopup : public AddSubtractPopup {
public:
    enum class DoneAction { Cancel, Decide };

    // `onPreview` hears the level that the amount leads to, which is never past the guard's highest.
    void ShowEnhanceConfirm(UIView* parent, const Vec3& posUI, std::shared_ptr<Member> status, std::int64_t gold,
                            std::function<void(int level)> onPreview,
                            std::function<void(DoneAction, int levels)> onClose);

    // `handScale` is that of the lesson's hand, which stands in the gap between Plus and the costs.
    LOAM_FIELDS(AddSubtractPopup, btnDecide, btnCancel, lblLv, pnlGold, pnlExp, m_HandScale)

protected:
    void SetupEvent() override;
    void OnShowed() override;
    void OnCalcNumber(int delta) override;
    void OnHideTransition(float t) override;

private:
    // After the lesson on levels, which asks for an amount, the hand points at Plus while more can be paid, and once
    // the amount is changed at Decide.
    void PointAt(UISoundButton& button) const;
    void SetUpLevel(int levels);
    bool CanPay(int levels) const;

    Handle<UISoundButton> btnDecide, btnCancel;
    Handle<Label> lblLv;
    Handle<UICaptionLabelPanel> pnlGold, pnlExp;

    DoneAction m_DoneAction = DoneAction::Cancel;
    // Whether the hand is this balloon's.
    bool m_IsPointing = false;
    float m_HandScale = 1;
    // Its lesson has been told, and the balloon closed before Decide: it points again when it next shows.
    bool m_IsUnanswered = false;
    int m_LvUp = 1, m_MaxLvUp = 1;
    std::int64_t m_MaxGold = 0;
    std::shared_ptr<Member> m_Member;
    std::function<void(int)> onPreviewStatus;
};

}  // namespace loam
