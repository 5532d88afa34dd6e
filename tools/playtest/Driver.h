// Runs the real game offscreen on a virtual clock and acts on it as a player does, through input events alone.
// Nothing is drawn unless a picture is asked for. Whatever cannot be done, and every exception that escapes inside the
// game, throws Failure.
#pragma once

#include <optional>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "framework/util/GenericPool.h"

namespace loam::playtest {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line for each pool, which names it.
std::string DescribePoolShortfalls(const NameMap<PoolShortfall>& pools);

class Driver {
public:
    // What the next start of the game finds around it.
    struct Surroundings {
        std::string dataFolder, pictureFolder;
        std::string firstScene = "Title";
        std::string locale = "en";
        Vec2i screenSize{720, 1280};
        std::uint32_t seed = 1;
        // Resources to use in place of the packed ones.
        NameMap<std::string> overlays;
        // Whether the system's opener answers that it could not open a link, as when no browser will run.
        bool isOpenerRefusing = false;
        // Whether the system has no browser at all, so that the game does not ask its opener.
        bool isBrowserMissing = false;
    };

    explicit Driver(Surroundings surroundings) : surroundings(std::move(surroundings)) {}

    static std::string ResourceFolder();

    // Starts the game unless it is running.
    void Start();
    // Ends the game as a kill would: nothing more is saved.
    void Stop();
    bool IsRunning() const { return m_Engine.has_value(); }

    // One frame at the game's own frame rate, unless a length is given.
    void Step(std::optional<float> seconds = {});
    void Wait(float seconds);
    // Steps until `obstacle` gives an empty text, and fails with its last text after that many seconds.
    void WaitOut(const std::function<std::string()>& obstacle, float seconds);

    // Screen points, from the lower left corner.
    void Press(Vec2 point, int pointer = MouseLeft);
    void MoveTo(Vec2 point, float seconds = 0, int pointer = MouseLeft);
    void Release(int pointer = MouseLeft);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, float seconds);
    // Presses the first point, moves on to each next one, and lets go.
    void Trace(const std::vector<Vec2>& points);
    void Wheel(Vec2 point, float steps);
    void PressKey(Key key);

    void Suspend();
    void Resume();
    // As when the player resizes the window.
    void Resize(Vec2i size);
    void MoveWallClock(double seconds) { m_UnixSeconds += seconds; }

    Display& GetDisplay();
    // Writes <picture folder>/<name>.png.
    void Screenshot(const std::string& name);

    // From now on takes a numbered picture at every so many frames; 0 stops it.
    void Film(int everyFrames) { m_FilmInterval = everyFrames; }
    // From now on notes after every frame where the node is on the screen, whenever it is shown. Watching it again
    // starts afresh.
    void Watch(const std::string& path);
    // Empty while a watched node has stayed where it was first seen, else where it went first.
    std::string Movement(const std::string& path) const;

    std::int64_t Frames() const { return m_Frames; }
    double GameSeconds() const { return m_GameSeconds; }
    int Pictures() const { return m_Pictures; }
    // The links that the game has opened, and the resources of the sounds that it has played in this run.
    const std::vector<std::string>& OpenedLinks() const { return m_OpenedLinks; }
    const NameMap<int>& SoundsPlayed() const { return m_SoundsPlayed; }
    // The pools that have run short in all starts so far: handed out a copy still in use, or had none free.
    const NameMap<PoolShortfall>& PoolsRunShort() const { return m_PoolsRunShort; }

    Surroundings surroundings;
    // Before the first frame of each start, before each press, and with each picture taken.
    Action onStart, onPress;
    std::function<void(const Picture&)> onPicture;
    // When set, it steps the engine in the driver's place, and may draw or time the frame.
    std::function<void(Engine& engine, float seconds)> runFrame;
    // With every input event, as it is handed to the game for the next frame.
    std::function<void(const InputEvent&)> onFeed;
    // After every frame: a text that it gives fails the frame with it.
    std::function<std::string()> checkFrame;

private:
    void Feed(PointerInput::Kind kind, int pointer);
    void Send(const InputEvent& event);
    void ThrowEscapedErrors();
    void CollectPoolShortfalls();
    void NoteWatched();

    struct Watched {
        std::optional<Rect> first;
        std::string moved;
    };

    std::vector<std::string> m_Errors, m_OpenedLinks;
    NameMap<int> m_SoundsPlayed;
    NameMap<PoolShortfall> m_PoolsRunShort;
    std::map<int, Vec2> m_PointerPositions;
    // Wednesday 15 May 2024 at noon, UTC.
    double m_UnixSeconds = 1715774400;
    double m_GameSeconds = 0;
    std::int64_t m_Frames = 0;
    int m_FilmInterval = 0;
    NameMap<Watched> m_Watched;
    int m_Pictures = 0, m_Starts = 0;
    std::optional<Display> m_Display;
    std::optional<Engine> m_Engine;
};

}  // namespace loam::playtest
