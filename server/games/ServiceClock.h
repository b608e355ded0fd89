#pragma once
// ServiceClock: Unix seconds as the service sees them. The test mode may shift it so that end-to-end
// tests can reach a token's expiry or the next draw without waiting.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Corvane {

class ServiceClock {
public:
    int64_t Now() const {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + offset_.load();
    }
    void Shift(int64_t seconds) { offset_ += seconds; }
    int64_t Offset() const { return offset_.load(); }

private:
    std::atomic<int64_t> offset_{0};
};

}  // namespace Corvane
