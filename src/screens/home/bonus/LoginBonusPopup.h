// The login calendars, one to a page. On a day's first visit it leads through them in order and stamps today on each,
// locked until the stamp has ended; otherwise the player leafs through them. It grants nothing. Without calendars it
// neither shows nor locks anything, and its close callback runs at once.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/LoginBonusInfo.h"
#include "screens/home/bonus/LoginBonusDetailPanel.h"

namespace loam {

class LoginBonusPopup : public UIBasePopup {
public:
    using OnShowRewards = std::function<void(const std::vector<LoginBonusInfo>&)>;
    static constexpr float TimeEffect = 0.3f;

    void ShowBonus(UIView* parent, const std::vector<LoginBonusInfo>& bonusInfos, Action onClose = {},
                   bool isTodayFirst = false);
    // `onShowRewards` follows the stamp of the last page.
    void ShowTodayFirst(UIView* parent, const std::vector<LoginBonusInfo>& bonusInfos, OnShowRewards onShowRewards,
                        Action onClose);

    Event<const RewardInfo&, const Vec3&, const Vec3&> onShowInfo;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnShowNext, btnPrev, btnNext, lblCaption, scrBonus,
                pnlBonusDetailBase, selectorLoginBonus, lblPage)

protected:
    void Started() override;
    void OnShowed() override;

private:
    void SetPageInfo(int page);
    void ShowNextPage();
    void ShowEffect();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnShowNext, btnPrev, btnNext;
    Handle<Label> lblCaption, lblPage;
    Handle<UIScrollRect> scrBonus;
    Handle<LoginBonusDetailPanel> pnlBonusDetailBase;
    Handle<Object> selectorLoginBonus;

    std::vector<Handle<LoginBonusDetailPanel>> m_DetailPanels;
    std::vector<LoginBonusInfo> m_BonusInfos;
    OnShowRewards m_OnShowAllRewards;
    int m_BonusPage = 0;
    bool m_IsTodayFirst = false;
    Tween m_SeqEarn;
};

}  // namespace loam
