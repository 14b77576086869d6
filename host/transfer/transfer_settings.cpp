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

std::string without_secrets(std::string text, const std::string& url) {
  // Parts that are a credential whatever their length: the query, the
  // fragment, and the user information before the host.
  std::vector<std::string> parts;
  const auto question = url.find('?');
  const auto hash = url.find('#');
  if (question != std::string::npos && question < hash)
    parts.push_back(url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1));
  if (hash != std::string::npos) parts.push_back(url.substr(hash + 1));
  if (const auto scheme_end = url.find("://"); scheme_end != std::string::npos) {
    const auto authority = scheme_end + 3;
    const auto at = url.substr(authority, url.find_first_of("/?#", authority) - authority).rfind('@');
    if (at != std::string::npos) parts.push_back(url.substr(authority, at));
  }
  // Then each long value of the query by itself: storage services echo
  // single parameters (the signature, the credential) in their error bodies.
  std::vector<std::string> values;
  const std::string query = question != std::string::npos && question < hash ? parts.front() : std::string();
  for (std::size_t start = 0; start < query.size();) {
    std::size_t end = std::min(query.find('&', start), query.size());
    std::string pair = query.substr(start, end - start);
    if (auto equals = pair.find('='); equals != std::string::npos) {
      std::string value = pair.substr(equals + 1);
      values.push_back(value);
      g_autofree gchar* decoded = g_uri_unescape_string(value.c_str(), nullptr);
      if (decoded) values.emplace_back(decoded);
    }
    start = end + 1;
  }
  constexpr std::size_t kShortest = 8;  // shorter values are not secrets worth hiding ("60", "host")
  const std::string mark = "[redacted]";
  auto redact = [&](const std::string& secret) {
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mark.size()))
      text.replace(at, secret.size(), mark);
  };
  for (const auto& part : parts)
    if (!part.empty()) redact(part);
  for (const auto& value : values)
    if (value.size() >= kShortest) redact(value);
  return text;
}

}  // namespace host
