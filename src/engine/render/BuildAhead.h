// The driver compiles a program for each state that it is first asked to draw in. Without a graphics card and with
// an empty shader cache, as on a new player's first start, each takes tens of milliseconds, and the first frames of
// every screen would wait for them. A screen with time to spare, such as the maker's splash, can instead ask the
// display to build them ahead: every material among the resources, with every kind of texture that the atlases, the
// text and the effects give it, in every blend. The display does it over the frames that it draws from the second on,
// after handing each to the driver: a few milliseconds of each, and at most one compile past that.
#pragma once

namespace loam::BuildAhead {

struct Progress {
    bool isRequested = false;
    bool isDone = false;
    // On a steady clock, in seconds.
    double requestedAt = 0, doneAt = 0;
    // How many states a frame drew in for the first time once all was built: each may have cost a compile.
    int lateStates = 0;
};

// For the rest of the run. Asking again changes nothing.
void Request();
const Progress& Current();
// For the display.
Progress& Update();

}  // namespace loam::BuildAhead
