// The player's choices that the settings and privacy popups edit. The application model stores both records.
#pragma once

#include <vector>

#include "framework/core/AppRes.h"
#include "framework/util/JsonFields.h"

namespace loam {

struct SystemSetting {
    float volumeSE = 0.5f;
    float volumeBGM = 0.5f;
    // The language's index plus 1. A value that names no language follows the device.
    int language = 0;
    // The tutorial steps in the order in which they were done.
    std::vector<int> tutoSteps;
    bool isVibration = true;

    LOAM_JSON_FIELDS(SystemSetting, volumeSE, volumeBGM, language, tutoSteps, isVibration)

    // The defaults, with the language that is showing now.
    static SystemSetting Default();
    AppRes::Language AppLanguage() const;
    void SetAppLanguage(AppRes::Language value) { language = static_cast<int>(value) + 1; }
};

struct PrivacySetting {
    bool isAdsTracking = true;
    bool isFirebaseTracking = true;
    bool isAppsFlyerTracking = true;

    LOAM_JSON_FIELDS(PrivacySetting, isAdsTracking, isFirebaseTracking, isAppsFlyerTracking)

    void SetDeniedAdTracking() { isAdsTracking = false; }
    bool IsDiff(const PrivacySetting& other) const { return *this != other; }
};

}  // namespace loam
