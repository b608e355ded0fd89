#pragma once
// Metrics: the service's counters and latency histogram, rendered in the Prometheus text format for
// the admin listener's /metrics. Thread-safe.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace Corvane {

class Metrics {
public:
    void CountRequest(const std::string& path, const std::string& name, const std::string& code, int status,
                      double seconds);
    // Named events: "sign_ins", "uploads", "cash_outs", "rate_limited", "database_errors".
    void Count(const std::string& event);
    std::string Render() const;

private:
    static constexpr std::array<double, 11> kBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,   0.25,   0.5,   1.0,  2.5};
    mutable std::mutex mutex_;
    std::map<std::tuple<std::string, std::string, std::string, int>, uint64_t> requests_;
    std::map<std::string, uint64_t> events_;
    std::array<uint64_t, kBuckets.size()> bucketCounts_{};
    uint64_t latencyCount_ = 0;
    double latencySum_ = 0;
};

}  // namespace Corvane
