/*
 * Launches programs with fork and exec and measures them from the parent. RunChild collects the
 * child's standard output through a pipe, then takes its exit status and memory use from the
 * kernel; ReadFigure picks named numbers out of that text.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace Bench {

ChildRun RunChild(const std::string& program, const std::vector<std::string>& args) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent holds a write end, read never reports end of file and the loop below would
    // not finish.
    close(out[1]);
    char buffer[4096];
    // Draining the pipe before waiting matters: a child that fills it would block and never exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.started = true;
    // Death by a signal gives -1; a program that could not be executed gives 127, with started
    // still true.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakRssMb = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

std::string SelfPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

double ReadFigure(const std::string& output, const std::string& name) {
    const std::string key = name + "=";
    const size_t at = output.find(key);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + key.size());
}

}  // namespace Bench
