/*
 * Connects the controls to the record given to ShowConfig, which is held by pointer until the
 * close callback. Opening fills the controls from the record, and their handlers write back
 * through Change, which raises onChangeSetting. Started must have connected them before a change
 * can be reported.
 */
#include "framework/ui/popups/ConfigPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/DeviceUtil.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(ConfigPopup);

template <class T>
void ConfigPopup::Change(T SystemSetting::*member, T value, bool isDeviceChange) {
    // Without an open record there is nothing to write, so the change is ignored.
    if (!m_SysSetting) return;
    m_SysSetting->*member = value;
    onChangeSetting(*m_SysSetting, isDeviceChange);
}

void ConfigPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    sliderSound->onValueChanged.Add(*this, [this](float volume) { Change(&SystemSetting::volumeSE, volume); });
    sliderSound->onPointerUp.Add(*this, [] { AppRes::Play(AppRes::Sound::ItemGet); });
    sliderBGM->onValueChanged.Add(*this, [this](float volume) { Change(&SystemSetting::volumeBGM, volume); });
    tglVibration->onClick.Add(*this, [this] {
        Change(&SystemSetting::isVibration, tglVibration->IsOn(), true);
        if (tglVibration->IsOn()) DeviceUtil::ShortVibration();
    });
    btnLangBase->SetVisible(false);
}

void ConfigPopup::ShowConfig(UIView* parent, SystemSetting& setting, std::function<void(SystemSetting&)> onClose) {
    // The close callback of a running hide sets m_SysSetting to null, so it has to run before the
    // new record is stored.
    FinishHide();
    m_SysSetting = &setting;
    sliderSound->SetValue(setting.volumeSE);
    sliderBGM->SetValue(setting.volumeBGM);
    tglVibration->SetOn(setting.isVibration);
    SetupLanguages();
    // The vibration choice is compared with the one at opening, so switching it off and on again
    // counts as unchanged on closing.
    ShowModal(parent, [this, &setting, wasVibration = setting.isVibration, onClose = std::move(onClose)] {
        m_SysSetting = nullptr;
        onChangeSetting(setting, setting.isVibration != wasVibration);
        if (onClose) onClose(setting);
    });
}

void ConfigPopup::SetupLanguages() {
    // Counting starts at the buttons already made, so a later showing reuses them.
    for (int index = static_cast<int>(m_LangButtons.size()); index < AppRes::LanguageCount; ++index) {
        SelectIndexButton& button = AddPanel(*btnLangBase, m_LangButtons);
        button.SetTagIndex(index);
        button.onClick.Add(*this, [this, index] {
            SelectLanguage(index);
            // The record holds the tag plus one, so the button tagged 0 stores 1.
            Change(&SystemSetting::language, index + 1);
        });
    }
    for (SelectIndexButton* button : m_LangButtons)
        button->SetCaption(AppRes::ToText(AppRes::Str::lang_english, button->TagIndex()));
    // The mark follows the language AppText uses now, not the number in the record.
    SelectLanguage(static_cast<int>(AppText::Instance().language()));
    scrLanguage->ScrollToTop();
}

void ConfigPopup::SelectLanguage(int index) {
    for (SelectIndexButton* button : m_LangButtons) button->SetSelected(button->TagIndex() == index);
}

}  // namespace loam
