// What the game leaves behind when it dies. A window started without a console shows nothing of what ends the process,
// so once installed, an exception that nothing catches and a fatal signal (a bad access to memory, a bad instruction,
// an integer division by zero, an abort) each write a short report to standard error and add it to a file of the data
// folder, beside the save. The process then ends as it would have without the report, with the same signal and a core
// dump where the system keeps them.
//
// A report gives the title, the time in UTC, what happened and the calls that led there, each as the file name of the
// program or library and the offset in it, which the build's symbols turn into a line. It holds no folder of the
// machine and nothing of the player's: the home folder in an exception's message is written as "~".
#pragma once

#include <string>
#include <string_view>

namespace loam::CrashReport {

// Beside the save. A report is added at its end; a file that has grown past a few reports is begun anew.
constexpr std::string_view FileName = "crash.log";

// For the rest of the process. Called again, it only changes the title and the folder. Where the address sanitizer is
// built in, its own report of a signal is left to it.
void Install(std::string_view title, const std::string& dataFolder);
// Writes a report of a failure that the program stops on itself, with the calls that led here where they tell where it
// came from. Only the first report of a run is written: what follows from it, such as the abort after an uncaught
// exception, adds none.
void Write(std::string_view what, bool withCalls = false);

}  // namespace loam::CrashReport
