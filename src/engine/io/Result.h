#pragma once
// Result: the outcome of I/O that can fail (files, SQLite, HTTP, bundles). The caller must look at it.
#include <string>
#include <utility>

namespace Engine {

struct [[nodiscard]] Result {
    bool ok = true;
    std::string error;  // what failed and where; empty when ok

    static Result Ok() { return {}; }
    static Result Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace Engine
