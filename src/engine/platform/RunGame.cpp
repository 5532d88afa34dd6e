#include "engine/platform/RunGame.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Strings.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/CrashReport.h"
#include "engine/platform/Display.h"
#include "engine/platform/SystemEnvironment.h"
#include "engine/platform/SystemEvents.h"
#include "engine/resources/Files.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"

namespace loam {
namespace {

using std::chrono::steady_clock;

constexpr std::chrono::milliseconds IdlePollInterval{100};

// "Two Words" gives "two-words".
std::string FolderName(const std::string& title) {
    std::string name = ReplaceAll(title, " ", "-");
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

bool IsOffscreen() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return driver && driver == std::string_view("offscreen");
}

bool IsDismissal(const InputEvent& event) {
    if (const auto* key = std::get_if<KeyInput>(&event)) return key->isDown;
    const auto* pointer = std::get_if<PointerInput>(&event);
    return pointer && pointer->kind == PointerInput::Kind::Down;
}

// Shows the message until the player dismisses it. The system's message box may lack the language's letters, or any
// font at all, so it serves only where this cannot: also where the files that the layout needs are the damaged ones,
// when the message that it would have shown is the one passed on.
void ShowInWindow(const std::string& message, Display& display, SystemEvents& events) {
    try {
        const Handle<Object> layout = Templates::Find("Layouts/Stopped");
        if (!layout) throw std::runtime_error(message);
        layout->Clone().Find("message")->Get<Label>()->SetText(message);
    } catch (const std::exception&) {
        throw std::runtime_error(message);
    }
    Audio::StopMusic();
    for (; !events.IsQuitRequested() && std::ranges::none_of(Input::BeginFrame(), IsDismissal); events.Poll()) {
        display.Attach();
        Layout::UpdateAll();
        display.Draw();
        display.Finish();
        std::this_thread::sleep_for(IdlePollInterval);
    }
}

// Runs until the window is closed or the game aborts.
void Loop(Engine& engine, Display& display, SystemEvents& events) {
    const auto frameTime = [] {
        return steady_clock::duration(std::chrono::seconds(1)) / std::max(Time::FrameRate(), 1);
    };
    steady_clock::time_point due = steady_clock::now(), last = due - frameTime();

    for (events.Poll(); !events.IsQuitRequested(); events.Poll()) {
        if (events.IsSuspended()) {
            std::this_thread::sleep_for(IdlePollInterval);
            continue;
        }
        // The window may have been resized.
        display.Attach();
        const auto now = steady_clock::now();
        engine.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count(), [&] { display.Draw(); });
        if (Application::Current().abortMessage) return;

        // A late frame is not made up for by hurrying the next ones. One that is on time is shown at once; a late one
        // is finished while the next is updated.
        due = std::max(due + frameTime(), steady_clock::now());
        if (steady_clock::now() < due) display.Finish();
        std::this_thread::sleep_until(due);
    }
}

int Play(const std::string& title, const std::string& firstScene, const std::function<std::string()>& whyBusy) {
    // Declared first, since they must outlive the engine.
    Files::FileLock lock;
    std::optional<Display> display;
    std::optional<AudioDevice> audio;
    Engine engine(SystemEnvironment(FolderName(title)));
    CrashReport::Install(title, Env().dataFolder);
    if (!Resources::Exists("Scenes/" + firstScene))
        throw std::runtime_error(fmt::format("The game's files are missing from {}.", Env().resourceFolder));
    // Before the game has touched the data folder.
    if (!lock.TryLock(Env().dataFolder + "/" + std::string(LockFileName))) {
        const std::string message = whyBusy ? whyBusy() : "";
        Application::Current().Abort(message.empty() ? "The game is already running." : message);
    } else {
        Preferences::RemoveLeftovers();
    }

    display.emplace(title);
    display->SetIcon("ui/app_icon");
    audio.emplace();
    const bool isRefused = Application::Current().abortMessage.has_value();
    if (!isRefused) Scenes::Load(firstScene);
    SystemEvents events(*display);
    if (!isRefused) Loop(engine, *display, events);

    const auto& message = Application::Current().abortMessage;
    if (!message) return EXIT_SUCCESS;
    if (IsOffscreen()) throw std::runtime_error(*message);
    ShowInWindow(*message, *display, events);
    fmt::print(stderr, "{}: {}\n", title, *message);
    return EXIT_FAILURE;
}

}  // namespace

int RunGame(const std::string& title, const std::string& firstScene, const std::function<std::string()>& whyBusy) {
    int status = EXIT_FAILURE;
    // Until the data folder is known, a report goes to standard error alone.
    CrashReport::Install(title, "");
    try {
        status = Play(title, firstScene, whyBusy);
    } catch (const std::exception& failure) {
        CrashReport::Write(failure.what());
        // This fails quietly where there is no desktop.
        if (!IsOffscreen()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), failure.what(), nullptr);
    }
    SDL_Quit();
    return status;
}

}  // namespace loam
