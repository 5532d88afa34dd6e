/*
 * Holds the display's size and the wished width for the run, works out the picture's size from
 * them on each request, and writes captures through a routine.
 */
#include "engine/render/Screen.h"

#include <system_error>

#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Files.h"
#include "engine/time/Routine.h"

namespace loam::Screen {
namespace {

struct State {
    Vec2i display{720, 1280};
    int renderWidth = 0;
};

// The path is taken by value because the routine outlives the call that starts it.
Routine WriteCapture(std::string path) {
    co_await EndOfFrame();
    if (!Env().capturePng) co_return;
    // A full disk or a folder in the picture's place leaves no picture, which its reader finds missing.
    try {
        Files::WriteAtomically(path, Env().capturePng());
    } catch (const std::system_error& error) {
        fmt::print(stderr, "note: the picture was not written: {}\n", error.what());
    }
}

}  // namespace

Vec2i Size() {
    const auto& [display, width] = PerRun<State>();
    // A width of 0 means the display's own. On 1080 x 1920, a width of 540 gives 540 x 960.
    if (width <= 0 || width >= display.x) return display;
    return {width, std::max(display.y * width / display.x, 1)};
}

void SetDisplaySize(Vec2i size) {
    PerRun<State>().display = glm::max(size, Vec2i(1));
}

void SetRenderWidth(int width) {
    PerRun<State>().renderWidth = width;
}

RoutineHandle CaptureToFile(std::string path) {
    return StartRoutineOn(Application::Current(), WriteCapture(std::move(path)));
}

}  // namespace loam::Screen
