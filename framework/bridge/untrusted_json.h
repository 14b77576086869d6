// JSON text from outside the process (a page's messages, a server's reply,
// another process): parsed only when its nesting stays within a limit, since
// copying, printing and comparing values recurse once per level and a deep
// enough value would exhaust the stack.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/json.h"

namespace fw {

constexpr std::size_t kMaxJsonDepth = 512;

// Whether arrays and objects open more than max_depth levels deep (counted
// outside strings; only approximate for text that is not JSON at all).
bool nests_deeper_than(std::string_view text, std::size_t max_depth = kMaxJsonDepth);

// The value; a discarded value when the text is not JSON or nests too deep.
base::Json parse_untrusted_json(std::string_view text);

}  // namespace fw
