// The choice among the skills that a full gauge offers. It takes taps only while its cards lie still, and turns
// invisible while its background is held, to show the battlefield. A card without an offer is hidden.
#pragma once

#include <optional>
#include <vector>

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/SkillInfo.h"

namespace loam {

class SkillCardPanel : public UIClickablePanel {
public:
    void SetSkillInfo(const SkillInfo& skill);
    // Offers the hint button when the description does not fit.
    void OnPrepareSelect() { btnHint->SetVisible(lblInfo->IsOverflowing()); }

    // The hint button's position, and the whole description.
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIClickablePanel, lblName, lblInfo, imgIcon, imgSkillRank, imgSkillRim, imgKind, pnlCounter, btnHint)

protected:
    void Started() override;

private:
    Handle<Label> lblName, lblInfo;
    Handle<Image> imgIcon, imgSkillRank, imgSkillRim, imgKind;
    Handle<UICaptionLabelPanel> pnlCounter;
    Handle<UISoundButton> btnHint;
};

class SkillSelectPopup : public UIBasePopup {
public:
    // `onClose` gets nothing when the popup was hidden without a choice.
    void ShowSkillSelect(UIView* parent, std::vector<SkillInfo> skills,
                         std::function<void(std::optional<SkillInfo>)> onClose);
    // Starts the lesson on skills if it is due and no other is under way.
    void ValidateTutorial();

    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, m_SkillCardPanels, m_SkillCardPosFrom, m_SkillCardPosTo, pnlClickable)

protected:
    void Started() override;
    void OnShowed() override;
    void OnHideTransition(float t) override;

private:
    void SetSkillInfos();
    void PlayCardFadeIn(Action onComplete);
    void Choose(size_t index);
    void PlayCardSelected(size_t chosen, Action onComplete);

    std::vector<Handle<SkillCardPanel>> m_SkillCardPanels;
    std::vector<Vec3> m_SkillCardPosFrom, m_SkillCardPosTo;
    Handle<UIClickablePanel> pnlClickable;

    std::vector<SkillInfo> m_SkillInfos;
    std::optional<SkillInfo> m_Selected;
    Tween m_SeqCards;
};

}  // namespace loam
