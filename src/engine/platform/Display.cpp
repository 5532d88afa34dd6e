#include "engine/platform/Display.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <GLES3/gl3.h>
// It needs the declarations above.
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <fmt/core.h>
#ifdef __linux__
#include <dlfcn.h>
#include <sched.h>
#endif

#include "engine/Engine.h"
#include "engine/core/Environment.h"
#include "engine/core/Strings.h"
#include "engine/platform/Heap.h"
#include "engine/platform/WindowSystemErrors.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlPainter.h"

namespace loam {
namespace {

constexpr float NarrowestAspect = 9 / 21.f, WidestAspect = 3 / 4.f;
// What a frame spends at most on building the driver's programs ahead, once its picture is handed over, past the one
// draw that may overrun it. A frame of the splash has that to spare at its pace.
constexpr double BuildAheadSeconds = 0.012;
// Rows read back at once for a capture: few calls, and little memory beside the picture.
constexpr int CaptureBandRows = 64;
// The parts of a window's picture that are shown each on its own, at most.
constexpr size_t MostPartsShownApart = 4;

[[noreturn]] void FailToOpen() {
    throw std::runtime_error(
        fmt::format("The game needs a display with OpenGL ES 3.0 and could not open one ({}).", SDL_GetError()));
}

Vec2i FitToDesktop(glm::ivec4 frame = glm::ivec4(0)) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Display::FitWindow({720, 1280});
    return Display::FitWindow({desktop.w, desktop.h}, frame);
}

// The window system frames a window once it is shown, and only then tells how thick the frame is; with no window
// manager there is none. A window that fits only without its frame is made smaller to fit with it, and centred again.
void FitFrameToDesktop(SDL_Window* window) {
    glm::ivec4 frame(0);
    for (int tries = 0; tries < 20; ++tries) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &frame[0], &frame[1], &frame[2], &frame[3]) != 0) return;
        if (frame != glm::ivec4(0)) break;
        SDL_Delay(10);
    }
    const Vec2i fit = FitToDesktop(frame);
    Vec2i size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (fit.y >= size.y) return;
    SDL_SetWindowSize(window, fit.x, fit.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Without a graphics card, Mesa paints with a thread for each core, and the game's next frame is updated while they
// paint the last one (see Draw). One core is left to the game, so that neither waits on the other. A setting of the
// player's own is kept.
void LeaveACoreToTheGame() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > 1) ::setenv("LP_NUM_THREADS", std::to_string(cores - 1).c_str(), false);
}

// Mesa starts its painting threads with the first context, and they take the scheduling policy of the thread that
// makes it. Each frame wakes them all at once (see Draw): as ordinary threads, those woken on the game's core would
// take it from the game for a slice of several milliseconds, while as batch threads they wait for a free core or for
// the game's turn to end. Their share of the processor stays the same.
class PaintersAsBatch {
public:
    PaintersAsBatch() : m_IsBatch(SetBatch(true)) {}
    ~PaintersAsBatch() {
        if (m_IsBatch) SetBatch(false);
    }
    PaintersAsBatch(const PaintersAsBatch&) = delete;
    PaintersAsBatch& operator=(const PaintersAsBatch&) = delete;

private:
    // Of the calling thread alone.
    static bool SetBatch([[maybe_unused]] bool isBatch) {
#ifdef __linux__
        const sched_param none{};
        return ::sched_setscheduler(0, isBatch ? SCHED_BATCH : SCHED_OTHER, &none) == 0;
#else
        return false;
#endif
    }

    bool m_IsBatch;
};

