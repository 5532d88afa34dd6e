/*
 * Brings a strip of area cards to rest on one card and ties the start button to that card. The
 * arrows, the wheel, the end of a drag and the first scroll all go through AdjustArea, which
 * slides the strip; while m_SeqAdjust plays there is no current area. LateTick fits the cards'
 * spacing to the strip's width and puts the scroll position back a tick later. A separate endless
 * tween shakes the time bonus button while a bonus is due.
 */
#include "screens/home/mission/MissionTabPanel.h"

#include <numbers>

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

// The strip waits this long for its layout before it first slides.
constexpr float TimeFirstAdjust = 0.2f;
// Degrees, and swings a second.
constexpr float ShakeStrength = 45, ShakeVibrato = 50;
constexpr Vec3 OffsetStartMission{-50, 0, 0};

}  // namespace

LOAM_REGISTER(PagedScrollRect);
LOAM_REGISTER(MissionTabPanel);

void PagedScrollRect::OnWheel(PointerEvent& event) {
    // Both axes are merged, y with its sign turned, and only the sign of the sum counts: a wheel
    // of {0, -3} gives 3 and so turns one page forward.
    if (const float steps = event.wheel.x - event.wheel.y; steps != 0) onTurnPage(steps > 0 ? 1 : -1);
}

void MissionTabPanel::Started() {
    btnLeft->onClick.Add(*this, [this] { AdjustArea(-1); });
    btnRight->onClick.Add(*this, [this] { AdjustArea(1); });
    // A shift of 0 settles the strip on the card that is now at the middle.
    scrAreas->onEndDrag.Add(*this, [this] { AdjustArea(0); });
    scrAreas->onTurnPage.Add(*this, [this](int shift) {
        // Wheel events that come during a slide are dropped, so that a burst of them turns one
        // page at a time. The arrows have no such limit.
        if (!IsMoving()) AdjustArea(shift);
    });
    btnStartMission->onClick.Add(*this, [this] {
        // A copy goes out because the pointer leads into a card, which a listener that calls
        // SetAreas would remove.
        if (const AreaInfo* area = GetCurrentAreaInfo(); area && area->CanExplore()) onStartExplore(AreaInfo(*area));
    });
    btnLoginBonus->onClick.Add(*this, std::cref(onShowLoginBonus));
    btnQuest->onClick.Add(*this, std::cref(onShowQuest));
    btnTimeBonus->onClick.Add(*this, [this] {
        if (m_TimeBonusInfo) onShowTimeBonus(TimeBonusInfo(*m_TimeBonusInfo));
    });
}

void MissionTabPanel::LateTick() {
    // The strip was laid out again at its new spacing: the card in the middle goes back there.
    if (const auto kept = std::exchange(m_KeptScroll, std::nullopt); kept && !scrAreas->IsDragging())
        scrAreas->SetNormalizedPosition(0, *kept);
    if (m_NeighbourPeek < 0 || !gridLayout) return;
    const float strip = scrAreas->GetObject().Size().x, card = gridLayout->CellSize().x;
    // With a strip of 1000, a card of 600 and a peek of 50 this is 400 / 2 - 50 = 150: the
    // neighbour starts 150 past the middle card's edge, which is 50 inside the strip. The floor of
    // 0 keeps cards from overlapping.
    const float spacing = std::max((strip - card) / 2 - m_NeighbourPeek, 0.f);
    if (spacing == gridLayout->Spacing().x) return;
    // Read before the spacing changes, as the same position means another place afterwards. A
    // slide under way sets the position itself, so nothing is kept then.
    if (!IsMoving()) m_KeptScroll = scrAreas->NormalizedPosition().x;
    gridLayout->SetSpacing({spacing, gridLayout->Spacing().y});
}

void MissionTabPanel::SetAreas(const std::vector<AreaInfo>& areaInfos, bool isResetScroll, Action onComplete) {
    // The old slide heads for a card that is about to be removed, so it must stop first.
    m_SeqAdjust.Kill();
    RemovePanels(m_AreaPanels);
    for (const AreaInfo& area : areaInfos) ShowArea(AddPanel(*pnlAreaBase, m_AreaPanels), area);

    // Of equal times the first area wins. For an empty list the result is the end, which makes the
    // index 0 and skips the delayed slide.
    const auto latest = std::ranges::max_element(areaInfos, {}, &AreaInfo::LastUt);
    const int index = static_cast<int>(latest - areaInfos.begin());
    if (isResetScroll) scrAreas->ScrollToTopLeft();
    // The strip has just been put at its start, so the index serves as the shift from card 0. On
    // this path onComplete runs when the slide has begun, not when it has ended.
    if (isResetScroll && index > 0) {
        DelayedCall(*this, TimeFirstAdjust, [this, index, onComplete] {
            AdjustArea(index);
            if (onComplete) onComplete();
        });
        return;
    }
    ShowArrows(MiddleIndex());
    RefreshStartButton();
    if (onComplete) onComplete();
}

