#include "screens/play/EarningsPopup.h"

#include "framework/ui/UIHelpers.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

constexpr Vec3 OffsetEarn{-20, 0, 0};
// The mark of more drops below bobs by so much, down and back, in so many seconds.
constexpr float MoreBob = 5, TimeMoreBob = 0.5f;

}  // namespace

void EarningsPopup::Started() {
    SetupClose(*this, btnEarn);
    if (!tfMoreRewards) return;
    scrReward->onScrolled.Add(*this, [this] { ShowMoreRewards(); });
    Object& mark = tfMoreRewards->Find("icon") ? *tfMoreRewards->Find("icon") : *tfMoreRewards;
    TweenAnchoredPosition(mark, mark.AnchoredPosition() - Vec2(0, MoreBob), TimeMoreBob)
        .SetEase(Ease::InOutSine)
        .SetLoops(Forever, LoopType::Yoyo)
        .Unscaled();
}

void EarningsPopup::FitRewardRows() {
    const auto* grid = scrReward->Content().Get<GridLayout>();
    Object& viewport = scrReward->Viewport();
    if (!grid || &viewport == &scrReward->GetObject()) return;
    const Vec2 insets = ViewportInsets();
    const float top = insets.x, bottom = insets.y;
    const float room = scrReward->GetObject().Size().y - top - bottom;
    // Below the last whole row the viewport ends where the next one would begin, or where the rows' own margin does.
    const float spacing = grid->Spacing().y, row = grid->CellSize().y + spacing;
    const float pads = grid->Padding().y + std::min(grid->Padding().w, spacing) - spacing;
    const float rows = std::max(1.f, std::floor((room - pads - m_MoreBand) / row));
    // When every row fits, with no need of the mark's band, the viewport takes in the rest of the rows' lower margin
    // too, so that the list neither scrolls by that stretch nor tells of more below.
    const auto needed = static_cast<float>(grid->Shape(static_cast<int>(m_RewardPanels.size())).y);
    const float whole = pads + needed * row + std::max(0.f, grid->Padding().w - spacing);
    const float shown = needed <= rows || whole <= room ? whole : pads + rows * row;
    const float band = std::max(0.f, room - shown);
    viewport.SetSizeDelta({viewport.SizeDelta().x, -(top + bottom + band)});
    viewport.SetAnchoredPosition({viewport.AnchoredPosition().x, (bottom + band - top) / 2});
    if (tfMoreRewards) tfMoreRewards->SetSizeDelta({tfMoreRewards->SizeDelta().x, bottom + band});
    ShowMoreRewards();
}

// The viewport stands inside the frame by its own insets, above and below; only its lower edge moves.
Vec2 EarningsPopup::ViewportInsets() {
    if (!m_ViewportInsets) {
        const Object& viewport = scrReward->Viewport();
        const float across = -viewport.SizeDelta().y, shift = viewport.AnchoredPosition().y;
        m_ViewportInsets = Vec2(across / 2 - shift, across / 2 + shift);
    }
    return *m_ViewportInsets;
}

std::optional<float> EarningsPopup::WholeListHeight() {
    const auto* grid = scrReward->Content().Get<GridLayout>();
    if (!grid || &scrReward->Viewport() == &scrReward->GetObject()) return std::nullopt;
    const Vec2 insets = ViewportInsets();
    const float spacing = grid->Spacing().y, row = grid->CellSize().y + spacing;
    const float pads = grid->Padding().y + std::min(grid->Padding().w, spacing) - spacing;
    const auto rows = static_cast<float>(std::max(1, grid->Shape(static_cast<int>(m_RewardPanels.size())).y));
    return insets.x + insets.y + pads + rows * row + std::max(0.f, grid->Padding().w - spacing);
}

void EarningsPopup::ShowMoreRewards() {
    if (!tfMoreRewards) return;
    const float hidden = scrReward->Content().Size().y - scrReward->Viewport().Size().y;
    tfMoreRewards->SetActive(hidden > 1 && scrReward->NormalizedPosition().y * hidden > 1);
}

void EarningsPopup::SetEarnings(const ResultInfo& result) {
    btnEarn->SetVisible(false);
    RemovePanels(m_GuardResultPanels);
    for (const MemberResult& member : result.memberResults)
        AddPanel(*pnlGuardResultBase, m_GuardResultPanels).SetUnitResult(member);

    pnlGold->SetCountLabel(AppRes::ToText(AppRes::Str::format_number), result.gold);

    RemovePanels(m_RewardPanels);
    for (const RewardInfo& reward : result.rewards) AddPanel(*pnlRewardBase, m_RewardPanels).SetReward(reward, true);
    scrReward->SetVisible(!result.rewards.empty());
    scrReward->ScrollToTop();
    FitRewardRows();
}

void EarningsPopup::CountUpGuardExp(int rate) {
    for (const auto& row : m_GuardResultPanels) row->CountUpExp(rate);
}

void EarningsPopup::OfferEarn(TutorialStep lesson) {
    btnEarn->SetVisible(true);
    if (!TutorialManagerExtension::CanDone(lesson)) return;
    const auto pointAtButton = [this, lesson] {
        TutorialManagerExtension::Done(lesson);
        // It follows the button, wherever the window's size puts it.
        TutorialManager::Instance().ShowFollowPointer(*tfPointer, TutoUIPoint::ArrowDir::Right, OffsetEarn);
    };
    TutorialManager::Instance().ShowTutorial(this, lesson, Bind(*this, pointAtButton));
}

}  // namespace loam
