// Standard Base64 (RFC 4648, with padding): how bytes cross the bridge,
// whose messages are JSON text. Decoding is strict: "+" and "/", "=" padding
// exactly where it belongs, no white space, no stray bits in the last symbol.
// Anything else is refused with a text that names the offending symbol and
// its offset.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fw::base64 {

std::string encode(std::string_view bytes);
// The decoded size, or why the text is not valid Base64.
base::Result<std::size_t> check(std::string_view text);
base::Result<std::string> decode(std::string_view text);

}  // namespace fw::base64
