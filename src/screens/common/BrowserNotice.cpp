#include "screens/common/BrowserNotice.h"

#include <fmt/core.h>

#include "framework/core/AppText.h"
#include "framework/util/FileUtil.h"
#include "framework/util/FormatText.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {

void TellLinkOpening(AppManager::LinkOpening opening, const std::string& ownFile) {
    using enum AppManager::LinkOpening;
    if (opening == None) return;
    if (opening == NoBrowser && !ownFile.empty()) {
        fmt::print(stderr, "note: no browser to show {}\n", ownFile);
        return NoticeManager::Push(FormatText(AppText::GetStr(BrowserMissingFileKey), FileUtil::ShownPlace(ownFile)),
                                   NoticeInfo::NoticeType::MostImpotant);
    }
    const std::string_view key = opening == Handed    ? BrowserOpeningKey
                                 : opening == Refused ? BrowserRefusedKey
                                                      : BrowserMissingKey;
    NoticeManager::Push(AppText::GetStr(key));
}

std::function<void()> OpenAndTell(AppManager::LinkOpening (*open)(), std::string (*ownFile)()) {
    return [open, ownFile] {
        const AppManager::LinkOpening opening = open();
        TellLinkOpening(opening, ownFile && opening == AppManager::LinkOpening::NoBrowser ? ownFile() : std::string());
    };
}

}  // namespace loam
