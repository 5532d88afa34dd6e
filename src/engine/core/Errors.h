// An exception that leaves a hook, routine or callback ends that one only: the engine calls all of them through
// Guarded, which reports the exception and lets the frame go on. A ContentError also ends the game at the end of the
// frame with its message, since a screen whose own files are damaged would otherwise stand half made for ever.
#pragma once

#include <stdexcept>
#include <string_view>

namespace loam {

// A fault in the game's content. The message names the file, and the line where there is one.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes to standard error and tells Environment::onError.
void ReportError(std::string_view message);
void ReportCurrentException();

template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        ReportCurrentException();
    }
}

}  // namespace loam
