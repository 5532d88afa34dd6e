// The player's heroes, with the stats of the chosen one as they are and as they come about.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UITabGroup.h"
#include "screens/common/CharacterButton.h"
#include "screens/common/StatusPanel.h"

namespace loam {

class HeroSelectPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Apply };
    enum class TabPage { Actual, Basic };

    // The hero's id is 0 unless the answer is Apply.
    void ShowHeroes(UIView* parent, const std::vector<std::shared_ptr<Hero>>& heroes, int currentHeroId,
                    std::function<void(DoneAction, int heroId)> onClose);

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnApply, scrHeroes, btnHeroBase, imgFocus, lblHeroName, pnlInfo,
                pnlStatus, tabStatus)

protected:
    void Started() override;

private:
    void SetHeroes(const std::vector<std::shared_ptr<Hero>>& heroes);
    void Choose(HeroButton& button);
    void SetHeroStatus(const Hero& hero);

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnApply;
    Handle<UIScrollRect> scrHeroes;
    Handle<HeroButton> btnHeroBase;
    Handle<Image> imgFocus;
    Handle<Label> lblHeroName;
    Handle<UICaptionLabelPanel> pnlInfo;
    Handle<StatusPanel> pnlStatus;
    Handle<UITabGroup> tabStatus;

    DoneAction m_DoneAction = DoneAction::None;
    std::vector<Handle<HeroButton>> m_HeroButtons;
    Handle<HeroButton> m_SelectedHero;
    int m_CurrentHeroId = 0;
};

}  // namespace loam
