#include "framework/bridge/origin.h"

#include <glib.h>

#include <algorithm>
#include <string>

namespace fw {
namespace {
std::string lower(const char* text) {
  std::string s = text ? text : "";
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return s;
}
}  // namespace

std::string Origin::to_string() const {
  std::string s = scheme + "://" + host;
  if (port >= 0) s += ":" + std::to_string(port);
  return s;
}

std::optional<Origin> parse_origin(std::string_view uri) {
  std::string text(uri);
  g_autoptr(GUri) parsed = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return std::nullopt;
  Origin origin{lower(g_uri_get_scheme(parsed)), lower(g_uri_get_host(parsed)), g_uri_get_port(parsed)};
  if (origin.scheme.empty()) return std::nullopt;
  return origin;
}

}  // namespace fw
