#include "host/transfer/transfer_settings.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <vector>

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

std::string without_query(std::string text, const std::string& url) {
  auto question = url.find('?');
  if (question == std::string::npos) return text;
  std::string query = url.substr(question + 1, url.find('#', question) - question - 1);
  // The whole query, then each long value by itself: storage services echo
  // single parameters (the signature, the credential) in their error bodies.
  std::vector<std::string> secrets{query};
  for (std::size_t start = 0; start < query.size();) {
    std::size_t end = std::min(query.find('&', start), query.size());
    std::string pair = query.substr(start, end - start);
    if (auto equals = pair.find('='); equals != std::string::npos) {
      std::string value = pair.substr(equals + 1);
      secrets.push_back(value);
      g_autofree gchar* decoded = g_uri_unescape_string(value.c_str(), nullptr);
      if (decoded) secrets.emplace_back(decoded);
    }
    start = end + 1;
  }
  constexpr std::size_t kShortest = 8;  // shorter values are not secrets worth hiding ("60", "host")
  const std::string mark = "[redacted]";
  for (std::size_t i = 0; i < secrets.size(); ++i) {
    const std::string& secret = secrets[i];
    if (secret.empty() || (i > 0 && secret.size() < kShortest)) continue;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mark.size()))
      text.replace(at, secret.size(), mark);
  }
  return text;
}

}  // namespace host
