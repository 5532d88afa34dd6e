// The deployment settings of config/app.json, and the keys derived from them. An empty address or id switches its
// feature off, but for the privacy policy and the maker's page, which the game then serves itself. Changing PackageName
// or KeyCode makes every existing save unreadable.
#pragma once

#include <string>
#include <string_view>

#include "framework/util/JsonFields.h"

namespace loam {

struct AppConfig {
    static constexpr std::string_view ResourceName = "app";

    // Both throw ContentError for a missing resource, an unknown member or a key table that is not 62 characters.
    static AppConfig Parse(std::string_view json);
    static AppConfig Load();
    // Loaded once a run, on first use.
    static const AppConfig& Current();

    // The 32 characters that PackageName draws from a key table.
    std::string GetCryptKey(std::string_view table) const;
    // For the master tables, the save file and the configuration.
    std::string CryptKey() const { return GetCryptKey(KeyCode); }
    // For web responses.
    std::string NetCryptKey() const { return GetCryptKey(NetKeyCode); }

    std::string PackageName;
    std::string ProductName;
    std::string Version;
    std::string KeyCode;
    std::string NetKeyCode;
    std::string URLBase;
    std::string URLPrivacyPolicy;
    std::string URLStorePage;
    std::string URLReviewPage;
    std::string URLDeveloperPage;
    std::string AppleID;
    std::string AdMob_InterstitialAd_AndroidId;
    std::string AdMob_RewardedAd_AndroidId;
    std::string AppsFlyerDevKey;
    LOAM_JSON_FIELDS(AppConfig, PackageName, ProductName, Version, KeyCode, NetKeyCode, URLBase, URLPrivacyPolicy,
                     URLStorePage, URLReviewPage, URLDeveloperPage, AppleID, AdMob_InterstitialAd_AndroidId,
                     AdMob_RewardedAd_AndroidId, AppsFlyerDevKey)
};

}  // namespace loam
