/*
 * Checks how refusals by the window system are counted, reported and passed on, with SetHandler
 * and Before standing in for that system. A forked child installs the crash report and the
 * handler, calls the handler by hand and answers through its exit code, a different one for each
 * failed step. The parent then reads the log and the stderr that the child left in a folder.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/CrashReport.h"
#include "engine/platform/WindowSystemErrors.h"

namespace loam {
namespace {

namespace fs = std::filesystem;
using WindowSystemErrors::Handler;
using WindowSystemErrors::Report;
using WindowSystemErrors::Trap;

// The window system, as far as its handler goes.
Handler g_Installed = nullptr;
int g_PassedOn = 0;
int Before(void*, Report*) {
    ++g_PassedOn;
    return 0;
}
// Hands back Before as the handler that stood earlier, which gives the installed one somewhere to
// pass errors on.
Handler SetHandler(Handler handler) {
    g_Installed = handler;
    return Before;
}

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// The handler and the report stay for the rest of a process, so the child has them.
TEST(WindowSystemErrors, ARefusalWhileATrapStandsIsCountedAndAnyOtherIsReportedAndPassedOn) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("window-errors-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit alone, so it never returns into the test runner it was copied
    // from.
    if (child == 0) {
        ::dup2(::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        CrashReport::Install("Test Game", folder.string());
        if (!WindowSystemErrors::Install(SetHandler) || !g_Installed) ::_exit(10);
        Report refusal{.errorCode = 2, .requestCode = 130, .minorCode = 3};
        {
            const Trap trap;
            if (trap.HasFailed()) ::_exit(11);
            g_Installed(nullptr, &refusal);
            g_Installed(nullptr, &refusal);
            if (!trap.HasFailed() || g_PassedOn != 0) ::_exit(12);
        }
        // A new trap starts clear, whatever the one before it caught.
        if (Trap().HasFailed()) ::_exit(13);
        g_Installed(nullptr, &refusal);
        if (g_PassedOn != 1) ::_exit(14);
        // A second handler would pass errors on to the first.
        g_Installed = nullptr;
        // SetHandler would have filled g_Installed again, so null means that the second Install
        // succeeded without calling it.
        if (!WindowSystemErrors::Install(SetHandler) || g_Installed) ::_exit(15);
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string log = Read(folder / CrashReport::FileName), errors = Read(folder / "stderr");
    EXPECT_EQ(log.rfind("Test Game stopped at ", 0), 0) << log;
    EXPECT_NE(log.find(" UTC: the window system refused a request (error 2, request 130.3)\n  #0 "), std::string::npos)
        << log;
    const std::string note = "note: the window system refused to show part of a picture (error 2, request 130.3)\n";
    EXPECT_EQ(errors.find(note), 0) << errors;
    // Two refusals were trapped, but the note stands there once.
    EXPECT_EQ(errors.find(note, 1), std::string::npos) << errors;
    EXPECT_NE(errors.find(log), std::string::npos) << errors;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace loam
