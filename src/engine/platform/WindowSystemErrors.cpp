/*
 * Install puts OnError in place of the process's error handler and keeps the old one in g_Before.
 * OnError then chooses by g_IsTrapping, which is set while a Trap stands. g_Caught is never reset,
 * so a Trap notes it at the start and compares.
 */
#include "engine/platform/WindowSystemErrors.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include "engine/platform/CrashReport.h"

namespace loam::WindowSystemErrors {
namespace {

Handler g_Before = nullptr;
bool g_IsInstalled = false;
// The window system calls the handler on the thread whose request failed, which for the game's window is the one that
// copies the parts.
bool g_IsTrapping = false;
int g_Caught = 0;

int OnError(void* display, Report* report) {
    if (g_IsTrapping) {
        // Only the first trapped error of the process is printed; later ones are just counted.
        if (g_Caught++ == 0)
            fmt::print(stderr, "note: the window system refused to show part of a picture (error {}, request {}.{})\n",
                       report->errorCode, report->requestCode, report->minorCode);
        return 0;
    }
    CrashReport::Write(fmt::format("the window system refused a request (error {}, request {}.{})", report->errorCode,
                                   report->requestCode, report->minorCode),
                       true);
    return g_Before ? g_Before(display, report) : 0;
}

}  // namespace

bool Install(SetHandler setHandler) {
    if (g_IsInstalled) return true;
    if (!setHandler) return false;
    g_Before = setHandler(OnError);
    g_IsInstalled = true;
    return true;
}

bool InstallForX() {
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return Install(x11 ? reinterpret_cast<SetHandler>(::dlsym(x11, "XSetErrorHandler")) : nullptr);
}

Trap::Trap() : m_Before(g_Caught) {
    g_IsTrapping = true;
}

// X reports errors late, so the requests must be synchronised with the server before the Trap
// ends, or their errors count as untrapped.
Trap::~Trap() {
    g_IsTrapping = false;
}

bool Trap::HasFailed() const {
    return g_Caught != m_Before;
}

}  // namespace loam::WindowSystemErrors
