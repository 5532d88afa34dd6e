#include "engine/platform/RunGame.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/core/Strings.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Display.h"
#include "engine/platform/SystemEnvironment.h"
#include "engine/platform/SystemEvents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"

namespace loam {
namespace {

using std::chrono::steady_clock;

constexpr std::chrono::milliseconds SuspendedPollInterval{100};

// "Two Words" gives "two-words".
std::string FolderName(const std::string& title) {
    std::string name = ReplaceAll(title, " ", "-");
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

void Loop(Engine& engine, Display& display) {
    SystemEvents events(display);
    const auto frameTime = [] {
        return steady_clock::duration(std::chrono::seconds(1)) / std::max(Time::FrameRate(), 1);
    };
    steady_clock::time_point due = steady_clock::now(), last = due - frameTime();

    for (events.Poll(); !events.IsQuitRequested(); events.Poll()) {
        if (events.IsSuspended()) {
            std::this_thread::sleep_for(SuspendedPollInterval);
            continue;
        }
        // The window may have been resized.
        display.Attach();
        const auto now = steady_clock::now();
        engine.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count(), [&] { display.Draw(); });
        if (const auto& message = Application::Current().abortMessage) throw std::runtime_error(*message);

        // A late frame is not made up for by hurrying the next ones.
        due = std::max(due + frameTime(), steady_clock::now());
        std::this_thread::sleep_until(due);
    }
}

void Play(const std::string& title, const std::string& firstScene) {
    // Declared first, since they must outlive the engine.
    std::optional<Display> display;
    std::optional<AudioDevice> audio;
    Engine engine(SystemEnvironment(FolderName(title)));
    if (!Resources::Exists("Scenes/" + firstScene))
        throw std::runtime_error(fmt::format("The game's files are missing from {}.", Env().resourceFolder));

    display.emplace(title);
    display->SetIcon("ui/app_icon");
    audio.emplace();
    Scenes::Load(firstScene);
    Loop(engine, *display);
}

}  // namespace

int RunGame(const std::string& title, const std::string& firstScene) {
    int status = EXIT_SUCCESS;
    try {
        Play(title, firstScene);
    } catch (const std::exception& failure) {
        status = EXIT_FAILURE;
        fmt::print(stderr, "{}: {}\n", title, failure.what());
        // This fails quietly where there is no desktop.
        const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (!driver || driver != std::string_view("offscreen"))
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), failure.what(), nullptr);
    }
    SDL_Quit();
    return status;
}

}  // namespace loam
