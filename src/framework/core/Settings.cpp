/*
 * Converts the stored language number, which starts at 1, to the enum, which starts at 0.
 */
#include "framework/core/Settings.h"

#include "framework/core/AppText.h"

namespace loam {

SystemSetting SystemSetting::Default() {
    SystemSetting setting;
    setting.SetAppLanguage(AppText::Instance().language());
    return setting;
}

AppRes::Language SystemSetting::AppLanguage() const {
    // A fresh record holds 0 and so follows the device.
    if (language < 1 || language > AppRes::LanguageCount) return AppText::DeviceLanguage();
    return static_cast<AppRes::Language>(language - 1);
}

}  // namespace loam
