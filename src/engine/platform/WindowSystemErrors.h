// The window system answers a request that it refuses with an error, which by default ends the process at once, with
// a line on standard error and no word to the player. The copy of a part of the picture is refused when the window has
// just been made smaller than the part, as a window manager may do at any time: while a Trap stands, such errors are
// counted and the game goes on. Any other error is written as a crash report (see CrashReport) and goes on to the
// handler that was there before, which ends the process as it would have.
#pragma once

namespace loam::WindowSystemErrors {

// The fields of the system's report that are read, laid out as it lays them out.
struct Report {
    int type;
    void* display;
    unsigned long resource, serial;
    unsigned char errorCode, requestCode, minorCode;
};
using Handler = int (*)(void* display, Report* report);
// Puts a handler in place and gives the one that was there before.
using SetHandler = Handler (*)(Handler);

// Once for the process: later calls change nothing and answer true.
bool Install(SetHandler setHandler);
// Through the X library, where it is loaded already. False without it.
bool InstallForX();

// While one stands, errors are counted rather than passed on. Only the thread that draws the window uses it.
class Trap {
public:
    Trap();
    ~Trap();
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;
    // Whether an error came while this stood.
    bool HasFailed() const;

private:
    int m_Before;
};

}  // namespace loam::WindowSystemErrors
