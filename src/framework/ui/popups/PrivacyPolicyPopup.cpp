/*
 * Lets the player set three tracking opt-ins, either as an agreement or as a settings page.
 * ShowAgree and ShowSetting both lead to Open and differ just in the controls it makes visible.
 * While the popup is open the switches hold the state: they are filled from the record at the
 * start and read back into a copy of it on close.
 */
#include "framework/ui/popups/PrivacyPolicyPopup.h"

#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(PrivacyPolicyPopup);

void PrivacyPolicyPopup::Started() {
    SetupClose(*this, btnClose);
    SetupClose(*this, btnAgree);
    btnPrivacyPolicy->onClick.Add(*this, [this] { onShowPrivacyPolicy(*this); });
}

void PrivacyPolicyPopup::ShowAgree(UIView* parent, const PrivacySetting& setting, bool isDeniedATT, OnClose onClose) {
    Open(parent, setting, isDeniedATT, true, std::move(onClose));
}

void PrivacyPolicyPopup::ShowSetting(UIView* parent, const PrivacySetting& setting, bool isDeniedATT, OnClose onClose) {
    Open(parent, setting, isDeniedATT, false, std::move(onClose));
}

void PrivacyPolicyPopup::OnChangeLanguage(AppRes::Language) {
    if (IsVisible()) lblNote->SetText(AppRes::ToText(AppRes::Str::msg_privacy_policy));
}

void PrivacyPolicyPopup::Open(UIView* parent, PrivacySetting setting, bool isDeniedATT, bool isAgreement,
                              OnClose onClose) {
    btnClose->SetVisible(!isAgreement);
    pnlAgree->SetVisible(isAgreement);
    // The callback keeps its own copy of the record and is mutable, so that closing can write the
    // switches into that copy before handing it on. The caller's record stays as it was.
    ShowModal(parent, [this, setting, onClose = std::move(onClose)]() mutable {
        ApplyPrivacyPolicySetting(setting);
        if (onClose) onClose(setting);
    });
    SetPrivacyPolicySetting(setting, isDeniedATT);
    scrSetting->ScrollToTop();
}

void PrivacyPolicyPopup::SetPrivacyPolicySetting(const PrivacySetting& setting, bool isDeniedATT) {
    // A stored opt-in is overruled while tracking is denied, and closing reads the switch, not the
    // old record.
    tglOptInAds->SetOn(setting.isAdsTracking && !isDeniedATT);
    tglOptInFirebase->SetOn(setting.isFirebaseTracking);
    tglOptInAppsFlyer->SetOn(setting.isAppsFlyerTracking);
    pnlSettingAds->SetVisible(!isDeniedATT);
    pnlDeniedATT->SetVisible(isDeniedATT);
    lblNote->SetText(AppRes::ToText(AppRes::Str::about_collected_data));
}

void PrivacyPolicyPopup::ApplyPrivacyPolicySetting(PrivacySetting& setting) const {
    setting.isAdsTracking = tglOptInAds->IsOn();
    setting.isFirebaseTracking = tglOptInFirebase->IsOn();
    setting.isAppsFlyerTracking = tglOptInAppsFlyer->IsOn();
}

}  // namespace loam
