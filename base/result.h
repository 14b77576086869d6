// Result<T>: a value or a human-readable error text. Used at every boundary
// where a failure has to travel back to a caller (commands, plugins, start-up).
//
// Passing a failure up is one line:
//   RETURN_IF_ERROR(connection.execute(sql));
//   ASSIGN_OR_RETURN(auto rows, connection.select(sql));
// Both return the error text unchanged, as the Result of the enclosing function.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace base {

struct Error {
  std::string message;
};

inline Error make_error(std::string message) { return Error{std::move(message)}; }

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return std::get<1>(state_).message; }
  std::string take_error() && { return std::move(std::get<1>(state_).message); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.message)), failed_(true) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  std::string take_error() && { return std::move(error_); }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace base

#define BASE_RESULT_CONCAT_INNER(a, b) a##b
#define BASE_RESULT_CONCAT(a, b) BASE_RESULT_CONCAT_INNER(a, b)

// NOLINTBEGIN(cppcoreguidelines-macro-usage): control flow cannot be a function.
#define RETURN_IF_ERROR(expr)                                            \
  do {                                                                   \
    if (auto base_result_checked = (expr); !base_result_checked) {       \
      return ::base::Error{std::move(base_result_checked).take_error()}; \
    }                                                                    \
  } while (false)

#define ASSIGN_OR_RETURN(declaration, expr) \
  ASSIGN_OR_RETURN_IMPL(BASE_RESULT_CONCAT(base_result_, __LINE__), declaration, expr)

#define ASSIGN_OR_RETURN_IMPL(holder, declaration, expr)             \
  auto holder = (expr);                                              \
  if (!holder) return ::base::Error{std::move(holder).take_error()}; \
  declaration = std::move(holder).value()
// NOLINTEND(cppcoreguidelines-macro-usage)
