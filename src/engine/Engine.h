// One run of the game. Only one Engine exists at a time, and destroying it tears down every scene, routine, tween and
// singleton, so that another can start afresh. Whoever owns it supplies the time and calls Step once a frame.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Environment.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace loam {

// The owner of whatever belongs to the application as a whole, and its link to the program around it.
struct Application : Tracked {
    static Application& Current();

    // Ends the game at the end of the frame; the program shows the message and exits with a failure.
    void Abort(std::string message) { abortMessage = abortMessage.value_or(std::move(message)); }

    // The window was minimised, or the application went to the background.
    Event<> onSuspend;
    // It has the focus again.
    Event<> onResume;
    // The screen took another size (Screen::Size), which a window or a render width gives. It is told after the
    // frame's start hooks, so that what fits itself to the screen when it starts and on this event is fitted before
    // anything updates; and again before layout, if an update changed the size.
    Event<Vec2i> onResize;
    std::optional<std::string> abortMessage;
};

class Engine {
public:
    explicit Engine(Environment environment);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Runs one frame that took `realSeconds`. `draw`, when given, is called at the frame's drawing stage.
    void Step(float realSeconds, const Action& draw = {});
};

}  // namespace loam
