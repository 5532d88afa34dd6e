// One guard's page, with its live model. It changes nothing itself: it asks through its events, draws the guard again
// after each answer, and reports Modify on closing when an answer told of a change.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/common/IconPanelButton.h"
#include "screens/common/SkillCardButton.h"
#include "screens/common/StatusPanel.h"
#include "screens/home/roster/GuardPreview.h"

namespace loam {

class Member;

class CharaDetailPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Modify };
    using EquipSlot = DBTCharacter::EquipSlot;
    using OnEquipped = std::function<void(bool isModify)>;
    using OnEnhanced = std::function<void(bool isModify, std::int64_t gold)>;

    void ShowCharaDetail(UIView* parent, std::int64_t gold, std::shared_ptr<Member> member, bool canRetire,
                         std::function<void(DoneAction)> onClose);
    // Shows each value beside the one at that level. The present level, or 0, shows the plain values.
    void PreviewStatus(int previewLv);
    // The plain values again. The skill cards are kept.
    void RefreshStatus();
    void SetTutorialDisplay();

    // The first argument is the guard's uid.
    Event<std::int64_t, EquipSlot, OnEquipped> onShowEquipment;
    Event<std::int64_t, const Vec3&, OnEnhanced> onCharaEnhance;
    Event<std::int64_t> onCharaRetire;
    Event<const Vec3&, const std::string&> onShowHint;
    // The level that the level-up lesson asked for has been bought: that lesson has nothing more to ask here.
    Event<> onLessonAnswered;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, tfGuardMount, pnlGuard, lblCharaName, pnlInfo, imgKindIcon, pnlExp,
                imgGaugeExp, lblLv, imgLvUpBadge, pnlStatus, scrSkills, btnSkillCardBase, btnEquipMain, btnEquipSub,
                btnEnhance, btnRetire, tfLvUpPointer, m_HandScale)

protected:
    void Started() override;
    void OnShowed() override;
    void OnHideTransition(float t) override;

private:
    void SetMemberStatus();
    void SetSkillCards();
    void OnClickSkill(const SkillCardButton& card, const SkillInfo& skill);
    void OnClickEquipment(EquipSlot slot);
    void OnClickEnhance();
    void OnClickRetire();
    // While the level-up lesson is to come, or has been told over a balloon that was closed unused.
    void PointAtEnhance();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnEnhance, btnRetire;
    Handle<GuardPreview> tfGuardMount;
    Handle<Object> tfLvUpPointer;
    // Of the hand at Level up, which stands on the button's right end.
    float m_HandScale = 1;
    Handle<IconPanel> pnlGuard;
    Handle<Label> lblCharaName, lblLv;
    Handle<UICaptionLabelPanel> pnlInfo, pnlExp;
    Handle<Image> imgKindIcon, imgGaugeExp, imgLvUpBadge;
    Handle<StatusPanel> pnlStatus;
    Handle<UIScrollRect> scrSkills;
    Handle<SkillCardButton> btnSkillCardBase;
    Handle<IconPanelButton> btnEquipMain, btnEquipSub;

    DoneAction m_DoneAction = DoneAction::None;
    std::shared_ptr<Member> m_Member;
    std::int64_t m_Gold = 0;
    // The level-up lesson has been told over a balloon that was closed before it levelled up.
    bool m_IsLvUpUnanswered = false;
    // The hand has been let go in this closing.
    bool m_HasLetHandGo = false;
    std::vector<Handle<SkillCardButton>> m_SkillCardButtons;
};

}  // namespace loam
