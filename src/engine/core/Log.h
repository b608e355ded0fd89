#pragma once
// Log: the engine's one place for messages. Every line goes to standard error (unless muted) and to
// the in-memory history that tests and the automation driver read back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Every entry since start or the last Clear, oldest first. Kept to the last 10,000 entries.
    static const std::vector<LogEntry>& History();
    static void Clear();
    // Entries whose message contains `text` (any level).
    static int Count(std::string_view text);
    static int CountLevel(LogLevel level);

    // Standard error output; headless tests mute it to keep their output readable.
    static void SetEchoToStderr(bool echo);
    static LogLevel MinimumEchoLevel();
    static void SetMinimumEchoLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace Engine
