#pragma once
// ProgramProcess: a real `torvi` process for end-to-end tests, talking the driver protocol over pipes.
// The process gets its own persistent data folder; its standard error goes to a log file there.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ProgramProcess {
public:
    using Json = nlohmann::ordered_json;
    // Starts build/torvi with `args` (e.g. {"--headless", "--drive", "--data-dir", dir}).
    explicit ProgramProcess(const std::vector<std::string>& args);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Sends one line, returns the reply line ("" when the process closed its output).
    std::string SendLine(const std::string& line);
    // Sends a command, returns the parsed reply (a discarded value when it was not JSON).
    Json Send(const Json& command);
    // Closes standard input and waits for the exit code (-1 when killed by a signal).
    int Wait();
    // Sends SIGKILL and returns at once (safe from another thread); Wait() then reaps the process,
    // and a SendLine in progress returns "".
    void Kill();

    // Runs the program to its end without input; returns the exit code and fills the outputs.
    static int Run(const std::vector<std::string>& args, std::string* out, std::string* err);

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    bool waited_ = false;
    int exitCode_ = -1;
};

std::string TorviExecutable();
