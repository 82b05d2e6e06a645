#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <optional>

namespace quillory::base {

// Why something could not be done: a sentence a person can act on, naming the
// place and the cause, such as "Permission denied: '/home/ann/Documents/QuilloryApp'".
struct Failure {
    std::string message;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

namespace detail {
// Asking a failed result for its value, or a good one for its error, is a
// bug in the caller; it stops the program with the message rather than
// reading memory that holds no value.
[[noreturn]] void result_misused(const char* what, const std::string& message);
}  // namespace detail

// A value, or the reason there is none. The one way failures travel through
// the program: `return fail("...")` converts to any Result.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}
    // A value of a related type, such as a path from a string.
    template <class U>
        requires(!std::is_same_v<std::decay_t<U>, T> && !std::is_same_v<std::decay_t<U>, Failure> &&
                 !std::is_same_v<std::decay_t<U>, Result> && std::is_constructible_v<T, U &&>)
    Result(U&& value) : value_(std::in_place, std::forward<U>(value)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        check_ok();
        return *value_;
    }
    T& value() & {
        check_ok();
        return *value_;
    }
    T&& value() && {
        check_ok();
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    const std::string& error() const {
        if (ok()) detail::result_misused("error() of a result that holds a value", {});
        return failure_.message;
    }
    // The failure, to pass on as a result of another type.
    Failure failure() const { return Failure{error()}; }

private:
    void check_ok() const {
        if (!ok()) detail::result_misused("value() of a failed result", failure_.message);
    }
    std::optional<T> value_;
    Failure failure_;
};

// Success without a value, or the reason for failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    void value() const {
        if (failed_) detail::result_misused("value() of a failed result", failure_.message);
    }

    const std::string& error() const {
        if (!failed_) detail::result_misused("error() of a result that holds a value", {});
        return failure_.message;
    }
    Failure failure() const { return Failure{error()}; }

private:
    Failure failure_;
    bool failed_ = false;
};

}  // namespace quillory::base