struct Video {
    explicit Video(bool isOffscreen) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (isOffscreen) {
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen();
        // Without a desktop SDL falls back on this driver, and the game would run where nobody can see it.
        if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no desktop was found");
            FailToOpen();
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

struct Display::Context {
    Context(const std::string& title, bool isOffscreen) : video(isOffscreen), isOffscreen(isOffscreen) {
        GiveLargeBlocksBack();
        LeaveACoreToTheGame();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        // What needs depth is painted offscreen first.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RELEASE_BEHAVIOR, SDL_GL_CONTEXT_RELEASE_BEHAVIOR_NONE);

        const Vec2i size = isOffscreen ? Vec2i(16) : FitToDesktop();
        {
            // On a desktop, SDL makes a first context of its own with the window.
            const PaintersAsBatch painters;
            window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
            if (window) gl.reset(SDL_GL_CreateContext(window.get()));
        }
        if (!gl) FailToOpen();
        if (isOffscreen) return;
        SDL_SetWindowMinimumSize(window.get(), 180, 320);
        FitFrameToDesktop(window.get());
        KeepOwnPace();
        MakePresenter();
    }

    // Shows the last picture. Offscreen the wait for it stands for the one in showing a window's picture, so that both
    // cost the same.
    // `parts`, in the window's pixels from its lower left, are all that changed since the picture shown last, or
    // none where that is not known.
    void Show(bool isHoldingWork, const std::optional<std::vector<GlPainter::WindowPart>>& parts) {
        if (isOffscreen) return pictureDone.Wait();
        // The game's context would hand over what it holds and wait for the driver to paint that too.
        const bool isPresenting = isHoldingWork && presenter && SDL_GL_MakeCurrent(window.get(), presenter.get()) == 0;
        Present(parts);
        if (isPresenting && SDL_GL_MakeCurrent(window.get(), gl.get()) != 0)
            throw std::runtime_error(fmt::format("The game lost its drawing context ({}).", SDL_GetError()));
    }
    // Whether the window's picture being painted holds the one shown last, all of it.
    bool IsLastHeld() const { return isLastHeld; }

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(SDL_GLContext)> gl{nullptr, SDL_GL_DeleteContext};
    // Another context of the window, which only shows its pictures, so that the game's context may hold painting that
    // is not handed over yet. None where leaving a context would hand over what it holds.
    std::unique_ptr<void, void (*)(SDL_GLContext)> presenter{nullptr, SDL_GL_DeleteContext};
    bool isOffscreen = false;
    // When the driver has done the last picture, offscreen, and the world that was last handed over.
    GlFence pictureDone, sourcesDone;
    // Of the window's picture when it was last painted.
    Vec2i paintedSize{0};

private:
    // A picture that changed in parts is shown by copying just those, where the system can: the window's picture
    // being painted then stays as it is, rather than becoming one of unknown content as a swap leaves it, so that the
    // next picture needs only its own changes copied into it. Without a graphics card, copying the whole picture into
    // the window and the window to the screen was most of what a paused battle cost in every frame.
    void Present(const std::optional<std::vector<GlPainter::WindowPart>>& parts) {
        if (!copySubBuffer) copySubBuffer = FindCopySubBuffer();
        isLastHeld = parts && *copySubBuffer;
        if (!isLastHeld) return SDL_GL_SwapWindow(window.get());
        const WindowSystemErrors::Trap trap;
        if (parts->size() <= MostPartsShownApart) {
            for (const GlPainter::WindowPart& part : *parts) (*copySubBuffer)(part);
        } else {
            // Each copy waits for the driver and hands the system a picture of its own, so many are shown as the one
            // rectangle round them all, which the window's picture holds as well.
            Vec2i min = parts->front().min, max = min;
            for (const GlPainter::WindowPart& part : *parts) {
                min = glm::min(min, part.min);
                max = glm::max(max, part.min + part.size);
            }
            (*copySubBuffer)({min, max - min});
        }
        // A window made smaller while it was painted has a picture smaller than the parts, which the system refuses
        // to copy: the whole picture is shown instead.
        if (trap.HasFailed()) {
            isLastHeld = false;
            SDL_GL_SwapWindow(window.get());
        }
    }

    // Through GLX's copy of a part, where SDL made the context with GLX and it has that. Its functions are looked up
    // only in a library that is loaded already.
    static std::function<void(const GlPainter::WindowPart&)> FindCopySubBuffer() {
        using CurrentContext = void* (*)();
        using CurrentDisplay = void* (*)();
        using CurrentDrawable = unsigned long (*)();
        using QueryContext = int (*)(void*, void*, int, int*);
        using QueryExtensions = const char* (*)(void*, int);
        using ProcAddress = void (*(*)(const unsigned char*))();
        using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
        constexpr int GlxScreen = 0x800C;
        void* glx = ::dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!glx) glx = ::dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!glx) return {};
        const auto context = reinterpret_cast<CurrentContext>(::dlsym(glx, "glXGetCurrentContext"));
        const auto display = reinterpret_cast<CurrentDisplay>(::dlsym(glx, "glXGetCurrentDisplay"));
        const auto drawable = reinterpret_cast<CurrentDrawable>(::dlsym(glx, "glXGetCurrentDrawable"));
        const auto queryContext = reinterpret_cast<QueryContext>(::dlsym(glx, "glXQueryContext"));
        const auto extensions = reinterpret_cast<QueryExtensions>(::dlsym(glx, "glXQueryExtensionsString"));
        const auto address = reinterpret_cast<ProcAddress>(::dlsym(glx, "glXGetProcAddressARB"));
        int screen = 0;
        // GLX hands out a function for any name, so the extension must be a word of the screen's list.
        if (!context || !display || !drawable || !queryContext || !extensions || !address || !context() ||
            drawable() == 0 || queryContext(display(), context(), GlxScreen, &screen) != 0)
            return {};
        const char* list = extensions(display(), screen);
        if (!list || std::ranges::count(Split(list, " "), std::string_view("GLX_MESA_copy_sub_buffer")) == 0) return {};
        const auto copy =
            reinterpret_cast<CopySubBuffer>(address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        if (!copy || !WindowSystemErrors::InstallForX()) return {};
        return [=, window = drawable()](const GlPainter::WindowPart& part) {
            copy(display(), window, part.min.x, part.min.y, part.size.x, part.size.y);
        };
    }

    std::optional<std::function<void(const GlPainter::WindowPart&)>> copySubBuffer;
    bool isLastHeld = false;

    // Of the current context. The main loop keeps the pace itself; waiting for the monitor only prevents tearing.
    static void KeepOwnPace() {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(0);
    }

    void MakePresenter() {
        presenter.reset(SDL_GL_CreateContext(window.get()));
        if (presenter) KeepOwnPace();
        SDL_GL_MakeCurrent(window.get(), gl.get());
        GLint release = GL_CONTEXT_RELEASE_BEHAVIOR_FLUSH_KHR;
        if (SDL_GL_ExtensionSupported("GL_KHR_context_flush_control"))
            glGetIntegerv(GL_CONTEXT_RELEASE_BEHAVIOR_KHR, &release);
        if (release != GL_NONE) presenter.reset();
    }
};

Display::Display(const std::string& title)
    : m_Context(std::make_unique<Context>(title, false)),
      m_Painter(std::make_unique<GlPainter>()),
      m_Frame(std::make_unique<Frame>()) {}

Display::Display(Vec2i offscreenSize)
    : m_OffscreenSize(offscreenSize),
      m_Context(std::make_unique<Context>("", true)),
      m_Painter(std::make_unique<GlPainter>()),
      m_Frame(std::make_unique<Frame>()) {}

Display::~Display() = default;

void Display::Attach() {
    Screen::SetDisplaySize(PictureArea(SizeInPixels()).size);
    Env().capturePng = [this] { return CapturePng(); };
}

void Display::SetIcon(std::string_view spriteName) {
    const Sprite* sprite = Sprite::Find(spriteName);
    if (!sprite) return;
    const PackedPicture page(sprite->texture->resource);
    const Vec2i min = glm::round(sprite->uv.min * Vec2(page.Size())),
                size = glm::round(sprite->uv.size * Vec2(page.Size()));
    const Picture atlas = page.ReadWhole();
    std::vector<std::uint8_t> pixels;
    for (std::ptrdiff_t y = min.y + size.y - 1; y >= min.y; --y)
        std::copy_n(atlas.pixels.begin() + (y * atlas.size.x + min.x) * 4, size.x * 4, std::back_inserter(pixels));
    // The system wants straight alpha.
    for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += 4)
        for (int i = 0; i < 3 && pixel[3] > 0; ++i) pixel[i] = static_cast<std::uint8_t>(pixel[i] * 255 / pixel[3]);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_Context->window.get(), icon);
    SDL_FreeSurface(icon);
}

