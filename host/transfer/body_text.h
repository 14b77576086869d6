// Response bodies shown in error texts: decoded by a byte-order mark, else
// the charset the Content-Type names, else UTF-8. Bytes that do not decode
// become U+FFFD, so the text is always valid UTF-8.
#pragma once

#include <optional>
#include <string>

namespace host {

std::string decode_body_text(const std::string& body, const std::optional<std::string>& content_type);

}  // namespace host
