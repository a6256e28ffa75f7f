#pragma once
// A result that may have failed, with a message a person can read instead of an exception.

#include <optional>
#include <string>
#include <utility>

namespace orv {

template <class T>
class Outcome {
  public:
    Outcome(T value) : value_(std::move(value)) {}
    static Outcome failure(std::string message) { return Outcome(std::move(message), 0); }

    bool ok() const { return value_.has_value(); }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const std::string& error() const { return error_; }

  private:
    Outcome(std::string message, int) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

// For operations that give nothing back but may fail.
struct Done {};

}  // namespace orv
