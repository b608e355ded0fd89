/*
 * Refills a key's bucket for the time since its last call, then takes one token or refuses.
 */
#include "http/RateLimiter.h"

#include <algorithm>

namespace Corvane {

bool RateLimiter::Allow(const std::string& key, double now) {
    std::lock_guard lock(mutex_);
    // A bucket idle for longer than burst_ / perSecond_ would be full again, so dropping it
    // changes no answer: with 120 a minute and a burst of 20, that is 10 s.
    if (buckets_.size() > 100000)
        std::erase_if(buckets_,
                      [&](const auto& entry) { return now - entry.second.last > burst_ / perSecond_; });
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    bucket.tokens = std::min(burst_, bucket.tokens + (now - bucket.last) * perSecond_);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace Corvane
