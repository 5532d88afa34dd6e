/*
 * Runs small shell scripts as child processes and checks what is reported of them: how they ended,
 * both outputs kept apart, and the short account given of a failure. The scripts need a POSIX
 * shell at /bin/sh.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "harness/ChildProcess.h"

namespace loam::playtest {
namespace {

// The first argument is the child's own name, as in any argument list for exec; the script itself
// follows -c.
ChildRun Shell(const std::string& script, const EnvironmentChanges& changes = {}) {
    return RunChild("/bin/sh", {"sh", "-c", script}, changes);
}

// A failure names how the child ended and keeps the end of both its outputs, even past what a pipe would hold.
TEST(ChildProcess, AFailureTellsHowTheChildEndedAndWhatItLastWrote) {
    const struct {
        // `$$` is the shell's own process, so the script kills itself. The last script writes
        // 300000 bytes to one output and then a long count to the other; with pipes, a parent that
        // let either fill up would leave the child stuck.
        std::string script, ending;
    } cases[] = {
        {"echo figures; echo 'warning: slow' >&2; exit 3", "exited with code 3"},
        {"echo figures; echo 'corrupted list' >&2; kill -ABRT $$", "was killed by signal 6 (Aborted)"},
        {"head -c 300000 /dev/zero | tr '\\0' x; echo; echo figures; seq 100000 >&2; echo 'corrupted list' >&2;"
         " kill -SEGV $$",
         "was killed by signal 11 (Segmentation fault)"},
    };
    for (const auto& [script, ending] : cases) {
        const ChildRun run = Shell(script);
        EXPECT_FALSE(run.IsSuccess()) << script;
        // Compared as a beginning, so that the description may go on after it.
        EXPECT_EQ(run.Ending().substr(0, ending.size()), ending) << script;
        EXPECT_EQ(LastLines(run.output, 1), "figures") << script;
        const std::string failure = run.DescribeFailure("The child failed");
        EXPECT_EQ(failure.find("The child failed: it " + ending), 0u) << failure;
        EXPECT_NE(failure.find("The last lines of its error output:\n"), std::string::npos) << failure;
        EXPECT_NE(failure.find("figures"), std::string::npos) << failure;
        // The account must stay short even for the script whose single line of output is 300000
        // characters long.
        EXPECT_LT(failure.size(), 2000u) << script;
        if (script.find("warning") != std::string::npos) {
            EXPECT_NE(failure.find("warning: slow"), std::string::npos);
        }
        if (script.find("corrupted") != std::string::npos) {
            EXPECT_NE(failure.find("corrupted list"), std::string::npos);
        }
    }
    const ChildRun quiet = Shell("exit 1");
    EXPECT_NE(quiet.DescribeFailure("failed").find("Its error output was empty."), std::string::npos);
    // A program that cannot be started is reported like any other ending, with the code 127 that
    // shells use for a command not found.
    EXPECT_EQ(RunChild("/nonexistent/program", {"program"}).Ending(), "exited with code 127");
}

TEST(ChildProcess, TheChildRunsInThisEnvironmentWithTheChangesMade) {
    ::setenv("LOAM_CHILD_KEPT", "kept", true);
    ::setenv("LOAM_CHILD_GONE", "here", true);
    // `${NAME-gone}` gives "gone" only for a variable that is not set, not for an empty one, so
    // this tells removal from clearing.
    const ChildRun run = Shell(R"(echo "$LOAM_CHILD_KEPT ${LOAM_CHILD_GONE-gone} $LOAM_CHILD_SET")",
                               {{"LOAM_CHILD_GONE", std::nullopt}, {"LOAM_CHILD_SET", "set"}});
    EXPECT_TRUE(run.IsSuccess()) << run.Ending();
    EXPECT_EQ(run.output, "kept gone set\n");
    EXPECT_EQ(run.errors, "");
    ::unsetenv("LOAM_CHILD_KEPT");
    ::unsetenv("LOAM_CHILD_GONE");
}

TEST(ChildProcess, LastLinesLeavesOutTheEmptyEnd) {
    // The empty lines at the end are dropped before counting; otherwise the last two lines would
    // both be blank.
    EXPECT_EQ(LastLines("a\nb\nc\n\n", 2), "b\nc");
    EXPECT_EQ(LastLines("a\nb", 5), "a\nb");
    EXPECT_EQ(LastLines("a\nb", 0), "");
    EXPECT_EQ(LastLines("", 3), "");
}

}  // namespace
}  // namespace loam::playtest