void Display::BuildFrame() {
    const auto threadSeconds = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = threadSeconds();
    m_Frame->Build();
    m_Cost = {.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              .buildCpuSeconds = threadSeconds() - startCpu};
}

// The driver paints with threads of its own, which would otherwise wait while the game updates and builds the lists,
// and the game would wait while they paint. So a frame is handed over with a flush, and the frame before is finished
// only once the next one's lists are built and uploaded: the two overlap by that much. It is finished before anything
// else is painted, so that the textures which the next frame lets go are freed at once rather than after the frame
// that still uses them. Where the frame needs no new texture, the picture that its effect reads, such as the world, is
// painted before that, and handed over as soon as the frame before is shown: the driver's threads then go on with it at
// once rather than wait for the game to paint it. Before that the game waits for the last world to be done, so that
// the driver paints the new one in that one's place rather than take more memory. A window that has changed its size
// shows its last picture from the game's context, which painted it at the old size.
// The picture shows one frame later when the game is too slow for its pace; RunGame finishes each frame at once when
// it has time to spare.
void Display::Draw() {
    const Cost last = m_Cost;
    BuildFrame();
    const Vec2i size = SizeInPixels();
    const bool isWindow = m_OffscreenSize == Vec2i(0);
    const Rect area = isWindow ? PictureArea(size) : Rect{{0, 0}, Screen::Size()};
    const size_t look = m_Painter->LookOf(*m_Frame, Screen::Size(), area);
    const bool isSameRun = m_Shown.run.IsAlive() && m_Shown.run == Application::Current().GetLife();
    if (isSameRun && m_Shown.isExact && m_Shown.look == look) {
        // The picture that is still being painted shows this frame too, and the building ahead goes on beside it.
        Finish();
        m_Cost = {.drawCalls = last.drawCalls,
                  .buildSeconds = m_Cost.buildSeconds,
                  .keptLayers = last.keptLayers,
                  .paintedShare = last.paintedShare,
                  .isRepeated = true,
                  .buildCpuSeconds = m_Cost.buildCpuSeconds};
        m_Painter->BuildAhead(BuildAheadSeconds);
        return;
    }
    // The window keeps what it shows while it shows the frame before at this size, which a capture or a loss of the
    // window's picture forgets, and the painter finds nothing changed that shows.
    const bool mayKeepWindow = isSameRun && m_Shown.windowSize == size;
    m_Shown = {look, isSameRun && m_Shown.look == look, Application::Current().GetLife(), size};

    m_Painter->Prepare(*m_Frame, Screen::Size());
    const bool canPaintSourcesFirst = m_Context->isOffscreen || m_Context->presenter;
    const bool mayPaintSourcesFirst =
        canPaintSourcesFirst && (m_Context->isOffscreen || size == std::exchange(m_Context->paintedSize, size));
    if (mayPaintSourcesFirst) m_Context->sourcesDone.Wait();
    const bool isSourcesPainted = mayPaintSourcesFirst && m_Painter->PaintSourcesFirst(*m_Frame, Screen::Size());
    Show(isSourcesPainted);
    if (isSourcesPainted) m_Context->sourcesDone.Set();
    bool isPainted = true;
    if (isWindow)
        isPainted = m_Painter->PaintToWindow(*m_Frame, Screen::Size(), area, mayKeepWindow,
                                             mayKeepWindow && m_Context->IsLastHeld());
    else
        m_Painter->PaintOffscreen(*m_Frame, Screen::Size(), true);
    m_Cost.drawCalls = m_Painter->DrawCalls();
    m_Cost.keptLayers = m_Painter->KeptLayers();
    m_Cost.paintedShare = m_Painter->PaintedShare();
    if (m_Context->isOffscreen) m_Context->pictureDone.Set();
    // The next world then takes the place of this whole frame.
    if (canPaintSourcesFirst && !isSourcesPainted) m_Context->sourcesDone.Set();
    glFlush();
    // A window that keeps its picture has nothing new to show.
    m_IsPending = isPainted;
    m_PendingSize = size;
    m_Painter->BuildAhead(BuildAheadSeconds);
}

