// JSON types used across every layer. Dumps never throw on invalid UTF-8:
// text that reaches us from the OS (window titles, file names) may not be clean.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace base {

// Objects keep their keys in insertion order: replies and payloads have a
// documented key order that the interface and tests may rely on.
using Json = nlohmann::ordered_json;
using OrderedJson = nlohmann::ordered_json;

template <typename J>
std::string dump_json(const J& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace base
