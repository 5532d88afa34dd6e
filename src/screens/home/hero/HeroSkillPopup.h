// The skills that talents give the hero. One that is not in use has the closed look. The window grows and shrinks with
// the list, which is as tall as its cards up to a limit, or holds the note that there are none.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/common/SkillCardButton.h"

namespace loam {

class HeroSkillPopup : public UIBasePopup {
public:
    void ShowHeroSkills(UIView* parent, const std::vector<TalentInfo>& skillTalentInfos, Action onClose = {});
    // The list stays where it is scrolled to.
    void RefreshSkills(const std::vector<TalentInfo>& skillTalentInfos);

    // The card's position and its talent's id.
    Event<const Vec3&, int> onShowTalent;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, scrSkills, btnSkillCardBase, lblNoSkills, lblHint, window,
                m_MaxListHeight, m_EmptyListHeight)

protected:
    void Started() override;
    void OnHideTransition(float t) override;

private:
    void FitList();
    // After the lesson, which asks for gems to be set aside for a skill: the hand at the first skill's card, until a
    // card is tapped. With no skills yet there is nothing to point at.
    void PointAtCard();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<UIScrollRect> scrSkills;
    Handle<SkillCardButton> btnSkillCardBase;
    Handle<Label> lblNoSkills;
    // What a tap on a card does: not told while there is none.
    Handle<Label> lblHint;
    Handle<Object> window;
    float m_MaxListHeight = 0, m_EmptyListHeight = 0;

    std::vector<Handle<SkillCardButton>> m_SkillCardButtons;
    // Whether the hand is this popup's.
    bool m_IsPointing = false;
};

}  // namespace loam