void Display::Finish() {
    Show(false);
}

// The parts lie within the window's picture as it was painted. One that has been made smaller since has them reach past
// its edge, and is shown whole.
void Display::Show(bool isHoldingWork) {
    if (!std::exchange(m_IsPending, false)) return;
    if (SizeInPixels() == m_PendingSize)
        m_Context->Show(isHoldingWork, m_Painter->WindowParts());
    else
        m_Context->Show(isHoldingWork, std::nullopt);
}

void Display::PaintToCapture() {
    // It paints the pictures that the next frame's effects may show.
    m_Shown = {};
    BuildFrame();
    Finish();
    m_Painter->PaintOffscreen(*m_Frame, Screen::Size(), false);
    m_Cost.drawCalls = m_Painter->DrawCalls();
    m_Cost.keptLayers = m_Painter->KeptLayers();
    m_Cost.paintedShare = m_Painter->PaintedShare();
}

Picture Display::Capture() {
    PaintToCapture();
    return m_Painter->ReadOffscreen(Screen::Size());
}

std::string Display::CapturePng() {
    PaintToCapture();
    const Vec2i size = Screen::Size();
    const size_t stride = size_t{4} * size.x;
    std::vector<std::uint8_t> band(stride * std::min(size.y, CaptureBandRows));
    // The rows are asked for from the top, and a band is read upward from its lowest row.
    int bandLowest = size.y;
    return EncodePng(size, [&](int rowFromTop, std::uint8_t* pixels) {
        const int row = size.y - 1 - rowFromTop;
        if (row < bandLowest) {
            bandLowest = std::max(row + 1 - CaptureBandRows, 0);
            m_Painter->ReadOffscreenRows(size, bandLowest, row + 1 - bandLowest, band.data());
        }
        std::copy_n(&band[stride * (row - bandLowest)], stride, pixels);
    });
}

