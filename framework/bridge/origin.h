// Where a page came from, parsed from the web view's own URI (never from a
// message the page sends). Parsed with GLib's URI parser, compared as parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = -1;       // -1 when the URI names none

  bool operator==(const Origin&) const = default;
  std::string to_string() const;  // "scheme://host[:port]"
};

// Empty when the text is not an absolute URI with a scheme.
std::optional<Origin> parse_origin(std::string_view uri);

}  // namespace fw
