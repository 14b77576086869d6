// Standard Base64 (RFC 4648, with padding): how bytes cross the bridge,
// whose messages are JSON text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw::base64 {

std::string encode(std::string_view bytes);
// Strict: empty on any character outside the alphabet, bad padding or length.
std::optional<std::string> decode(std::string_view text);

}  // namespace fw::base64
