#pragma once
// JsonLog: one line per event on standard error, as a JSON object (or plain text for a terminal).
// Callers pass only fields that are safe to keep: never tokens, signatures, snapshots or e-mails.
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Result.h"

namespace Corvane {

enum class LogLevel { Debug, Info, Warn, Error };

Engine::Result<LogLevel> ParseLogLevel(std::string_view text);

class JsonLog {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    JsonLog(LogLevel level, bool json) : level_(level), json_(json) {}
    void Write(LogLevel level, std::string_view message, const Fields& fields = {});
    void Info(std::string_view message, const Fields& fields = {}) { Write(LogLevel::Info, message, fields); }
    void Warn(std::string_view message, const Fields& fields = {}) { Write(LogLevel::Warn, message, fields); }
    void Error(std::string_view message, const Fields& fields = {}) {
        Write(LogLevel::Error, message, fields);
    }

private:
    std::mutex mutex_;
    LogLevel level_;
    bool json_;
};

}  // namespace Corvane
