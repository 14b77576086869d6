// What every transfer to or from a storage URL shares: its time limits, the
// scheme check, and keeping a signed URL's query (a credential) out of texts.
#pragma once

#include <string>

#include "framework/net/http_client.h"

namespace host {

struct TransferLimits {
  long connect_timeout_ms = 30'000;
  // A stalled transfer ends once fewer than these bytes per second move for
  // this long, so one dead connection cannot hold a queue of uploads forever.
  long low_speed_bytes = 1024;
  long low_speed_seconds = 60;
};

void apply_limits(fw::net::HttpRequest& request, const TransferLimits& limits);
bool is_http_url(const std::string& url);
// text with url's query, fragment and user information, and each longer
// value of its query, replaced by "[redacted]".
std::string without_secrets(std::string text, const std::string& url);

}  // namespace host