Vec2i Display::FitWindow(Vec2i usable, glm::ivec4 frame) {
    const int width = usable.x - frame[1] - frame[3], height = usable.y - frame[0] - frame[2];
    // As tall as the desktop, and as wide as it is up to the widest picture laid out, 3:4, where the desktop stands
    // upright as a tablet's does; a landscape desktop gets a phone's 9:16. A desktop narrower than 9:21 gives a shorter
    // window.
    const int fit = std::max(std::min(height, width * 21 / 9), 320);
    const int widest = width <= height ? fit * 3 / 4 : fit * 9 / 16;
    return {std::clamp(width, (fit * 9 + 20) / 21, widest), fit};
}

Rect Display::PictureArea(Vec2i available) {
    const Vec2 whole = glm::max(available, 1);
    const Vec2 size = glm::min(whole, glm::ceil(Vec2(whole.y * WidestAspect, whole.x / NarrowestAspect)));
    return {glm::floor((whole - size) / 2.f), size};
}

Vec2i Display::SizeInPixels() const {
    Vec2i size = m_OffscreenSize;
    if (size == Vec2i(0)) SDL_GL_GetDrawableSize(m_Context->window.get(), &size.x, &size.y);
    return size;
}

Vec2 Display::WindowSize() const {
    Vec2i size = m_OffscreenSize;
    if (size == Vec2i(0)) SDL_GetWindowSize(m_Context->window.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

Vec2 Display::WindowToScreen(Vec2 fraction) const {
    const Vec2i pixels = SizeInPixels();
    const Rect area = PictureArea(pixels);
    return (Vec2(fraction.x, 1 - fraction.y) * Vec2(pixels) - area.min) / area.size * Vec2(Screen::Size());
}

}  // namespace loam
