/*
 * Tests the border between the game and the system: window shapes, SDL events, environment
 * settings, the browser opener and the release of library memory. The event tests push synthetic
 * SDL events, let the fixture's event object poll them, step the engine and then read the input
 * state, so a push has no effect before the next poll. Others change the process environment or
 * map real files, and put back or unmap what they changed.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/input/Typing.h"
#include "engine/platform/Heap.h"
#include "engine/platform/Links.h"
#include "engine/platform/SystemEnvironment.h"
#include "engine/platform/SystemEvents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Pointer.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class Platform : public RenderTest {
protected:
    // Polling before stepping matters: the poll takes the event from SDL's queue, and the step
    // lets the engine act on it.
    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        m_Events.Poll();
        Step();
    }
    void SendWindow(SDL_WindowEventID change) {
        Send({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(change)}});
    }
    void SendFinger(Uint32 type, SDL_FingerID finger) {
        Send({.tfinger = {.type = type, .fingerId = finger, .x = 0.5f, .y = 0.25f}});
    }

    SystemEvents m_Events{GetDisplay()};
};

TEST_F(Platform, ThePictureStaysPortrait) {
    EXPECT_EQ(Display::PictureArea({720, 1280}), (Rect{{0, 0}, {720, 1280}}));
    // The picture's width to height is held between 3:7 and 3:4. Here 1080 * 3 / 4 gives 810,
    // centred at (1920 - 810) / 2 = 555; below, 300 * 7 / 3 gives a height of 700.
    EXPECT_EQ(Display::PictureArea({1920, 1080}), (Rect{{555, 0}, {810, 1080}}));
    EXPECT_EQ(Display::PictureArea({300, 1000}), (Rect{{0, 150}, {300, 700}}));
}

// Woken for a frame, the driver's painting threads wait for a free core rather than take the game's.
TEST(Display, TheWindowTakesAllTheDesktopThatItsFrameLeaves) {
    struct Case {
        Vec2i usable;
        glm::ivec4 frame;
        Vec2i window;
    };
    for (const Case& c : {
             // The frame's first number and one other come off the height, the remaining two off
             // the width: 1280 - 24 - 2 = 1254 and 720 - 2 - 2 = 716. A landscape desktop gets a
             // 9:16 window, 1080 * 9 / 16 = 607 rounded down, while an upright one may fill up to
             // 3:4, as 960 x 1280 does. The last case shows that a tiny desktop still gets a
             // height of 320.
             Case{{720, 1280}, {0, 0, 0, 0}, {720, 1280}},
             Case{{1080, 1920}, {0, 0, 0, 0}, {1080, 1920}},
             Case{{720, 1680}, {0, 0, 0, 0}, {720, 1680}},
             Case{{1080, 2400}, {0, 0, 0, 0}, {1080, 2400}},
             Case{{1920, 1080}, {0, 0, 0, 0}, {607, 1080}},
             Case{{960, 1280}, {0, 0, 0, 0}, {960, 1280}},
             Case{{1200, 1280}, {0, 0, 0, 0}, {960, 1280}},
             Case{{720, 1280}, {24, 2, 2, 2}, {716, 1254}},
             Case{{720, 1680}, {24, 2, 2, 2}, {716, 1654}},
             Case{{1920, 1040}, {30, 4, 4, 4}, {565, 1006}},
             Case{{600, 1280}, {0, 0, 0, 0}, {600, 1280}},
             Case{{500, 1600}, {0, 0, 0, 0}, {500, 1166}},
             Case{{100, 100}, {0, 0, 0, 0}, {138, 320}},
         })
        EXPECT_EQ(Display::FitWindow(c.usable, c.frame), c.window) << c.usable.x << " x " << c.usable.y;
}

// The display is created first, so that the driver has started its threads. They are then found by
// name among the process's tasks, and their task ids serve to ask the scheduler, which works per
// thread on Linux.
TEST_F(Platform, TheDriversPaintersAreBatchThreadsAndTheGamesIsNot) {
    GetDisplay();
    EXPECT_EQ(::sched_getscheduler(0), SCHED_OTHER);
    int painters = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (!name.starts_with("llvmpipe-")) continue;
        ++painters;
        EXPECT_EQ(::sched_getscheduler(std::stoi(task.path().filename())), SCHED_BATCH) << name;
    }
    if (painters == 0) GTEST_SKIP() << "the driver paints without threads of its own";
}

TEST_F(Platform, PointersArriveInScreenPointsAndAreCancelledWithTheFocus) {
    AttachDisplay({1600, 800});
    Screen::SetRenderWidth(300);
    // The picture is 600 wide and starts at x 500 of the window. At a render width of 300 a point
    // is two pixels, so the mouse lands at (700 - 500) / 2 = 100 and, counted from the bottom,
    // (800 - 200) / 2 = 300.
    Send(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 700, .y = 200}});
    EXPECT_TRUE(Input::IsMouseDown());
    EXPECT_LT(glm::distance(Input::MousePosition(), Vec2(100, 300)), 0.01f);

    SendFinger(SDL_FINGERDOWN, 77);
    SendFinger(SDL_FINGERDOWN, 78);
    // Lifting the first finger frees pointer 0, which the third finger takes, while the list keeps
    // the order of arrival: pointer 1, then 0.
    SendFinger(SDL_FINGERUP, 77);
    SendFinger(SDL_FINGERDOWN, 79);
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].pointer, 1);
    EXPECT_EQ(Input::Touches()[1].pointer, 0);
    EXPECT_EQ(Input::Touches()[1].position, Vec2(150, 300));

    SendWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Input::IsMouseDown());
    EXPECT_TRUE(Input::Touches().empty());
}

// The system sends a finger's tap as the mouse too, and may send the mouse as a finger: either is one press, not two,
// so that a tap acts once, on what it pressed.
TEST_F(Platform, ATapThatTheSystemAlsoSendsAsAnotherDeviceIsOnePress) {
    // The real event and its echo are queued before one poll, so both are handled in the same
    // batch.
    const auto sendTogether = [this](std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) SDL_PushEvent(&event);
        m_Events.Poll();
        Step(2);
    };
    const auto finger = [](Uint32 type, SDL_TouchID device) {
        return SDL_Event{.tfinger = {.type = type, .touchId = device, .fingerId = 5, .x = 0.5f, .y = 0.25f}};
    };
    const auto mouse = [](Uint32 type, Uint32 which) {
        return SDL_Event{.button = {.type = type,
                                    .which = which,
                                    .button = SDL_BUTTON_LEFT,
                                    .state = Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                                    .x = 10,
                                    .y = 10}};
    };
    struct Case {
        const char* what;
        SDL_Event down, echoedDown, motion, up, echoedUp;
        bool isFinger;
    };
    // SDL marks the echoes by their device id. They carry other positions than the real device, so
    // an echo taken for real would show as a second press or a moved pointer.
    const SDL_Event echoedMotion{.motion = {.type = SDL_MOUSEMOTION, .which = SDL_TOUCH_MOUSEID, .x = 300, .y = 30}};
    for (const Case& c : {
             Case{"a finger", finger(SDL_FINGERDOWN, 3), mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), echoedMotion,
                  finger(SDL_FINGERUP, 3), mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID), true},
             Case{"the mouse", mouse(SDL_MOUSEBUTTONDOWN, 0), finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID),
                  finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONUP, 0),
                  finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID), false},
         }) {
        const std::uint64_t before = Pointers::PressCount();
        sendTogether({c.down, c.echoedDown, c.motion});
        EXPECT_EQ(Pointers::PressCount(), before + 1) << c.what;
        EXPECT_EQ(Input::IsMouseDown(), !c.isFinger) << c.what;
        EXPECT_EQ(Input::Touches().size(), c.isFinger ? 1u : 0u) << c.what;
        const Vec2 at = Input::PointerPosition();
        sendTogether({c.up, c.echoedUp});
        EXPECT_EQ(Input::PointerPosition(), at) << c.what << ": the echo moved it";
        EXPECT_FALSE(Input::IsMouseDown()) << c.what;
        EXPECT_TRUE(Input::Touches().empty()) << c.what;
        EXPECT_EQ(Pointers::PressCount(), before + 1) << c.what;
    }
}

TEST_F(Platform, KeysAndGamepadsReachTheInput) {
    Send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_ESCAPE}}});
    Send({.cbutton = {.type = SDL_CONTROLLERBUTTONDOWN, .button = SDL_CONTROLLER_BUTTON_START, .state = SDL_PRESSED}});
    // SDL counts the stick's y downwards, so the lowest value means fully up and must come out as
    // exactly 1.
    Send({.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = SDL_CONTROLLER_AXIS_LEFTY, .value = -32768}});
    EXPECT_TRUE(Input::IsDown(Key::Escape));
    EXPECT_TRUE(Input::IsDown(Key::PadStart));
    EXPECT_EQ(Input::Stick(), Vec2(0, 1));
}

TEST_F(Platform, TheInputMethodIsOnOnlyWhileSomeoneListens) {
    std::string typed;
    m_Events.Poll();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Adding a listener does not switch the input method by itself; the next poll notices it.
    // Backspace comes as a key, not as text, and reaches the listener as "\b".
    Typing::OnText().Add(Application::Current(), [&](std::string_view text) { typed += text; });
    m_Events.Poll();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Send({.text = {.type = SDL_TEXTINPUT, .text = {'a'}}});
    Send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_BACKSPACE}}});
    EXPECT_EQ(typed, "a\b");
}

TEST_F(Platform, MinimisingSuspendsAndComingBackResumesOnce) {
    std::string heard;
    Application& application = Application::Current();
    application.onSuspend.Add(application, [&] { heard += 'S'; });
    application.onResume.Add(application, [&] { heard += 'R'; });
    // The focus event before minimising must not resume, and the one after it must not suspend a
    // second time. Restoring likewise brings two events but a single resume.
    for (const auto change : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST})
        SendWindow(change);
    EXPECT_TRUE(m_Events.IsSuspended());
    for (const auto change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) SendWindow(change);
    EXPECT_FALSE(m_Events.IsSuspended());
    EXPECT_EQ(heard, "SR");
}

TEST_F(Platform, TheEnvironmentFollowsTheSystemsSettings) {
    // POSIX counts TZ offsets westwards, so JST-9 lies nine hours ahead of UTC. The variables
    // belong to the whole process and are unset at the end.
    const std::pair<const char*, std::string> settings[] = {
        {"XDG_DATA_HOME", Env().dataFolder}, {"LANG", "zh_TW.UTF-8"}, {"TZ", "JST-9"}};
    for (const auto& [name, value] : settings) ::setenv(name, value.c_str(), 1);
    const Environment system = SystemEnvironment("game");
    EXPECT_EQ(system.dataFolder, Env().dataFolder + "/game");
    EXPECT_EQ(system.resourceFolder, Env().resourceFolder);
    EXPECT_EQ(system.locale, "zh-TW");
    EXPECT_EQ(system.utcOffset(0), 9 * 3600);
    for (const auto& [name, value] : settings) ::unsetenv(name);
}

// A page is said to be on its way only when there is a program to take it to the browser.
TEST_F(Platform, APageGoesToTheBrowserOnlyThroughAnOpenerThatCanRun) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(Env().dataFolder) / "openers", opened = root / "opened.txt";
    const auto makeOpener = [&](const char* folder, fs::perms perms) {
        fs::create_directories(root / folder);
        // The script needs nothing but the shell's own echo, so it works even with a PATH that
        // holds no other programs.
        std::ofstream(root / folder / "xdg-open") << "#!/bin/sh\necho \"$1\" > " << opened.string() << "\n";
        fs::permissions(root / folder / "xdg-open", perms);
    };
    makeOpener("runs", fs::perms::owner_all);
    makeOpener("unrunnable", fs::perms::owner_read | fs::perms::owner_write);
    // A directory named like the opener usually has its execute bit set, so a check of permissions
    // alone would take it for a program.
    fs::create_directories(root / "none" / "xdg-open");
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("XDG_DATA_HOME", Env().dataFolder.c_str(), 1);
    const Environment system = SystemEnvironment("game");
    const std::string page = FileUrl(Env().resourceFolder + "/Pages/privacy_en.html");

    // An empty PATH, a directory in place of the opener and a file without the execute bit must
    // all be refused. The later PATH lists the directory first, so the search has to go on to the
    // next entry.
    for (const std::string& path : {std::string(), (root / "none").string(), (root / "unrunnable").string() + ":"}) {
        ::setenv("PATH", path.c_str(), 1);
        EXPECT_FALSE(system.openUrl(page)) << "PATH=" << path;
    }
    ::setenv("PATH", (root / "none").string().append(":").append((root / "runs").string()).c_str(), 1);
    EXPECT_TRUE(system.openUrl(page));
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    std::string line;
    // The opener runs on its own after the call returns, so its output is awaited for up to 250 *
    // 20 ms, five seconds.
    for (int i = 0; i < 250 && line.empty(); ++i) {
        SDL_Delay(20);
        std::ifstream(opened) >> line;
    }
    EXPECT_EQ(line, page);
}

// A library's code comes back from its file as it was; what the process wrote into a mapping of one exists nowhere
// else.
TEST(Heap, OnlyPagesThatTheFileStillHoldsAreLetGo) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE)), bytes = 16 * page;
    const std::string name = "loam_pages_" + std::to_string(::getpid());
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::string content(bytes, 0);
    for (size_t i = 0; i < bytes; ++i) content[i] = static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << content;
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const auto map = [&](int protection) {
        return static_cast<char*>(::mmap(nullptr, bytes, protection, MAP_PRIVATE, ::fileno(file), 0));
    };
    char* code = map(PROT_READ);
    // Both mappings are private and end up read-only, so their permissions do not tell them apart.
    // Writing one byte per page gives this one its own copies, which the file cannot restore.
    // Removing the file below is harmless, as the mappings keep its data alive.
    char* fixed = map(PROT_READ | PROT_WRITE);
    std::fclose(file);
    std::filesystem::remove(path);
    ASSERT_NE(code, MAP_FAILED);
    ASSERT_NE(fixed, MAP_FAILED);
    // As a loader fixes addresses and then seals them.
    for (size_t i = 0; i < bytes; i += page) fixed[i] = '!';
    ASSERT_EQ(::mprotect(fixed, bytes, PROT_READ), 0);
    // Reading the whole mapping also brings its pages into memory, so the first release can count
    // all 16 of them. The second finds nothing left to release.
    EXPECT_EQ(std::string(code, bytes), content);

    EXPECT_EQ(LetGoOfLibraryPages({"loam_elsewhere", name}), bytes);
    EXPECT_EQ(LetGoOfLibraryPages({name}), 0u);
    EXPECT_EQ(std::string(code, bytes), content);
    // Had a written page been dropped, the file's letter would be back in place of the mark.
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(fixed[i], i % page == 0 ? '!' : content[i]) << i;
    ::munmap(code, bytes);
    ::munmap(fixed, bytes);
}

// Pages that the loader wrote and the system then swapped out are counted as swap, not as anonymous memory; they too
// exist nowhere else.
TEST(Heap, PagesSwappedOutAreKept) {
    std::istringstream maps(R"(7f0000000000-7f0000004000 r-xp 00000000 fe:00 11 /usr/lib/libcompiler.so.1
Rss:                  16 kB
Anonymous:             0 kB
Swap:                  0 kB
SwapPss:               0 kB
VmFlags: rd ex mr mw me
7f0000004000-7f0000008000 r--p 00004000 fe:00 11 /usr/lib/libcompiler.so.1
Rss:                   4 kB
Anonymous:             0 kB
Swap:                 12 kB
SwapPss:              12 kB
VmFlags: rd mr mw me ac
7f0000008000-7f0000009000 rw-p 00008000 fe:00 11 /usr/lib/libcompiler.so.1
Rss:                   4 kB
Anonymous:             4 kB
Swap:                  0 kB
VmFlags: rd wr mr mw me ac
7f0000010000-7f0000012000 r--p 00000000 fe:00 12 /usr/lib/libother.so
Rss:                   8 kB
Anonymous:             0 kB
Swap:                  0 kB
VmFlags: rd mr mw me
)");
    // Just the first range qualifies: 16 kB resident, nothing anonymous, nothing swapped. The
    // second has 12 kB in swap, the third is anonymous, and the last belongs to a library that was
    // not named. Sizes in the text are in kB, so the result is 16 << 10 bytes.
    const std::vector<LibraryPages> pages = LibraryPagesToLetGo(maps, {"libcompiler"});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].start, 0x7f0000000000u);
    EXPECT_EQ(pages[0].end, 0x7f0000004000u);
    EXPECT_EQ(pages[0].resident, 16u << 10);
}

}  // namespace
}  // namespace loam
