// Volumes, vibration and language. It edits the caller's record in place, which must outlast the showing, and reports
// every change at once; applying and saving are the caller's.
#pragma once

#include "framework/core/Settings.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "framework/ui/UIToggleButton.h"

namespace loam {

class ConfigPopup : public UIBasePopup {
public:
    void ShowConfig(UIView* parent, SystemSetting& setting, std::function<void(SystemSetting&)> onClose = {});

    // The record, and whether the vibration choice changed. Also raised once more on closing.
    Event<SystemSetting&, bool> onChangeSetting;

    LOAM_FIELDS(UIBasePopup, sliderSound, sliderBGM, tglVibration, scrLanguage, btnLangBase, btnClose, pnlClickable)

protected:
    void Started() override;

private:
    void SetupLanguages();
    void SelectLanguage(int index);
    template <class T>
    void Change(T SystemSetting::*member, T value, bool isDeviceChange = false);

    Handle<UISlider> sliderSound, sliderBGM;
    Handle<UIToggleButton> tglVibration;
    Handle<UIScrollRect> scrLanguage;
    Handle<SelectIndexButton> btnLangBase;
    Handle<UISoundButton> btnClose;
    Handle<UIClickablePanel> pnlClickable;

    std::vector<Handle<SelectIndexButton>> m_LangButtons;
    SystemSetting* m_SysSetting = nullptr;
};

}  // namespace loam
