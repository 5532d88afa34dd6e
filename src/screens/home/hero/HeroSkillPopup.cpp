#include "screens/home/hero/HeroSkillPopup.h"

#include "engine/ui/Layout.h"
#include "framework/ui/UIHelpers.h"
#include "screens/common/Lesson.h"

namespace loam {

LOAM_REGISTER(HeroSkillPopup);

void HeroSkillPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
}

void HeroSkillPopup::ShowHeroSkills(UIView* parent, const std::vector<TalentInfo>& skillTalentInfos, Action onClose) {
    RefreshSkills(skillTalentInfos);
    scrSkills->ScrollToTop();
    ShowModal(parent, std::move(onClose));
    PlayLesson(*this, TutorialStep::Talent_HeroSkill);
}

void HeroSkillPopup::RefreshSkills(const std::vector<TalentInfo>& skillTalentInfos) {
    RemovePanels(m_SkillCardButtons);
    lblNoSkills->GetObject().SetActive(skillTalentInfos.empty());
    for (const TalentInfo& info : skillTalentInfos) {
        if (!info.mSkill) continue;
        SkillCardButton& card = AddPanel(*btnSkillCardBase, m_SkillCardButtons);
        card.SetTalentSkill(info, info.IsEnabled());
        card.onClick.Add(*this, [this, &card, id = info.TalentId()] { onShowTalent(card.GetObject().Position(), id); });
    }
    FitList();
}

void HeroSkillPopup::FitList() {
    Object &list = scrSkills->GetObject(), &content = scrSkills->Content();
    Layout::Rebuild(content);
    const float frame = list.Size().y - scrSkills->Viewport().Size().y;
    const float wanted =
        m_SkillCardButtons.empty() ? m_EmptyListHeight : std::min(content.Size().y + frame, m_MaxListHeight);
    window->SetSize(window->Size() + Vec2(0, wanted - list.Size().y));
    Layout::Rebuild(*window);
}

}  // namespace loam
