// Reads a command's camelCase argument keys into typed values. The first
// problem wins and is reported with the bridge's fixed texts:
//   "command {} missing required key {}"
//   "invalid args `{}` for command `{}`: {}"
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "framework/bridge/base64.h"

namespace fw {

class ArgReader {
 public:
  ArgReader(std::string_view command, const base::Json& args) : command_(command), args_(args) {}

  // A missing key is an error, and so is null (reported as missing for text,
  // as the wrong type otherwise); the returned value is then a default.
  template <typename T>
  T required(std::string_view key);
  // Absent and null both read as empty.
  template <typename T>
  std::optional<T> optional(std::string_view key);

  // The text under key without copying it (large payloads); null when
  // absent or null, and on a type error (then reported like optional<>).
  const std::string* optional_string_ref(std::string_view key);

  // Bytes sent as Base64 text, decoded straight from the message (a large
  // payload is not copied first). Text that is not Base64 is an invalid argument.
  std::optional<std::string> optional_bytes(std::string_view key) {
    const std::string* text = optional_string_ref(key);
    if (!text) return std::nullopt;
    auto bytes = base64::decode(*text);
    if (!bytes) {
      reject(key, "not Base64 text");
      return std::nullopt;
    }
    return std::move(*bytes);
  }
  std::string required_bytes(std::string_view key) {
    auto bytes = optional_bytes(key);
    if (!bytes && ok()) required<std::string>(key);  // missing or null
    return bytes ? std::move(*bytes) : std::string();
  }

  // For values that have the right JSON type but not an accepted value (an
  // enumeration's unknown text): fails with the invalid-args text and reason.
  void reject(std::string_view key, std::string_view reason) {
    fail("invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(reason));
  }

  bool ok() const { return error_.empty(); }
  base::Error error() const { return base::Error{error_}; }

 private:
  template <typename T>
  std::optional<T> convert(std::string_view key, const base::Json& value);
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  std::string command_;
  const base::Json& args_;
  std::string error_;
};

// Describes a JSON value the way the conversion error names it, e.g.
// `string "yes"` or `boolean `true``.
std::string describe_json_value(const base::Json& value);

namespace detail {
template <typename T>
struct Expected;
template <>
struct Expected<bool> {
  static constexpr const char* text = "a boolean";
};
template <>
struct Expected<std::string> {
  static constexpr const char* text = "a string";
};
template <>
struct Expected<double> {
  static constexpr const char* text = "f64";
};
template <>
struct Expected<std::int64_t> {
  static constexpr const char* text = "i64";
};
template <>
struct Expected<std::uint32_t> {
  static constexpr const char* text = "u32";
};
template <>
struct Expected<std::vector<std::string>> {
  static constexpr const char* text = "a sequence of strings";
};
template <>
struct Expected<base::Json> {
  static constexpr const char* text = "any value";
};
}  // namespace detail

template <typename T>
std::optional<T> ArgReader::convert(std::string_view key, const base::Json& value) {
  bool fits = false;
  if constexpr (std::is_same_v<T, bool>)
    fits = value.is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    fits = value.is_string();
  else if constexpr (std::is_same_v<T, double>)
    fits = value.is_number();
  else if constexpr (std::is_same_v<T, std::int64_t>)
    fits = value.is_number_integer();
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    fits = value.is_number_unsigned() && value.template get<std::uint64_t>() <= UINT32_MAX;
  else if constexpr (std::is_same_v<T, std::vector<std::string>>)
    fits =
        value.is_array() && std::all_of(value.begin(), value.end(), [](const base::Json& v) { return v.is_string(); });
  else if constexpr (std::is_same_v<T, base::Json>)
    fits = true;
  else
    static_assert(sizeof(T) == 0, "unsupported argument type");
  if (!fits) {
    fail("invalid args `" + std::string(key) + "` for command `" + command_ +
         "`: invalid type: " + describe_json_value(value) + ", expected " + detail::Expected<T>::text);
    return std::nullopt;
  }
  return value.template get<T>();
}

template <typename T>
T ArgReader::required(std::string_view key) {
  auto it = args_.is_object() ? args_.find(key) : args_.end();
  // A null text reads as missing, as callers expect; a null anything else is
  // a value of the wrong type and is named as such.
  if (it == args_.end() || (it->is_null() && std::is_same_v<T, std::string>)) {
    fail("command " + command_ + " missing required key " + std::string(key));
    return T{};
  }
  auto value = convert<T>(key, *it);
  return value ? std::move(*value) : T{};
}

inline const std::string* ArgReader::optional_string_ref(std::string_view key) {
  auto it = args_.is_object() ? args_.find(key) : args_.end();
  if (it == args_.end() || it->is_null()) return nullptr;
  if (!it->is_string()) {
    convert<std::string>(key, *it);
    return nullptr;
  }
  return &it->template get_ref<const std::string&>();
}

template <typename T>
std::optional<T> ArgReader::optional(std::string_view key) {
  auto it = args_.is_object() ? args_.find(key) : args_.end();
  if (it == args_.end() || it->is_null()) return std::nullopt;
  return convert<T>(key, *it);
}

}  // namespace fw
