// The Mission page: a strip of areas that always comes to rest with one in the middle, the button that sets out for
// it, and the buttons of the daily bonus, the quests and the time bonus.
#pragma once

#include <optional>
#include <vector>

#include "framework/ui/UIControls.h"
#include "gamestate/info/TimeBonusInfo.h"
#include "screens/home/mission/AreaPanel.h"

namespace loam {

// A scroll view whose wheel asks for the next page and moves nothing itself.
class PagedScrollRect : public UIScrollRect {
public:
    void OnWheel(PointerEvent& event) override;

    // -1 or 1.
    Event<int> onTurnPage;
};

class MissionTabPanel : public UIAlphaPanel {
public:
    static constexpr float TimeAdjust = 0.5f;
    static constexpr float TimeTimeBonus = 0.5f;

    // With `isResetScroll` the strip goes to the area played last. It always completes.
    void SetAreas(const std::vector<AreaInfo>& areaInfos, bool isResetScroll, Action onComplete);
    // Replaces the area with the same id.
    void SetArea(const AreaInfo& areaInfo);
    // The area in the middle; null while the strip slides or is empty.
    const AreaInfo* GetCurrentAreaInfo() const;
    bool IsMoving() const { return m_SeqAdjust.IsPlaying(); }

    void SetVisibleQuestNotice(bool isVisible) { btnQuest->SetNoticeVisible(isVisible); }
    // The column of the bonus and quest buttons, which the home puts away under a popup.
    void SetVisibleFeatures(bool isVisible) {
        if (features) features->SetActive(isVisible);
    }
    // `canUse` tells whether a bonus that asks for an advert can be taken.
    void SetTimeBonusInfo(const std::optional<TimeBonusInfo>& info, bool canUse);
    void RefreshTimeBonus(bool canUse);
    void SetTutorialDisplay();
    // The hand at the button that sets out.
    void PointAtStart();
    void OnChangeLanguage(AppRes::Language language);

    Event<const AreaInfo&> onStartExplore;
    Event<int> onShowAreaInfo;
    Event<> onShowLoginBonus, onShowQuest;
    Event<const TimeBonusInfo&> onShowTimeBonus;

    LOAM_FIELDS(UIAlphaPanel, scrAreas, gridLayout, pnlAreaBase, btnLeft, btnRight, btnStartMission, btnLoginBonus,
                btnQuest, btnTimeBonus, tfStartPointer, features, m_NeighbourPeek)

protected:
    void Started() override;
    void LateTick() override;

private:
    void ShowArea(AreaPanel& panel, const AreaInfo& areaInfo);
    int MiddleIndex() const;
    void AdjustArea(int shift);
    void ShowArrows(int index);
    void RefreshStartButton();
    Tween CreateTimeBonusShake();

    Handle<PagedScrollRect> scrAreas;
    Handle<GridLayout> gridLayout;
    Handle<AreaPanel> pnlAreaBase;
    Handle<UISoundButton> btnLeft, btnRight, btnStartMission, btnLoginBonus, btnTimeBonus;
    Handle<Object> tfStartPointer, features;
    Handle<NoticeButton> btnQuest;
    // How far the cards beside the one in the middle reach in from the sides of the strip, on a screen of any width;
    // none sets the cards' spacing as authored.
    float m_NeighbourPeek = -1;
    // Where the strip stood before its spacing last changed, as a share of its length.
    std::optional<float> m_KeptScroll;

    std::vector<Handle<AreaPanel>> m_AreaPanels;
    std::optional<TimeBonusInfo> m_TimeBonusInfo;
    Tween m_SeqAdjust, m_SeqTimeBonus;
};

}  // namespace loam
