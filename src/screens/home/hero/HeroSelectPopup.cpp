/*
 * Lists heroes as buttons and shows the name, description and stats of the one chosen. Choose is
 * the one way to select, both for a click and for the current hero when the popup opens. The tab
 * only changes how SetHeroStatus writes the stats, so switching it keeps the selection. The answer
 * is put together from m_DoneAction and m_SelectedHero when the popup closes.
 */
#include "screens/home/hero/HeroSelectPopup.h"

#include "framework/core/AppText.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(HeroSelectPopup);

void HeroSelectPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    SetupAnswer(*this, *btnApply, m_DoneAction, DoneAction::Apply);
    tabStatus->onSelect.Add(*this, [this] {
        // No hero may be chosen yet when a tab is selected.
        if (m_SelectedHero) SetHeroStatus(*m_SelectedHero->hero());
    });
}

void HeroSelectPopup::ShowHeroes(UIView* parent, const std::vector<std::shared_ptr<Hero>>& heroes, int currentHeroId,
                                 std::function<void(DoneAction, int)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::None;
    m_CurrentHeroId = currentHeroId;
    // Cleared because the old buttons are about to be removed; SetHeroes chooses anew.
    m_SelectedHero = nullptr;
    tabStatus->SelectTab(static_cast<int>(TabPage::Actual), false);
    ShowModal(parent, [this, onClose = std::move(onClose)] {
        onClose(m_DoneAction, m_DoneAction == DoneAction::Apply && m_SelectedHero ? m_SelectedHero->HeroId() : 0);
    });
    SetHeroes(heroes);
}

void HeroSelectPopup::SetHeroes(const std::vector<std::shared_ptr<Hero>>& heroes) {
    RemovePanels(m_HeroButtons);
    for (const auto& hero : heroes) {
        HeroButton& button = AddPanel(*btnHeroBase, m_HeroButtons);
        button.SetHero(hero);
        button.SetSelected(hero->HeroId() == m_CurrentHeroId);
        button.onClick.Add(*this, [this, &button] { Choose(button); });
    }
    // Done after the buttons are added, so that none of them covers the frame.
    imgFocus->GetObject().BringToFront();
    // This also lays the buttons out, so that the focus frame finds their places.
    scrHeroes->ScrollToTop();
    // Opens on the current hero. If no id matches, m_SelectedHero stays null.
    for (HeroButton* button : m_HeroButtons)
        if (button->IsSelected()) Choose(*button);
}

void HeroSelectPopup::Choose(HeroButton& button) {
    m_SelectedHero = &button;
    imgFocus->GetObject().SetLocalPosition(button.GetObject().LocalPosition());
    // Applying the hero already in use would change nothing, so the button works only for another
    // one.
    btnApply->SetInteractable(button.HeroId() != m_CurrentHeroId);

    const Hero& hero = *button.hero();
    lblHeroName->SetText(AppText::GetStrNoBreak(hero.mHero()->name_key));
    pnlInfo->SetLabel(AppText::GetStr(hero.mHero()->info_key));
    SetHeroStatus(hero);
}

void HeroSelectPopup::SetHeroStatus(const Hero& hero) {
    const bool isActual = tabStatus->SelectedTabIndex() == static_cast<int>(TabPage::Actual);
    const auto rows = pnlStatus->StatRows();
    // Both tabs write into the same rows, so the alignment is set each time, before either branch.
    for (UICaptionLabelPanel* row : rows) row->GetLabel()->SetAlign(isActual ? Align::Right : Align::Left);
    if (isActual) {
        pnlStatus->SetStatus(hero.Status());
        return;
    }
    pnlStatus->SetAttacks(hero.BasicAttackPhysical(), hero.BasicAttackMagical());
    // The order must match that of StatRows, since texts are paired with rows by index, and there
    // must be a text for each row.
    const std::array texts{hero.FormatBasicLife(), hero.FormatBasicSTR(), hero.FormatBasicVIT(), hero.FormatBasicINT(),
                           hero.FormatBasicMEN(),  hero.FormatBasicAGI(), hero.FormatBasicDEX(), hero.FormatBasicLUK()};
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->SetLabel(texts[i]);
}

}  // namespace loam
