#include "engine/platform/SystemEnvironment.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <fmt/core.h>
#include <unistd.h>

#include "engine/platform/Links.h"

namespace loam {
namespace {

template <class T>
std::unique_ptr<T, void (*)(void*)> Owned(T* fromSdl) {
    return {fromSdl, SDL_free};
}

std::string DataFolder(const std::string& name) {
    // An empty or relative value counts as none, which SDL does not know.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home != '/') ::unsetenv("XDG_DATA_HOME");
    const auto folder = Owned(SDL_GetPrefPath("", name.c_str()));
    if (!folder) throw std::runtime_error(fmt::format("The game has no folder to save in ({}).", SDL_GetError()));
    return std::filesystem::path(folder.get()).parent_path();
}

std::string Locale() {
    const auto locale = Owned(SDL_GetPreferredLocales());
    if (!locale || !locale->language) return "en";
    return locale->country ? fmt::format("{}-{}", locale->language, locale->country) : locale->language;
}

std::int64_t WallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int UtcOffset(std::int64_t unixSeconds) {
    const std::time_t time = unixSeconds;
    std::tm local{};
    ::tzset();
    return ::localtime_r(&time, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

// SDL hands the address to xdg-open on such a desktop, from a child process whose end it does not wait for: without
// the program it still answers that all went well, and the player would be told of a page that never comes.
bool HasBrowserOpener() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    // Without a search path the program is looked for where the system looks for it then.
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : "/bin:/usr/bin"; !rest.empty();) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
        const std::string program = std::string(folder) + "/xdg-open";
        std::error_code error;
        if (!folder.empty() && ::access(program.c_str(), X_OK) == 0 && !std::filesystem::is_directory(program, error))
            return true;
    }
    return false;
#else
    return true;
#endif
}

std::function<bool(const std::string&)> LinkOpener(std::string resourceFolder) {
    return [resourceFolder = std::move(resourceFolder)](const std::string& url) {
        if (IsOpenableLink(url, resourceFolder) && HasBrowserOpener() && SDL_OpenURL(url.c_str()) == 0) return true;
        fmt::print(stderr, "note: cannot open the link \"{}\"\n", url);
        return false;
    };
}

// A desktop has nothing to shake but its gamepads.
void Vibrate(int milliseconds) {
    constexpr Uint16 Strength = 0x8000;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, Strength, Strength, std::max(milliseconds, 0));
}

}  // namespace

std::string SystemResourceFolder() {
    const auto programFolder = Owned(SDL_GetBasePath());
    return fmt::format("{}resources", programFolder ? programFolder.get() : "");
}

Environment SystemEnvironment(const std::string& dataFolderName) {
    std::string resourceFolder = SystemResourceFolder(), dataFolder = DataFolder(dataFolderName);
    std::function<bool(const std::string&)> openUrl = LinkOpener(resourceFolder);
    return {.resourceFolder = std::move(resourceFolder),
            .dataFolder = std::move(dataFolder),
            .locale = Locale(),
            .randomSeed = std::random_device()(),
            .wallClock = WallClock,
            .utcOffset = UtcOffset,
            .openUrl = std::move(openUrl),
            .hasBrowser = HasBrowserOpener,
            .vibrate = Vibrate};
}

}  // namespace loam
