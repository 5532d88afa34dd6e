// A page handed to the browser opens in another window, if at all, so the game says what it did: that the page is on
// its way, that the system could not open it, or that there is no browser to show it, and then where one of the game's
// own pages can be found. A link that is not configured says nothing.
#pragma once

#include <functional>
#include <string>

#include "framework/core/AppManager.h"

namespace loam {

inline constexpr std::string_view BrowserOpeningKey = "msg_browser_opening", BrowserRefusedKey = "msg_browser_refused",
                                  BrowserMissingKey = "msg_browser_missing",
                                  BrowserMissingFileKey = "msg_browser_missing_file";

// `ownFile` is the game's own file that the link stood for, if any.
void TellLinkOpening(AppManager::LinkOpening opening, const std::string& ownFile = {});

// A handler that opens the link and tells of it, with the file that `ownFile` gives, if any.
std::function<void()> OpenAndTell(AppManager::LinkOpening (*open)(), std::string (*ownFile)() = nullptr);

}  // namespace loam
