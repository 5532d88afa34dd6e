// Everything the game learns from, or asks of, the world outside. The program fills it from the operating system;
// tests and the play-test driver fill it with values of their own. No other code reads a clock or a locale.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace loam {

struct Environment {
    std::string resourceFolder;
    // Where saves and preferences live.
    std::string dataFolder;
    // The device's language as a tag such as "en-US" or "zh-TW".
    std::string locale = "en";
    // Seeds everything random that need not repeat.
    std::uint32_t randomSeed = 1;

    // Milliseconds since 1970, UTC.
    std::function<std::int64_t()> wallClock = [] { return std::int64_t{0}; };
    // Seconds that local time is ahead of UTC at the given Unix second.
    std::function<int(std::int64_t)> utcOffset = [](std::int64_t) { return 0; };

    // Hands the address to the system's opener, and answers whether it took it. Without an opener nothing opens.
    std::function<bool(const std::string& url)> openUrl = [](const std::string&) { return false; };
    // Whether the system has a way to show a page at all, so that the game can say so before it asks the opener.
    std::function<bool()> hasBrowser = [] { return true; };
    std::function<void(int milliseconds)> vibrate = [](int) {};
    // Draws the game as it stands and gives the picture as a PNG file's bytes. Empty without a display.
    std::function<std::string()> capturePng;
    // Hears of every escaped exception.
    std::function<void(std::string_view message)> onError;
    // Hear of each text key and sprite name that was asked for and not found. The game goes on without them.
    std::function<void(std::string_view name)> onMissingText = [](std::string_view) {};
    std::function<void(std::string_view name)> onMissingSprite = [](std::string_view) {};
};

// The environment of the running Engine.
Environment& Env();

}  // namespace loam
