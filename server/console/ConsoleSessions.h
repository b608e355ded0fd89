#pragma once
// ConsoleSessions: the console's browser sessions, kept in memory (a restart signs everyone out).
// A browser gets a session at the login page already, so that the login form carries a CSRF token
// too; signing in replaces it with a new one. Only hashes of session ids are kept. Thread-safe.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvane {

struct ConsoleSession {
    bool signedIn = false;
    std::string csrf;  // every form of this session carries it
};

class ConsoleSessions {
public:
    using Clock = std::chrono::steady_clock;
    ConsoleSessions(Clock::duration signedInIdle, Clock::duration anonymousIdle, size_t capacity)
        : signedInIdle_(signedInIdle), anonymousIdle_(anonymousIdle), capacity_(capacity) {}

    // A new session; returns its id (the cookie's value).
    std::string Open(bool signedIn, Clock::time_point now);
    // The live session of an id, its idle time renewed; empty when unknown or expired.
    std::optional<ConsoleSession> Find(const std::string& id, Clock::time_point now);
    void Close(const std::string& id);

private:
    struct Entry {
        ConsoleSession session;
        Clock::time_point expires;
    };
    void DropExpired(Clock::time_point now);

    Clock::duration signedInIdle_, anonymousIdle_;
    size_t capacity_;
    std::mutex mutex_;
    std::map<std::string, Entry> byHash_;
};

}  // namespace Corvane
