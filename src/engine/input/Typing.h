// Typed text, which arrives between frames. The system's input method is on only while someone listens, since it would
// swallow the game's keys.
#pragma once

#include <string_view>

#include "engine/core/Event.h"

namespace loam::Typing {

// The two editing keys arrive as texts of their own.
inline constexpr std::string_view Backspace = "\b", Enter = "\n";

// In UTF-8.
Event<std::string_view>& OnText();

}  // namespace loam::Typing
