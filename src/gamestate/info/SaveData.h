// The configuration, which is stored apart from the player's save file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Settings.h"

namespace loam {

struct SaveData {
    static constexpr std::string_view Version = "1.0.0";

    std::string version;
    bool isAgreeTermsOfUse = false;
    // The version of the terms that were agreed to.
    int touVerion = 0;
    SystemSetting systemSetting = SystemSetting::Default();
    PrivacySetting privacySetting;
    // When the review prompt was last answered, or 0.
    std::int64_t utLastReview = 0;

    LOAM_JSON_FIELDS(SaveData, version, isAgreeTermsOfUse, touVerion, systemSetting, privacySetting, utLastReview)

    void Init() { *this = {.version = std::string(Version), .touVerion = touVerion}; }
};

}  // namespace loam
