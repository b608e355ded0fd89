/*
 * Holds the sessions in a map keyed by the hash of their id, under one mutex. Open makes room and
 * adds an entry, Find looks one up and pushes its end back, and Close removes it. The current time
 * comes from the caller, so expiry happens during these calls and needs no timer.
 */
#include "console/ConsoleSessions.h"

#include <algorithm>

#include "auth/AccessToken.h"

namespace Corvane {

std::string ConsoleSessions::Open(bool signedIn, Clock::time_point now) {
    std::string id = AccessToken::Generate();
    std::lock_guard lock(mutex_);
    DropExpired(now);
    // Login pages are free to open, so a full table sheds the session closest to its end.
    while (byHash_.size() >= capacity_) {
        // With 30 and 15 idle minutes, a signed-in session unused for 20 has 10 left and goes
        // before a new anonymous one.
        auto soonest = std::min_element(byHash_.begin(), byHash_.end(), [](const auto& a, const auto& b) {
            return a.second.expires < b.second.expires;
        });
        byHash_.erase(soonest);
    }
    byHash_[AccessToken::Hash(id)] = Entry{ConsoleSession{signedIn, AccessToken::Generate()},
                                           now + (signedIn ? signedInIdle_ : anonymousIdle_)};
    return id;
}

std::optional<ConsoleSession> ConsoleSessions::Find(const std::string& id, Clock::time_point now) {
    if (!AccessToken::LooksValid(id)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = byHash_.find(AccessToken::Hash(id));
    if (it == byHash_.end()) return std::nullopt;
    if (it->second.expires <= now) {
        byHash_.erase(it);
        return std::nullopt;
    }
    it->second.expires = now + (it->second.session.signedIn ? signedInIdle_ : anonymousIdle_);
    return it->second.session;
}

void ConsoleSessions::Close(const std::string& id) {
    std::lock_guard lock(mutex_);
    byHash_.erase(AccessToken::Hash(id));
}

// Takes no lock itself; the caller must hold mutex_.
void ConsoleSessions::DropExpired(Clock::time_point now) {
    std::erase_if(byHash_, [&](const auto& entry) { return entry.second.expires <= now; });
}

}  // namespace Corvane
