// A program run to its end in a process of its own, with all that it wrote to its output and to its error output, and
// how it ended. Each output goes to a file of its own while it runs, so that however much it writes to one, it never
// waits for the other to be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loam::playtest {

struct ChildRun {
    std::string output, errors;
    // As waitpid gives it.
    int status = 0;

    bool IsSuccess() const;
    // "exited with code 3", or "was killed by signal 6 (Aborted)".
    std::string Ending() const;
    // The failure, such as "the child failed", with how the child ended, then the last lines of its error output and of
    // its output.
    std::string DescribeFailure(std::string_view failure) const;
};

// Each pair sets a variable of the environment, or removes it where it has no value.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs `program` with the arguments, of which the first is the name that it is given, in this process's environment
// with the changes made. A program that cannot be started exits with code 127. Throws std::runtime_error when no
// process can be made.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const EnvironmentChanges& changes = {});

// The last `count` lines of a text, leaving out the empty lines at its end.
std::string LastLines(std::string_view text, size_t count);

}  // namespace loam::playtest
