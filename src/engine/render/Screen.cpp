#include "engine/render/Screen.h"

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

Routine WriteCapture(std::string path) {
    co_await EndOfFrame();
    if (Env().capturePng) Files::WriteAtomically(path, Env().capturePng());
}

}  // namespace

Vec2i Size() {
    const auto& [display, width] = PerRun<State>();
    if (width <= 0 || width >= display.x) return display;
    return {width, std::max(display.y * width / display.x, 1)};
}

void SetDisplaySize(Vec2i size) {
    PerRun<State>().display = glm::max(size, Vec2i(1));
}

void SetRenderWidth(int width) {
    PerRun<State>().renderWidth = width;
}

void CaptureToFile(std::string path) {
    StartRoutineOn(Application::Current(), WriteCapture(std::move(path)));
}

}  // namespace loam::Screen
