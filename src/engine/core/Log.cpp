/*
 * Stores log messages in a capped in-memory list and prints them to standard error if the echo is
 * on and their level is high enough; the echo settings have no effect on what is stored.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {
namespace {
constexpr size_t kMaxHistory = 10000;
// Built on the first call, so a message logged during static initialization still finds a
// constructed vector.
std::vector<LogEntry>& Entries() {
    static std::vector<LogEntry> entries;
    return entries;
}
bool echo = true;
LogLevel minimumEcho = LogLevel::Info;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& entries = Entries();
    // Erasing from the front shifts all remaining entries, so a tenth goes at once: at 10000
    // entries the oldest 1000 are dropped and the push leaves 9001.
    if (entries.size() >= kMaxHistory) entries.erase(entries.begin(), entries.begin() + kMaxHistory / 10);
    entries.push_back({level, std::string(message)});
    if (echo && level >= minimumEcho)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
}

const std::vector<LogEntry>& Log::History() {
    return Entries();
}
void Log::Clear() {
    Entries().clear();
}

// An empty text matches every entry.
int Log::Count(std::string_view text) {
    int n = 0;
    for (auto& e : Entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int Log::CountLevel(LogLevel level) {
    int n = 0;
    for (auto& e : Entries())
        if (e.level == level) ++n;
    return n;
}

void Log::SetEchoToStderr(bool on) {
    echo = on;
}
LogLevel Log::MinimumEchoLevel() {
    return minimumEcho;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    minimumEcho = level;
}

}  // namespace Engine
