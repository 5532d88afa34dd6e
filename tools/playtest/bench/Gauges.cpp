/*
 * Reads clocks, process memory and machine load from Linux as plain doubles, in milliseconds and
 * megabytes, and picks percentiles from collected readings. A missing status entry or an empty
 * series throws Failure, so no made-up figure is reported.
 */
#include "Gauges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <unistd.h>

#include "../Driver.h"

namespace loam::playtest {
namespace {

double ClockMs(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The key includes its colon, and stod skips the padding and stops before the unit. The system
// counts in kilobytes, hence the division by 1024.
double StatusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
    throw Failure("the system does not tell " + key);
}

}  // namespace

double WallMs() {
    return ClockMs(CLOCK_MONOTONIC);
}

double ThreadCpuMs() {
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessCpuMs() {
    return ClockMs(CLOCK_PROCESS_CPUTIME_ID);
}

double ProcessAgeMs() {
    // Counted from the field after the program's name.
    constexpr size_t StartTimeField = 19;
    std::string stat;
    std::getline(std::ifstream("/proc/self/stat"), stat);
    // The program's name may itself hold spaces or brackets, so fields are split only after the
    // last closing one.
    const std::string fields = stat.substr(stat.rfind(')') + 1);
    const double ticks = std::stod(std::string(Split(fields).at(StartTimeField)));
    // The start is given in clock ticks since boot, suspended time included, so the clock must
    // count that too.
    return ClockMs(CLOCK_BOOTTIME) - ticks * 1e3 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ResidentMb() {
    return StatusMb("VmRSS:");
}

double PeakResidentMb() {
    return StatusMb("VmHWM:");
}

double MachineLoad() {
    double load = 0;
    ::getloadavg(&load, 1);
    return load;
}

double Samples::Percentile(double percent) const {
    if (m_Values.empty()) throw Failure("nothing was measured");
    std::vector<double> sorted = m_Values;
    std::ranges::sort(sorted);
    // Nearest rank, without interpolation: the median of 30 values is the 15th, at index 14. The
    // lower bound of 1 keeps 0 percent on the least value.
    return sorted[std::max(static_cast<int>(std::ceil(percent / 100 * Count())), 1) - 1];
}

}  // namespace loam::playtest
