// plugin:http — the page's HTTP requests, made by the host within the
// plugin's URL scope.
//
//   fetch {method, url, headers: [[name, value]], data?: Base64,
//          connectTimeout?: ms, maxRedirections?} -> request rid
//   fetch_send {rid} -> {status, url, headers: [[name, value]], rid: body rid}
//   fetch_read_body {rid} -> {data: Base64, done}
//   fetch_cancel {rid}
//
// A URL outside the scope fails fetch with "url not allowed on the
// configured scope: {url}" before any connection is opened, and every
// redirect is checked the same way before it is followed. The URL is
// matched on its parsed parts and sent exactly as it was matched.
//
// Response bodies stream: the host keeps at most a small buffer of a body
// and stops reading from the network while the page has not taken it.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "framework/app/plugin.h"

namespace fw {

struct HttpPluginOptions {
  std::size_t max_buffered = 1 << 20;  // body bytes held per response before reading pauses
  std::size_t read_chunk = 512 << 10;  // most bytes one fetch_read_body answers
  // The most body bytes any response held at once (tests watch it).
  std::shared_ptr<std::atomic<std::size_t>> buffered_high_water;
};

std::unique_ptr<Plugin> make_http_plugin(HttpPluginOptions options = {});

}  // namespace fw
