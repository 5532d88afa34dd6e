// The three opt-in switches, as the agreement of the first start or as a settings page. The close callback receives
// the record as the switches then stand; with tracking denied, the advert opt-in is off.
#pragma once

#include "framework/core/Settings.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "framework/ui/UIToggleButton.h"

namespace loam {

class PrivacyPolicyPopup : public UIBasePopup {
public:
    using OnClose = std::function<void(const PrivacySetting&)>;

    // The agree button is the only way out.
    void ShowAgree(UIView* parent, const PrivacySetting& setting, bool isDeniedATT, OnClose onClose = {});
    void ShowSetting(UIView* parent, const PrivacySetting& setting, bool isDeniedATT, OnClose onClose = {});
    void OnChangeLanguage(AppRes::Language language) override;

    Event<UIView&> onShowPrivacyPolicy;

    LOAM_FIELDS(UIBasePopup, btnPrivacyPolicy, btnAgree, btnClose, scrSetting, pnlSettingAds, tglOptInAds,
                tglOptInFirebase, tglOptInAppsFlyer, lblNote, pnlDeniedATT, pnlAgree)

protected:
    void Started() override;

private:
    void Open(UIView* parent, PrivacySetting setting, bool isDeniedATT, bool isAgreement, OnClose onClose);
    void SetPrivacyPolicySetting(const PrivacySetting& setting, bool isDeniedATT);
    void ApplyPrivacyPolicySetting(PrivacySetting& setting) const;

    Handle<UISoundButton> btnPrivacyPolicy, btnAgree, btnClose;
    Handle<UIScrollRect> scrSetting;
    Handle<UIPanel> pnlSettingAds, pnlDeniedATT, pnlAgree;
    Handle<UIToggleButton> tglOptInAds, tglOptInFirebase, tglOptInAppsFlyer;
    Handle<Label> lblNote;
};

}  // namespace loam
