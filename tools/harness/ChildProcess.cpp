/*
 * Runs a program to its end and reports on what it wrote. RunChild builds the environment and the
 * argument arrays, forks, points the child's two outputs at temporary files and waits; only then
 * does it read the files back into a ChildRun. That result keeps the raw wait status, which
 * IsSuccess and Ending decode, and DescribeFailure joins the ending with the tails that LastLines
 * cuts from both outputs.
 */
#include "harness/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace loam::playtest {
namespace {

// What a failure shows of each output. A line may be a dump without an end.
constexpr size_t FailureLines = 30, LongestLine = 300;

// A file from tmpfile is deleted when it is closed, so this is all the cleaning up there is, on a
// throw too.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File TemporaryFile() {
    File file(std::tmpfile());
    if (!file) throw std::runtime_error(fmt::format("cannot make a temporary file: {}", std::strerror(errno)));
    return file;
}

std::string ReadAll(std::FILE* file) {
    std::string text;
    // The child wrote through the same open file, so the shared position stands at the end of its
    // text.
    std::rewind(file);
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    return text;
}

}  // namespace

bool ChildRun::IsSuccess() const {
    // The exit code means something only once WIFEXITED holds, so the order matters.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ChildRun::Ending() const {
    if (WIFEXITED(status)) return fmt::format("exited with code {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // Gives null for a number that is no known signal.
        const char* name = ::sigdescr_np(signal);
        return fmt::format("was killed by signal {} ({}){}", signal, name ? name : "unknown",
                           WCOREDUMP(status) ? ", leaving a core dump" : "");
    }
    return fmt::format("ended with status {}", status);
}

std::string ChildRun::DescribeFailure(std::string_view failure) const {
    std::string text = fmt::format("{}: it {}.", failure, Ending());
    for (const auto& [what, written] : {std::pair("error output", &errors), std::pair("output", &output)}) {
        const std::string last = LastLines(*written, FailureLines);
        if (last.empty()) {
            text += fmt::format("\nIts {} was empty.", what);
            continue;
        }
        text += fmt::format("\nThe last lines of its {}:", what);
        // LastLines leaves no newline at the end, so each pass is a real line. In "ab\ncd" the
        // lines start at 0 and 3; the next start, 6, is past the size of 5 and ends the loop.
        for (size_t start = 0; start <= last.size();) {
            const size_t end = std::min(last.find('\n', start), last.size());
            const std::string_view line = std::string_view(last).substr(start, end - start);
            text += '\n';
            text += line.substr(0, LongestLine);
            // A line of 1000 bytes shows its first 300 and "[and 700 bytes more]".
            if (line.size() > LongestLine) text += fmt::format(" [and {} bytes more]", line.size() - LongestLine);
            start = end + 1;
        }
    }
    return text;
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const EnvironmentChanges& changes) {
    // All is made ready before the fork: the child of a process with threads may only call what cannot wait for a
    // lock that another thread held.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        // Whole names are compared, up to the '='. A changed variable is left out here even when
        // it gets a new value, so that the loop below doesn't add a second entry for it.
        const bool isChanged = std::ranges::any_of(
            changes, [&](const auto& change) { return entry.substr(0, entry.find('=')) == change.first; });
        if (!isChanged) environment.emplace_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) environment.push_back(name + "=" + *value);
    // These point into the strings of `arguments` and `environment`, so neither may grow or change
    // from here until the child has called execve.
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    // execve finds the end of both arrays by a null pointer.
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    const File output = TemporaryFile(), errors = TemporaryFile();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(fmt::format("cannot start {}: {}", program, std::strerror(errno)));
    if (child == 0) {
        ::dup2(::fileno(output.get()), STDOUT_FILENO);
        ::dup2(::fileno(errors.get()), STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ChildRun run;
    // A signal handled by this process can interrupt the wait while the child still runs, so EINTR
    // means waiting again.
    while (::waitpid(child, &run.status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error(fmt::format("cannot wait for {}: {}", program, std::strerror(errno)));
    }
    run.output = ReadAll(output.get());
    run.errors = ReadAll(errors.get());
    return run;
}

std::string LastLines(std::string_view text, size_t count) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // The loop below would never reach a count of 0 and would return the whole text.
    if (count == 0) return {};
    size_t start = text.size(), lines = 0;
    // Walks back to just behind the newline that precedes the wanted lines: "a\nb\nc" with a count
    // of 2 stops at 2 and gives "b\nc". A text with fewer lines is returned whole.
    while (start > 0) {
        if (text[start - 1] == '\n' && ++lines == count) break;
        --start;
    }
    return std::string(text.substr(start));
}

}  // namespace loam::playtest
