/*
 * Starts the torvi program with posix_spawn, either for a dialogue of one reply line per command
 * line or for a single run with its output collected. In a dialogue the constructor sets up the
 * pipes, SendLine writes and then blocks until a full line is back, and Wait closes the input and
 * reaps the process once. Both ways depend on closing the right pipe ends, because a reader sees
 * the end of a pipe only when no write end is left open.
 */
#include "support/ProgramProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

std::string TorviExecutable() {
    return std::string(TORVI_BUILD_DIR) + "/torvi";
}

namespace {
// The pointers lead into storage, so the caller must keep it alive and unchanged until the spawn
// is done.
std::vector<char*> Argv(const std::vector<std::string>& args, std::vector<std::string>& storage) {
    storage = {TorviExecutable()};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

int WaitFor(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
    return text;
}
}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& args) {
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child; otherwise the child would hold
    // a write end of its own input and never see it close. The copies made by dup2 on 0 and 1 stay
    // open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> storage;
    auto argv = Argv(args, storage);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) throw std::runtime_error("cannot start " + TorviExecutable());
}

ProgramProcess::~ProgramProcess() {
    // A process nobody waited for is killed first, so the wait cannot hang on one that ignores its
    // closed input.
    if (!waited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (fromChild_ >= 0) close(fromChild_);
}

std::string ProgramProcess::SendLine(const std::string& line) {
    std::string data = line + "\n";
    if (write(toChild_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return "";
    while (true) {
        // One read may bring part of a line or more than one. With "a\nb" in the buffer, "a" is
        // returned and "b" stays for the next call.
        if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string reply = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return reply;
        }
        char chunk[4096];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) return "";
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

ProgramProcess::Json ProgramProcess::Send(const Json& command) {
    return Json::parse(SendLine(command.dump()), nullptr, false);
}

int ProgramProcess::Wait() {
    // A process can be reaped only once, so later calls get the stored code.
    if (waited_) return exitCode_;
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    exitCode_ = WaitFor(pid_);
    waited_ = true;
    return exitCode_;
}

void ProgramProcess::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

int ProgramProcess::Run(const std::vector<std::string>& args, std::string* out, std::string* err) {
    int o[2], e[2];
    if (pipe2(o, O_CLOEXEC) != 0 || pipe2(e, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, o[1], 1);
    posix_spawn_file_actions_adddup2(&actions, e[1], 2);
    std::vector<std::string> storage;
    auto argv = Argv(args, storage);
    int pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write ends, ReadAll would never reach the end of the output.
    close(o[1]);
    close(e[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + TorviExecutable());
    // Standard error is small in these runs; read it after standard output closes.
    std::string outText = ReadAll(o[0]);
    std::string errText = ReadAll(e[0]);
    close(o[0]);
    close(e[0]);
    if (out) *out = outText;
    if (err) *err = errText;
    return WaitFor(pid);
}
