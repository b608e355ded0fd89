/*
 * Turns an event into one timestamped line, as JSON or plain text, and writes it to standard
 * error. Write first drops events below the configured level and builds the line without holding
 * the mutex. It takes the mutex only to print and flush, so lines from different threads don't mix
 * but may come out slightly out of time order.
 */
#include "http/JsonLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace Corvane {

namespace {
const char* Name(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// UTC with milliseconds. gmtime_r fills a local tm because several threads can be here at once,
// outside the mutex.
std::string Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buffer;
}
}  // namespace

Engine::Result<LogLevel> ParseLogLevel(std::string_view text) {
    // Comparing with Name keeps the accepted words equal to the logged ones; case counts, so
    // "INFO" fails.
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error})
        if (text == Name(level)) return level;
    return Engine::Fail("log level must be debug, info, warn or error");
}

void JsonLog::Write(LogLevel level, std::string_view message, const Fields& fields) {
    // Relies on LogLevel running from least to most severe: at Warn, Debug and Info stop here.
    if (level < level_) return;
    std::string line;
    if (json_) {
        nlohmann::ordered_json json;
        json["ts"] = Now();
        json["level"] = Name(level);
        json["msg"] = std::string(message);
        for (const auto& [key, value] : fields) json[key] = value;
        // Bytes that aren't valid UTF-8 are replaced; the default handler would throw.
        line = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        line = Now() + " " + Name(level) + " " + std::string(message);
        for (const auto& [key, value] : fields) line += " " + key + "=" + value;
    }
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace Corvane
