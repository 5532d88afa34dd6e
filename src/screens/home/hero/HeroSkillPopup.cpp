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
    // The lesson's talk tells where skills come from as well, so it reads over an empty list too; a hand points only
    // where there is a card.
    PlayLesson(*this, TutorialStep::Talent_HeroSkill, [this] { PointAtCard(); });
}

// The hand leaves with the popup, rather than linger over the page below.
void HeroSkillPopup::OnHideTransition(float t) {
    if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
    UIBasePopup::OnHideTransition(t);
}

void HeroSkillPopup::PointAtCard() {
    if (m_SkillCardButtons.empty()) return;
    // From above, over the card's empty right end: below it stands the note that tells what a tap does, and further
    // left above it the title.
    Object& card = m_SkillCardButtons.front()->GetObject();
    const Vec3 toRightEnd{card.Size().x * 0.3f, 0, 0};
    using enum TutoUIPoint::ArrowDir;
    TutorialManager::Instance().ShowFollowPointer(card, Down, TutorialManager::OffsetBeside(card, Down) + toRightEnd);
    m_IsPointing = true;
}

void HeroSkillPopup::RefreshSkills(const std::vector<TalentInfo>& skillTalentInfos) {
    RemovePanels(m_SkillCardButtons);
    lblNoSkills->GetObject().SetActive(skillTalentInfos.empty());
    if (lblHint) lblHint->GetObject().SetActive(!skillTalentInfos.empty());
    for (const TalentInfo& info : skillTalentInfos) {
        if (!info.mSkill) continue;
        SkillCardButton& card = AddPanel(*btnSkillCardBase, m_SkillCardButtons);
        card.SetTalentSkill(info, info.IsEnabled());
        card.onClick.Add(*this, [this, &card, id = info.TalentId()] {
            if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
            onShowTalent(card.GetObject().Position(), id);
        });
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