void MissionTabPanel::SetArea(const AreaInfo& areaInfo) {
    for (AreaPanel* panel : m_AreaPanels)
        if (areaInfo.mArea && panel->AreaId() == areaInfo.mArea->area_id) ShowArea(*panel, areaInfo);
}

void MissionTabPanel::ShowArea(AreaPanel& panel, const AreaInfo& areaInfo) {
    // The tapped card's id is dropped: the tap counts as a press of the start button, which works
    // with the area in the middle.
    panel.SetAreaInfo(areaInfo, std::cref(onShowAreaInfo), [this](int) { btnStartMission->Click(); });
}

int MissionTabPanel::MiddleIndex() const {
    return scrAreas->IndexOfGridHorizontalCenter(*gridLayout);
}

const AreaInfo* MissionTabPanel::GetCurrentAreaInfo() const {
    if (IsMoving() || m_AreaPanels.empty()) return nullptr;
    return &m_AreaPanels[std::min<size_t>(MiddleIndex(), m_AreaPanels.size() - 1)]->GetAreaInfo();
}

void MissionTabPanel::AdjustArea(int shift) {
    if (m_AreaPanels.empty()) return;
    // At the ends the target stays put: with 4 cards, 3 + 1 is held at 3, and the strip slides
    // back onto that card.
    const int target = std::clamp(MiddleIndex() + shift, 0, static_cast<int>(m_AreaPanels.size()) - 1);
    ShowArrows(target);
    btnStartMission->SetInteractable(false);

    const Vec2 to = scrAreas->GetTargetNormalPositon(m_AreaPanels[target]->GetObject().LocalPosition());
    const auto moveTo = [this](float x) {
        // A finger that catches the strip has the say, and ends with a slide of its own.
        if (!scrAreas->IsDragging()) scrAreas->SetNormalizedPosition(0, x);
    };
    m_SeqAdjust.Kill();
    m_SeqAdjust = TweenValue(*this, scrAreas->NormalizedPosition().x, to.x, TimeAdjust, moveTo)
                      .SetEase(Ease::OutCubic)
                      .Unscaled()
                      .OnComplete([this] { RefreshStartButton(); });
}

void MissionTabPanel::ShowArrows(int index) {
    btnLeft->SetVisible(index > 0);
    btnRight->SetVisible(index + 1 < std::ssize(m_AreaPanels));
}

void MissionTabPanel::RefreshStartButton() {
    const AreaInfo* area = GetCurrentAreaInfo();
    btnStartMission->SetInteractable(area && area->CanExplore());
}

void MissionTabPanel::SetTimeBonusInfo(const std::optional<TimeBonusInfo>& info, bool canUse) {
    m_TimeBonusInfo = info;
    RefreshTimeBonus(canUse);
}

void MissionTabPanel::RefreshTimeBonus(bool canUse) {
    const bool isDue = m_TimeBonusInfo && m_TimeBonusInfo->RestTime() <= 0 && m_TimeBonusInfo->IsAppear(canUse);
    btnTimeBonus->SetVisible(isDue);
    // The tween is made when none is active and afterwards only played or paused, so a new bonus
    // resumes the shake where it stopped.
    if (!m_SeqTimeBonus.IsActive()) m_SeqTimeBonus = CreateTimeBonusShake();
    isDue ? m_SeqTimeBonus.Play() : m_SeqTimeBonus.Pause();
}

Tween MissionTabPanel::CreateTimeBonusShake() {
    const auto swing = [this](float t) {
        // The phase ends at 0.5 * 50 * pi = 25 pi, where the sine is 0, and the factor 1 - t has
        // faded out as well, so the icon comes to rest upright.
        const float phase = t * TimeTimeBonus * ShakeVibrato * std::numbers::pi_v<float>;
        btnTimeBonus->Icon()->GetObject().SetLocalRotation(AboutZ(ShakeStrength * (1 - t) * std::sin(phase)));
    };
    return Sequence(*this)
        .Append(TweenValue(*this, 0.f, 1.f, TimeTimeBonus, swing).SetEase(Ease::OutCubic))
        .AppendInterval(TimeTimeBonus)
        .SetLoops(Forever);
}

void MissionTabPanel::SetTutorialDisplay() {
    const bool hasWon = TutorialManagerExtension::IsDone(TutorialStep::Play_Victory);
    btnLoginBonus->SetVisible(hasWon);
    btnQuest->SetVisible(hasWon);
    if (hasWon) return;
    btnTimeBonus->SetVisible(false);
    PointAtStart();
}

void MissionTabPanel::PointAtStart() {
    TutorialManager::Instance().ShowFollowPointer(*tfStartPointer, TutoUIPoint::ArrowDir::Right, OffsetStartMission);
}

void MissionTabPanel::OnChangeLanguage(AppRes::Language language) {
    for (AreaPanel* panel : m_AreaPanels) panel->OnChangeLanguage(language);
}

}  // namespace loam
