// The skills that talents give the hero. One that is not in use has the closed look.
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

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, scrSkills, btnSkillCardBase, lblNoSkills)

protected:
    void Started() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<UIScrollRect> scrSkills;
    Handle<SkillCardButton> btnSkillCardBase;
    Handle<Label> lblNoSkills;

    std::vector<Handle<SkillCardButton>> m_SkillCardButtons;
};

}  // namespace loam
