// The player's choices that the settings and privacy popups edit. The application model stores both records.
#pragma once

#include <vector>

namespace loam {

struct SystemSetting {
    float volumeSE = 0.5f;
    float volumeBGM = 0.5f;
    // The language's index plus 1. A value that names no language follows the device.
    int language = 0;
    // The tutorial steps in the order in which they were done.
    std::vector<int> tutoSteps;
    bool isVibration = true;

    bool operator==(const SystemSetting&) const = default;
};

struct PrivacySetting {
    bool isAdsTracking = true;
    bool isFirebaseTracking = true;
    bool isAppsFlyerTracking = true;

    void SetDeniedAdTracking() { isAdsTracking = false; }
    bool IsDiff(const PrivacySetting& other) const { return *this != other; }
    bool operator==(const PrivacySetting&) const = default;
};

}  // namespace loam
