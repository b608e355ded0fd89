#pragma once
// ChildProcess: runs a program to its end and reports what a user of it would notice — how long it
// took, its peak resident memory and what it printed. Memory and start-up figures come from
// separate processes so that nothing the benchmark program itself holds is counted.
#include <string>
#include <vector>

namespace Bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1;
    double seconds = 0;    // wall time from start to exit
    double peakRssMb = 0;  // peak resident set size
    std::string output;    // standard output (standard error is discarded)
};

// Runs `program` with `args`; waits for it to end.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& args);
// This benchmark program itself, for the helper modes in BenchMain.cpp.
std::string SelfPath();
// The number printed after "name=" in `output`, or -1 when it is not there.
double ReadFigure(const std::string& output, const std::string& name);

}  // namespace Bench
