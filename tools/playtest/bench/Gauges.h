// The benchmark's instruments: clocks, the process's memory, and series of readings.
#pragma once

#include <vector>

namespace loam::playtest {

double WallMs();
// Stands still while the thread waits, as for a disk.
double ThreadCpuMs();
// Of all the process's threads, the driver's painters among them.
double ProcessCpuMs();
// Since the system started this process; up to a hundredth of a second too long.
double ProcessAgeMs();

double ResidentMb();
double PeakResidentMb();
// The machine's load average over the last minute.
double MachineLoad();

class Samples {
public:
    void Add(double value) { m_Values.push_back(value); }
    int Count() const { return static_cast<int>(m_Values.size()); }
    // The least value that this share of all does not exceed. Throws Failure when there is none.
    double Percentile(double percent) const;
    double Median() const { return Percentile(50); }
    double Max() const { return Percentile(100); }

private:
    std::vector<double> m_Values;
};

}  // namespace loam::playtest
