// A page handed to the browser opens in another window, if at all, so the game says what it did: that the page is on
// its way, that the system could not open it, or that there is no browser to show it. A link that is not configured
// says nothing.
#pragma once

#include <functional>

#include "framework/core/AppManager.h"

namespace loam {

inline constexpr std::string_view BrowserOpeningKey = "msg_browser_opening", BrowserRefusedKey = "msg_browser_refused",
                                  BrowserMissingKey = "msg_browser_missing";

void TellLinkOpening(AppManager::LinkOpening opening);

// A handler that opens the link and tells of it.
std::function<void()> OpenAndTell(AppManager::LinkOpening (*open)());

}  // namespace loam
