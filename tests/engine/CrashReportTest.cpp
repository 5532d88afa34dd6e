/*
 * Runs each failure in a forked child, because the failure is meant to end the process, and checks
 * from the parent what was left behind. The child sends its stderr to a file in the test's folder,
 * installs the crash reporter on that same folder and then fails. The parent waits for it, takes
 * the signal from its wait status, and compares the report file with the captured stderr, which
 * must hold the same text. Reports add up in the folder over the children of one test, while the
 * stderr file starts empty for each.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/CrashReport.h"

namespace loam {
namespace {

namespace fs = std::filesystem;

// The report is read from a child that the failure ends.
class CrashReportTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        m_Folder = fs::temp_directory_path() / ("crash-report-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Gives how the child ended: the signal that ended it, or 0.
    int EndInChild(const std::function<void()>& failure) {
        // Handlers, HOME and the core limit change only in the child, so the test program itself
        // stays as it was.
        const pid_t child = ::fork();
        if (child == 0) {
            const int errors = ::open((m_Folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(errors, STDERR_FILENO);
            ::setenv("HOME", "/home/tester", 1);
            // A core of each would fill the folder where the tests run.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            CrashReport::Install("Test Game", m_Folder.string());
            // A failure that returns reaches _exit, which skips the exit handlers and stream
            // buffers copied from the parent.
            failure();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Any ordinary exit gives 0, whatever its exit code.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    // A file that is not there reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream file(m_Folder / name);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }
    std::string Log() const { return Read(std::string(CrashReport::FileName)); }

    fs::path m_Folder;
};

// An exception leaving a thread's function calls std::terminate, so the join never returns; the
// abort only upholds [[noreturn]].
[[noreturn]] void ThrowFromAThread() {
    std::thread([] { throw std::out_of_range("no slot 7 in /home/tester/.local/share/game"); }).join();
    std::abort();
}

TEST_F(CrashReportTest, AnExceptionThatNothingCatchesSaysWhatItWasOnceAndWhere) {
    EXPECT_EQ(EndInChild(ThrowFromAThread), SIGABRT);
    const std::string log = Log();
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(^Test Game stopped at 20\d\d-\d\d-\d\d \d\d:\d\d:\d\d UTC: )"
                                                  R"(an exception that nothing caught: std::out_of_range: )"
                                                  R"(no slot 7 in ~/.local/share/game\n)")))
        << log;
    // The abort that follows adds no report of its own.
    EXPECT_EQ(log.find("stopped at"), log.rfind("stopped at")) << log;
    EXPECT_NE(log.find("  #0 "), std::string::npos) << log;
    EXPECT_EQ(log.find("/home/tester"), std::string::npos) << log;
    EXPECT_EQ(Read("stderr"), log);
}

TEST_F(CrashReportTest, AFatalSignalSaysWhichAndEndsTheProcessWithIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reports signals itself";
#endif
    // A mapped page without access rights faults at an address known beforehand, so the report can
    // be checked for exactly that address.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    std::ostringstream address;
    address << "at " << page << ")";
    const auto divide = [] {
        // Volatile keeps the compiler from working out the division itself.
        volatile int seven = 7, zero = 0;
        std::printf("%d", seven / zero);
    };
    const auto touch = [page] { std::printf("%d", *static_cast<volatile int*>(page)); };
    // A signal that is sent has no faulting address, so the expected text closes its bracket
    // without an "at".
    const auto send = [] { ::kill(::getpid(), SIGBUS); };
    struct Case {
        std::function<void()> failure;
        int signal;
        std::string says;
    };
    for (const Case& c : {Case{touch, SIGSEGV, "signal 11 (SIGSEGV, a bad access to memory " + address.str()},
                          Case{divide, SIGFPE, "signal 8 (SIGFPE, an integer division by zero at 0x"},
                          Case{send, SIGBUS, "signal 7 (SIGBUS, a bad access to memory)\n"}}) {
        // Without this the log would still hold the previous case's report and differ from stderr.
        fs::remove(m_Folder / CrashReport::FileName);
        EXPECT_EQ(EndInChild(c.failure), c.signal) << c.says;
        const std::string log = Log();
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        // Each call by its file's name alone, the test program's own among them.
        const std::string calls = log.substr(log.find('\n') + 1);
        EXPECT_NE(calls.find(" engine_tests+0x"), std::string::npos) << log;
        EXPECT_EQ(calls.find('/'), std::string::npos) << log;
        EXPECT_EQ(Read("stderr"), log);
    }
    ::munmap(page, 4096);
}

TEST_F(CrashReportTest, ReportsAreAddedToTheFileUntilItGrowsLarge) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reports signals itself";
#endif
    const auto abort = [] { std::abort(); };
    EXPECT_EQ(EndInChild(abort), SIGABRT);
    EXPECT_EQ(EndInChild(abort), SIGABRT);
    const std::string two = Log();
    // Different first and last positions prove that the second report was added after the first.
    EXPECT_NE(two.find("(SIGABRT, an abort)\n"), two.rfind("(SIGABRT, an abort)\n")) << two;

    // With 100,000 more characters the file counts as large, so the next report must replace the
    // content, not follow it.
    std::ofstream(m_Folder / CrashReport::FileName, std::ios::app) << std::string(100'000, 'x');
    EXPECT_EQ(EndInChild(abort), SIGABRT);
    const std::string anew = Log();
    EXPECT_EQ(anew.find("xxxx"), std::string::npos);
    EXPECT_EQ(anew.rfind("Test Game stopped at ", 0), 0) << anew;
}

TEST_F(CrashReportTest, AFailureThatTheProgramStopsOnIsWrittenWithoutCalls) {
    // Write returns to its caller, so no signal ends the child.
    EXPECT_EQ(EndInChild([] { CrashReport::Write("The game lost its drawing context (gone)."); }), 0);
    const std::string log = Log();
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(^Test Game stopped at .* UTC: The game lost its drawing )"
                                                  R"(context \(gone\)\.\n\n$)")))
        << log;
    EXPECT_EQ(Read("stderr"), log);
}

}  // namespace
}  // namespace loam
