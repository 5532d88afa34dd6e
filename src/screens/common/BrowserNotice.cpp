/*
 * Turns the outcome of opening a link into at most one notice. The handler from OpenAndTell opens
 * the link, then passes the outcome to TellLinkOpening, which picks the text.
 */
#include "screens/common/BrowserNotice.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/text/Markup.h"
#include "framework/core/AppText.h"
#include "framework/util/FormatText.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {

namespace {

// The page's folder and name, such as Pages/privacy_en.html: the whole path is long, and tells a player little more.
std::string ShortPlace(const std::string& file) {
    const std::filesystem::path path(file);
    const std::filesystem::path folder = path.parent_path().filename();
    return (folder.empty() ? path.filename() : folder / path.filename()).generic_string();
}

}  // namespace

void TellLinkOpening(AppManager::LinkOpening opening, const std::string& ownFile) {
    using enum AppManager::LinkOpening;
    if (opening == None) return;
    if (opening == NoBrowser && !ownFile.empty()) {
        fmt::print(stderr, "note: no browser to show {}\n", ownFile);
        // The place is escaped because it goes into a text that may hold markup, where a bracket
        // in a file name could be taken for a tag.
        return NoticeManager::Push(
            FormatText(AppText::GetStr(BrowserMissingFileKey), Markup::Escape(ShortPlace(ownFile))),
            NoticeInfo::NoticeType::MostImpotant);
    }
    // NoBrowser without a file of the game's own ends here too, with the plain text.
    const std::string_view key = opening == Handed    ? BrowserOpeningKey
                                 : opening == Refused ? BrowserRefusedKey
                                                      : BrowserMissingKey;
    NoticeManager::Push(AppText::GetStr(key));
}

std::function<void()> OpenAndTell(AppManager::LinkOpening (*open)(), std::string (*ownFile)()) {
    return [open, ownFile] {
        const AppManager::LinkOpening opening = open();
        // The file is asked for after the attempt, and just when there is no browser. A null
        // ownFile means the link has no such file.
        TellLinkOpening(opening, ownFile && opening == AppManager::LinkOpening::NoBrowser ? ownFile() : std::string());
    };
}

}  // namespace loam
