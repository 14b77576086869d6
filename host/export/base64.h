// Strict standard Base64: "+" and "/", "=" padding exactly where it belongs,
// no white space, no stray bits in the last symbol. Anything else is refused
// with a text that names the offending symbol and its offset.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace host {

// The decoded size, or why the text is not valid Base64.
base::Result<std::size_t> base64_check(std::string_view text);
base::Result<std::string> base64_decode(std::string_view text);

}  // namespace host
