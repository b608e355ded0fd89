#pragma once
// HttpSettings: limits of the API listener.
#include <cstddef>
#include <string>

namespace Corvane {

struct HttpSettings {
    size_t maxBodyBytes = 256 * 1024;
    int readTimeoutSeconds = 10;
    int writeTimeoutSeconds = 10;
    size_t threads = 64;  // slow clients hold a thread each for up to the read time-out
    double requestCodesPerMinute = 120, requestCodeBurst = 20;
    double signInsPerMinute = 30, signInBurst = 10;
    std::string tlsCert, tlsKey;  // both empty: plain HTTP
};

}  // namespace Corvane
