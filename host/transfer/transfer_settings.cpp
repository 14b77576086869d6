#include "host/transfer/transfer_settings.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "framework/scope/url_scope.h"

namespace host {

void apply_limits(fw::net::HttpRequest& request, const TransferLimits& limits) {
  request.connect_timeout_ms = limits.connect_timeout_ms;
  request.low_speed_bytes = limits.low_speed_bytes;
  request.low_speed_seconds = limits.low_speed_seconds;
}

bool is_http_url(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::string without_secrets(std::string text, const std::string& url) {
  const std::string mark = "[redacted]";
  auto redact = [&](std::string_view secret) {
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mark.size()))
      text.replace(at, secret.size(), mark);
  };
  // Parts that are a credential whatever their length: the query, the
  // fragment, and the user information before the host.
  const auto secrets = fw::secret_parts(url);
  for (const auto& part : {secrets.query, secrets.fragment, secrets.userinfo})
    if (part && !part->empty()) redact(*part);
  // Then each long value of the query by itself: storage services echo
  // single parameters (the signature, the credential) in their error bodies.
  constexpr std::size_t kShortest = 8;  // shorter values are not secrets worth hiding ("60", "host")
  const std::string_view query = secrets.query.value_or(std::string_view());
  for (std::size_t start = 0; start < query.size();) {
    std::size_t end = std::min(query.find('&', start), query.size());
    std::string_view pair = query.substr(start, end - start);
    if (auto equals = pair.find('='); equals != std::string_view::npos) {
      std::string value(pair.substr(equals + 1));
      g_autofree gchar* decoded = g_uri_unescape_string(value.c_str(), nullptr);
      if (value.size() >= kShortest) redact(value);
      if (decoded && std::strlen(decoded) >= kShortest) redact(decoded);
    }
    start = end + 1;
  }
  return text;
}

}  // namespace host
