#include "screens/common/BrowserNotice.h"

#include "framework/core/AppText.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {

void TellLinkOpening(AppManager::LinkOpening opening) {
    using enum AppManager::LinkOpening;
    if (opening == None) return;
    const std::string_view key = opening == Handed    ? BrowserOpeningKey
                                 : opening == Refused ? BrowserRefusedKey
                                                      : BrowserMissingKey;
    NoticeManager::Push(AppText::GetStr(key));
}

std::function<void()> OpenAndTell(AppManager::LinkOpening (*open)()) {
    return [open] { TellLinkOpening(open()); };
}

}  // namespace loam
