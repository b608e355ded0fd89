#pragma once
// RateLimiter: a token bucket per key (a client address): `perMinute` requests a minute on average,
// up to `burst` at once. Thread-safe; idle buckets are forgotten.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Corvane {

class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}
    // True when the request may go ahead; `now` in seconds of any steady clock.
    bool Allow(const std::string& key, double now);

private:
    struct Bucket {
        double tokens;
        double last;
    };
    double perSecond_, burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace Corvane
