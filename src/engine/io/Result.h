#pragma once
// Result<T>: the outcome of work that can fail on outside input (files, SQLite, HTTP, parsing, bundles):
// a value, or an error with a message saying what failed and where. The caller must look at it.
// Exceptions are kept for programmer errors; everything a user, a file or a peer can cause is a Result.
//
//     Result<int> ParsePort(std::string_view text);
//     Result Save(...) { TRY(WriteAtomically(path, text)); return Ok(); }
//     Result<Config> Load(...) { auto text = TRY(ReadFile(path)); ... return config; }
//
// `ok` and `error` are plain members so that a Result reads like the struct it grew from.
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

// An error on its way into a Result of any type: `return Fail("why");`.
struct Error {
    std::string message;
};
inline Error Fail(std::string why) {
    return Error{std::move(why)};
}

template <typename T = void>
class [[nodiscard]] Result {
public:
    static_assert(!std::is_same_v<std::remove_cvref_t<T>, Error>, "a Result cannot hold an Error");
    Result(T value) : ok(true), value_(std::move(value)) {}
    Result(Error failure) : ok(false), error(std::move(failure.message)) {}
    static Result Fail(std::string why) { return Error{std::move(why)}; }

    explicit operator bool() const { return ok; }
    // The value; asking a failed Result for it is a programmer error.
    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &const_cast<Result*>(this)->Checked(); }
    T& operator*() { return Checked(); }
    const T& operator*() const { return const_cast<Result*>(this)->Checked(); }
    T value_or(T fallback) const& { return ok ? *value_ : std::move(fallback); }
    // Moves the value out (used by TRY).
    T Take() && { return std::move(Checked()); }

    bool ok;
    std::string error;  // what failed and where; empty when ok

private:
    T& Checked() {
        if (!ok) throw std::logic_error("value of a failed Result: " + error);
        return *value_;
    }
    std::optional<T> value_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error failure) : ok(false), error(std::move(failure.message)) {}
    static Result Ok() { return {}; }
    static Result Fail(std::string why) { return Error{std::move(why)}; }

    explicit operator bool() const { return ok; }
    void value() const {}
    void Take() && {}

    bool ok = true;
    std::string error;  // what failed and where; empty when ok
};

inline Result<> Ok() {
    return {};
}

// The error of a Result, to hand on unchanged.
template <typename T>
Error ErrorOf(Result<T>&& result) {
    return Error{std::move(result.error)};
}

}  // namespace Engine

// TRY(expr): evaluates a Result; on failure returns its error from the enclosing function (which
// returns any Result), otherwise yields the value (nothing for Result<>). A GNU statement expression,
// which g++ and clang both support.
#define TRY(...)                                                                           \
    ({                                                                                     \
        auto torviTryResult_ = (__VA_ARGS__);                                              \
        if (!torviTryResult_.ok) return ::Engine::Error{std::move(torviTryResult_.error)}; \
        std::move(torviTryResult_).Take();                                                 \
    })
