/*
 * Lays out a set of skill cards, lets the player pick one and passes the pick to the caller when
 * the popup closes. ShowSkillSelect fills the cards at their starting places before the popup
 * shows, OnShowed deals them in, and Choose stores the pick, animates it and hides the popup. The
 * cards and m_SkillInfos share one index, so a card's place in the list tells which skill it
 * stands for. Deal and pick both run in m_SeqCards, and each is followed by a callback that moves
 * the popup on to its next state.
 */
#include "screens/play/SkillSelectPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

// The roll is five whole turns (5 x 360), so a card that starts upright also lands upright.
constexpr float TimeFadeIn = 1, RollAngle = 1800, TimeCardSelect = 0.5f, ScaleSelected = 1.2f;

}  // namespace

LOAM_REGISTER(SkillCardPanel);
LOAM_REGISTER(SkillSelectPopup);

void SkillCardPanel::Started() {
    btnHint->onClick.Add(*this, [this] { onShowHint(btnHint->GetObject().Position(), lblInfo->Text()); });
}

void SkillCardPanel::SetSkillInfo(const SkillInfo& skill) {
    lblName->SetText(AppText::GetStrNoBreak(skill.mSkill->name_key));
    lblInfo->SetText(skill.ToInfoText());
    imgIcon->SetSprite(ResManager::Instance().GetSkillIcon(skill.mSkill->icon_key));
    imgSkillRank->SetColor(skill.mSkill->ToSkillColor());
    imgSkillRim->SetColor(skill.mSkill->ToSkillColor());
    // One skill may be offered for two classes at once; one for every class shows no class.
    const int kind = static_cast<int>(skill.characterKind);
    imgKind->SetSprite(kind > 0 ? ResManager::Instance().GetCharaKindIcon(kind) : nullptr);
    // Follows the sprite on each fill, so a card used earlier for a skill with a class doesn't
    // keep an image showing for one without.
    imgKind->SetEnabled(imgKind->GetSprite());
    // A limit of zero hides the counter; a skill used once out of three passes 1 and 3 to the
    // label.
    pnlCounter->SetVisible(skill.Limit() > 0);
    pnlCounter->SetLabel(AppRes::ToFormat(AppRes::Str::format_val_max, skill.useCount, skill.Limit()));
    // Stays hidden until OnPrepareSelect has checked the new text for overflow, after the deal.
    btnHint->SetVisible(false);
}

void SkillSelectPopup::Started() {
    // Only the alpha changes, so the popup is still shown and the release can bring it back.
    pnlClickable->onPointerDown.Add(*this, [this] { SetAlpha(0); });
    pnlClickable->onPointerUp.Add(*this, [this] { SetAlpha(1); });
    for (size_t i = 0; i < m_SkillCardPanels.size(); ++i) {
        m_SkillCardPanels[i]->onClick.Add(*this, [this, i] { Choose(i); });
        m_SkillCardPanels[i]->onShowHint.Add(
            *this, [this](const Vec3& position, const std::string& text) { onShowHint(position, text); });
    }
}

void SkillSelectPopup::ShowSkillSelect(UIView* parent, std::vector<SkillInfo> skills,
                                       std::function<void(std::optional<SkillInfo>)> onClose) {
    // Comes before m_Selected is cleared: the previous close callback reads that field when it
    // runs, and must still find the earlier pick.
    FinishHide();
    m_SkillInfos = std::move(skills);
    m_Selected.reset();
    SetSkillInfos();
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_Selected); });
}

void SkillSelectPopup::SetSkillInfos() {
    for (size_t i = 0; i < m_SkillCardPanels.size(); ++i) {
        SkillCardPanel& card = *m_SkillCardPanels[i];
        // With three cards and two skills the third card is hidden; skills beyond the number of
        // cards are not shown.
        card.SetVisible(i < m_SkillInfos.size());
        if (card.IsVisible()) card.SetSkillInfo(m_SkillInfos[i]);
        card.SetAlpha(0);
        // Hidden cards are placed too, so both position lists need an entry for each card, or at()
        // throws.
        card.GetObject().SetLocalPosition(m_SkillCardPosFrom.at(i));
    }
}

void SkillSelectPopup::OnShowed() {
    UIBasePopup::OnShowed();
    Lock();
    PlayCardFadeIn([this] {
        for (const auto& card : m_SkillCardPanels) card->OnPrepareSelect();
        // Must come before ValidateTutorial, which returns at once while the popup is locked.
        Unlock();
        ValidateTutorial();
    });
}

void SkillSelectPopup::OnHideTransition(float t) {
    m_SeqCards.Kill();
    UIBasePopup::OnHideTransition(t);
}

void SkillSelectPopup::PlayCardFadeIn(Action onComplete) {
    m_SeqCards = Sequence(*this).Unscaled().OnComplete(std::move(onComplete));
    for (size_t i = 0; i < m_SkillCardPanels.size(); ++i) {
        SkillCardPanel& card = *m_SkillCardPanels[i];
        for (Tween part : {TweenAlpha(card, 1, TimeFadeIn), TweenAngle(card.GetObject(), RollAngle, TimeFadeIn),
                           TweenLocalPosition(card.GetObject(), m_SkillCardPosTo.at(i), TimeFadeIn)})
            m_SeqCards.Insert(0, part.SetEase(Ease::OutQuart));
    }
}

void SkillSelectPopup::ValidateTutorial() {
    using namespace TutorialManagerExtension;
    constexpr TutorialStep Step = TutorialStep::Play_Skill;
    // Cards that are still being dealt ask again when they have landed.
    if (!IsVisible() || IsLocked() || TutorialManager::Instance().IsReserveAnyStep() || !CanDone(Step)) return;
    Reserve(Step);
    TutorialManager::Instance().ShowTutorial(this, Step, [] { Done(Step); });
}

void SkillSelectPopup::Choose(size_t index) {
    AppRes::Play(AppRes::Sound::Earn);
    Lock();
    // Set before Hide is called, since the close callback reads it.
    m_Selected = m_SkillInfos.at(index);
    PlayCardSelected(index, [this] { Hide(); });
}

void SkillSelectPopup::PlayCardSelected(size_t chosen, Action onComplete) {
    m_SeqCards = Sequence(*this).Unscaled().OnComplete(std::move(onComplete));
    const auto join = [this](Tween part) { m_SeqCards.Insert(0, part.SetEase(Ease::OutQuart)); };
    for (size_t i = 0; i < m_SkillCardPanels.size(); ++i) {
        SkillCardPanel& card = *m_SkillCardPanels[i];
        if (i == chosen) {
            card.GetObject().BringToFront();
            // Two yoyo loops of 0.5 s grow the card to 1.2 and bring it back, which takes as long
            // as the 1 s fade of the others.
            join(TweenScale(card.GetObject(), Vec3(ScaleSelected), TimeCardSelect).SetLoops(2, LoopType::Yoyo));
        } else {
            join(TweenLocalPosition(card.GetObject(), m_SkillCardPosFrom.at(i), TimeCardSelect));
            join(TweenAlpha(card, 0, 2 * TimeCardSelect));
        }
    }
}

}  // namespace loam
