// A blocking HTTP client on libcurl for the host's own transfers and the
// interface's proxied requests. http and https only; connect and low-speed
// time-outs; redirects are followed by hand so each hop can be checked
// (a scope that admits the first URL must admit every later one).
//
// Calls block the calling thread: run them on the runtime's blocking pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"

namespace fw::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Headers headers;
  // The body, either held in memory or pulled from a source of known size
  // (sent with Content-Length, never chunked). A source returns how many
  // bytes it wrote into the buffer, 0 at the end.
  std::optional<std::string> body;
  std::function<std::size_t(char* buffer, std::size_t capacity)> body_source;
  std::uint64_t body_size = 0;

  long connect_timeout_ms = 30'000;
  // The whole exchange, every redirect hop included; 0: no limit beyond the
  // connect and low-speed ones.
  long total_timeout_ms = 0;
  // Abort when fewer than low_speed_bytes per second move for low_speed_seconds.
  long low_speed_bytes = 1;
  long low_speed_seconds = 60;
  int max_redirects = 10;
  // Asked before each redirect is followed; false stops with an error.
  // Authorization, Cookie and Proxy-Authorization headers are dropped on a
  // redirect to another scheme, host or port.
  std::function<bool(const std::string& url)> allow_redirect;
  // Progress of the body being sent or received; total is 0 when unknown.
  std::function<void(std::uint64_t done, std::uint64_t total, bool upload)> progress;
  // Set from another thread to abort the transfer.
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponseHead {
  long status = 0;
  Headers headers;  // names in lower case, in the order received
  std::string url;  // after redirects
  std::optional<std::string> header(const std::string& lower_name) const;
};

struct HttpResponse {
  HttpResponseHead head;
  std::string body;
};

// Streams the final response's body to on_data (returning false aborts).
// on_head runs once, before the first body bytes. Errors are transport
// failures; an HTTP error status is a successful exchange.
base::Result<HttpResponseHead> perform(const HttpRequest& request,
                                       const std::function<bool(const char*, std::size_t)>& on_data,
                                       const std::function<void(const HttpResponseHead&)>& on_head = {});

// Ends every transfer in flight (each sees "the request was cancelled" at its
// next progress report, within a second) and refuses later ones: for the end
// of the process, so that no worker stays stuck in a slow transfer.
void abort_all_transfers();

// The whole body in memory: for small replies. A longer body is not read on
// and fails the fetch, so an answer that never ends cannot fill memory.
base::Result<HttpResponse> fetch(const HttpRequest& request, std::size_t max_body_bytes);

// The address without its query, fragment and user information, for error
// texts and logs (fw::without_secrets).
std::string without_secrets(const std::string& url);

// Resolves a (possibly relative) reference against a base URL.
std::optional<std::string> resolve_url(const std::string& base, const std::string& reference);

}  // namespace fw::net
