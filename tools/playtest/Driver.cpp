/*
 * Runs the game's engine one frame at a time and turns taps, drags and keys into input events.
 * Time passes only through Step, which advances both clocks, runs the frame, then gathers what
 * went wrong in it. Errors inside the game reach a callback that just stores them, and
 * ThrowEscapedErrors turns them into a Failure once control is back in the driver. Start and Stop
 * create and destroy the engine, while the display, clocks, watched nodes and most counts stay
 * with the driver across restarts.
 */
#include "Driver.h"

#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "Nodes.h"
#include "engine/audio/Audio.h"
#include "engine/net/Http.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"

namespace loam::playtest {

std::string Driver::ResourceFolder() {
    // Resolving the link to the running program finds the folder beside it, whatever the working
    // directory is.
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "resources";
}

void Driver::Start() {
    if (m_Engine) return;
    // The seed differs at each start yet repeats from one session to the next: with seed 1 the
    // starts get 1, 7920, 15839.
    m_Engine.emplace(Environment{
        .resourceFolder = ResourceFolder(),
        .dataFolder = surroundings.dataFolder,
        .locale = surroundings.locale,
        .randomSeed = surroundings.seed + 7919 * m_Starts++,
        .wallClock = [this] { return static_cast<std::int64_t>(m_UnixSeconds * 1000); },
        .openUrl =
            [this](const std::string& url) {
                // A link is noted even when the opener then refuses it.
                m_OpenedLinks.push_back(url);
                return !surroundings.isOpenerRefusing;
            },
        .hasBrowser = [this] { return !surroundings.isBrowserMissing; },
        .onError = [this](std::string_view message) { m_Errors.emplace_back(message); },
    });
    // Overlays go in before the first scene is loaded, so that it already finds them.
    for (const auto& [name, content] : surroundings.overlays) Resources::Overlay(name, content);
    if (onStart) onStart();
    m_SoundsPlayed.clear();
    Audio::OnPlay().Add(Application::Current(), [this](const std::string& sound) { ++m_SoundsPlayed[sound]; });

    // The display may be left from an earlier start with another size, so the size is set again.
    GetDisplay().SetOffscreenSize(surroundings.screenSize);
    GetDisplay().Attach();
    Scenes::Load(surroundings.firstScene);
    Step();
}

// Leaves surroundings.screenSize alone, so the next start goes back to that size.
void Driver::Resize(Vec2i size) {
    GetDisplay().SetOffscreenSize(size);
    GetDisplay().Attach();
}

void Driver::Stop() {
    // The counts must be taken before the engine goes. Errors are thrown after it, so those raised
    // while it ends are reported too.
    CollectPoolShortfalls();
    m_Engine.reset();
    ThrowEscapedErrors();
}

void Driver::ThrowEscapedErrors() {
    if (m_Errors.empty()) return;
    // The exchange empties the list before the throw, so no error is reported twice.
    throw Failure(fmt::format("escaped exception: {}", fmt::join(std::exchange(m_Errors, {}), "; ")));
}

// The game's count ends with its run, so it is taken after every frame.
void Driver::CollectPoolShortfalls() {
    if (!m_Engine) return;
    // Taking the counts also clears them, which lets the times be added up: 2 and then 3 make 5,
    // while mostInUse keeps the highest.
    for (const auto& [name, shortfall] : std::exchange(PoolShortfalls(), {})) {
        PoolShortfall& all = m_PoolsRunShort[name];
        all.times += shortfall.times;
        all.size = shortfall.size;
        all.mostInUse = std::max(all.mostInUse, shortfall.mostInUse);
    }
}

std::string DescribePoolShortfalls(const NameMap<PoolShortfall>& pools) {
    std::string lines;
    for (const auto& [name, shortfall] : pools)
        lines += fmt::format("{}{} ran short {} times, with {} of its {} copies in use at worst",
                             lines.empty() ? "" : "\n", name, shortfall.times, shortfall.mostInUse, shortfall.size);
    return lines;
}

void Driver::Step(std::optional<float> seconds) {
    const float length = seconds.value_or(1.f / static_cast<float>(Time::FrameRate()));
    // The network runs on real time, so the virtual clock keeps pace with it meanwhile.
    if (Http::IsBusy()) std::this_thread::sleep_for(std::chrono::duration<float>(length));
    // The clocks move before the frame, so the game reads the new time within it.
    m_UnixSeconds += length;
    m_GameSeconds += length;
    ++m_Frames;
    runFrame ? runFrame(m_Engine.value(), length) : m_Engine.value().Step(length);
    CollectPoolShortfalls();
    ThrowEscapedErrors();
    NoteWatched();
    if (checkFrame)
        if (std::string fault = checkFrame(); !fault.empty()) throw Failure(std::move(fault));
    // The interval is tested first because a remainder by 0 is undefined. An interval of 10 takes
    // frames 10, 20 and so on.
    if (m_FilmInterval > 0 && m_Frames % m_FilmInterval == 0) Screenshot(fmt::format("film-{:06}", m_Frames));
    if (const auto& message = Application::Current().abortMessage) throw Failure("the game stopped: " + *message);
}

void Driver::Wait(float seconds) {
    // Runs whole frames, so it may overshoot: 0.02 seconds at 60 frames a second takes two.
    for (const double end = m_GameSeconds + seconds; m_GameSeconds < end;) Step();
}

// The obstacle is tested before the deadline and before any step. With 0 seconds this is a single
// test that runs no frame.
void Driver::WaitOut(const std::function<std::string()>& obstacle, float seconds) {
    for (const double end = m_GameSeconds + seconds;; Step()) {
        const std::string reason = obstacle();
        if (reason.empty()) return;
        if (m_GameSeconds >= end) throw Failure(reason);
    }
}

void Driver::Send(const InputEvent& event) {
    if (onFeed) onFeed(event);
    Input::Feed(event);
}

void Driver::Feed(PointerInput::Kind kind, int pointer) {
    Send(PointerInput{kind, pointer, m_PointerPositions[pointer]});
    Step();
}

void Driver::Press(Vec2 point, int pointer) {
    if (onPress) onPress();
    m_PointerPositions[pointer] = point;
    // A mouse is first moved to the point in a frame of its own; a finger (0 and up) goes straight
    // down.
    if (pointer < 0) Feed(PointerInput::Kind::Move, pointer);
    Feed(PointerInput::Kind::Down, pointer);
}

void Driver::MoveTo(Vec2 point, float seconds, int pointer) {
    const Vec2 from = m_PointerPositions[pointer];
    // At 60 frames a second 0.08 seconds gives 4.8, cut to 4 frames. The minimum of 1 makes a move
    // of 0 seconds a jump.
    const int frames = std::max(static_cast<int>(seconds * static_cast<float>(Time::FrameRate())), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        m_PointerPositions[pointer] = Lerp(from, point, static_cast<float>(frame) / static_cast<float>(frames));
        Feed(PointerInput::Kind::Move, pointer);
    }
}

void Driver::Release(int pointer) {
    Feed(PointerInput::Kind::Up, pointer);
}

void Driver::Tap(Vec2 point) {
    Press(point);
    Release();
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void Driver::Trace(const std::vector<Vec2>& points) {
    constexpr float SecondsPerPoint = 0.08f;
    Press(points.front());
    for (const Vec2& point : points) MoveTo(point, SecondsPerPoint);
    Release();
}

void Driver::Wheel(Vec2 point, float steps) {
    // The wheel event carries no position, so the pointer has to be there first.
    MoveTo(point);
    Send(WheelInput{{0, steps}});
    Step();
}

void Driver::PressKey(Key key) {
    for (const bool isDown : {true, false}) {
        Send(KeyInput{key, isDown});
        Step();
    }
}

void Driver::Suspend() {
    Application::Current().onSuspend();
    // No frame follows here to report the errors, as Step does in Resume.
    ThrowEscapedErrors();
}

void Driver::Resume() {
    Application::Current().onResume();
    Step();
}

void Driver::Watch(const std::string& path) {
    m_Watched[path] = {};
    if (m_Engine) NoteWatched();
}

std::string Driver::Movement(const std::string& path) const {
    const auto found = m_Watched.find(path);
    if (found == m_Watched.end()) throw Failure(path + " is not watched");
    return found->second.moved;
}

void Driver::NoteWatched() {
    // Less than half a pixel is no move that anyone could see.
    constexpr float Tolerance = 0.5f;
    const auto describe = [](const Rect& rect) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.min.x, rect.min.y, rect.size.x, rect.size.y);
    };
    for (auto& [path, watched] : m_Watched) {
        // Once a move is noted the node is not looked up again, so the first move stands.
        const Object* node = watched.moved.empty() ? FindShown(path) : nullptr;
        if (!node) continue;
        const Rect rect = ScreenRect(*node);
        // Later frames compare with the first sighting, not the previous frame, so slow drift adds
        // up: 0.2 pixels a frame is noted at the third. Hiding does not reset it.
        if (!watched.first) {
            watched.first = rect;
        } else if (glm::any(glm::greaterThan(glm::abs(rect.min - watched.first->min), Vec2(Tolerance))) ||
                   glm::any(glm::greaterThan(glm::abs(rect.size - watched.first->size), Vec2(Tolerance)))) {
            watched.moved =
                fmt::format("moved at frame {} from {} to {}", m_Frames, describe(*watched.first), describe(rect));
        }
    }
}

Display& Driver::GetDisplay() {
    return m_Display ? *m_Display : m_Display.emplace(surroundings.screenSize);
}

void Driver::Screenshot(const std::string& name) {
    const std::string path = fmt::format("{}/{}.png", surroundings.pictureFolder, name);
    if (onPicture) {
        const Picture picture = GetDisplay().Capture();
        Files::WriteAtomically(path, picture.ToPng());
        onPicture(picture);
    } else {
        Files::WriteAtomically(path, GetDisplay().CapturePng());
    }
    ++m_Pictures;
    // Drawing can raise errors outside a frame, so they are checked here as well.
    ThrowEscapedErrors();
}

}  // namespace loam::playtest
