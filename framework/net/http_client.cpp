#include "framework/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "framework/scope/url_scope.h"

namespace fw::net {
namespace {

std::atomic<bool> all_aborted{false};

bool cancelled(const HttpRequest& request) {
  return all_aborted.load(std::memory_order_acquire) || (request.cancel && request.cancel->load());
}

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

struct Transfer {
  const HttpRequest* request;
  const std::function<bool(const char*, std::size_t)>* on_data;
  const std::function<void(const HttpResponseHead&)>* on_head;
  HttpResponseHead head;
  bool head_sent = false;
  bool deliver_body = false;  // true once a final (non-redirect) response's headers are in
  bool aborted_by_reader = false;
  std::size_t memory_offset = 0;
  bool use_memory_body = false;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    t->head.headers.clear();  // a new response (after 100-continue or a redirect)
    return size * count;
  }
  auto colon = line.find(':');
  if (colon != std::string::npos)
    t->head.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->deliver_body) return size * count;
  if (!t->head_sent) {
    t->head_sent = true;
    if (*t->on_head) (*t->on_head)(t->head);
  }
  if (!(*t->on_data)(data, size * count)) {
    t->aborted_by_reader = true;
    return 0;
  }
  return size * count;
}

std::size_t on_read(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t capacity = size * count;
  if (t->use_memory_body) {
    const std::string& body = *t->request->body;
    std::size_t n = std::min(capacity, body.size() - t->memory_offset);
    std::copy_n(body.data() + t->memory_offset, n, buffer);
    t->memory_offset += n;
    return n;
  }
  return t->request->body_source(buffer, capacity);
}

int on_progress(void* user, curl_off_t dl_total, curl_off_t dl_now, curl_off_t ul_total, curl_off_t ul_now) {
  auto* t = static_cast<Transfer*>(user);
  if (cancelled(*t->request)) return 1;
  if (t->request->progress) {
    if (ul_total > 0 || ul_now > 0) t->request->progress(ul_now, ul_total, true);
    if (t->deliver_body && (dl_total > 0 || dl_now > 0)) t->request->progress(dl_now, dl_total, false);
  }
  return 0;
}

// Scheme, host and port, lower-cased, the port filled in from the scheme.
std::optional<std::string> origin_of(const std::string& address) {
  CURLU* url = curl_url();
  std::optional<std::string> origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = lower(std::string(scheme) + "://" + host + ":" + port);
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(url);
  return origin;
}

// Credentials meant for one origin must not reach another one a redirect
// names (a storage bucket or tunnel host anyone can own). Once dropped they
// stay dropped, even if a later hop comes back.
void drop_credentials_across_origins(Headers& headers, const std::string& from, const std::string& to) {
  auto from_origin = origin_of(from);
  if (from_origin && from_origin == origin_of(to)) return;
  std::erase_if(headers, [](const auto& header) {
    auto name = lower(header.first);
    return name == "authorization" || name == "cookie" || name == "proxy-authorization";
  });
}

bool is_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::optional<std::string> HttpResponseHead::header(const std::string& lower_name) const {
  for (const auto& [name, value] : headers)
    if (name == lower_name) return value;
  return std::nullopt;
}

std::optional<std::string> resolve_url(const std::string& base, const std::string& reference) {
  CURLU* url = curl_url();
  std::optional<std::string> result;
  char* text = nullptr;
  if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
    result = text;
  }
  curl_free(text);
  curl_url_cleanup(url);
  return result;
}

void abort_all_transfers() { all_aborted.store(true, std::memory_order_release); }

base::Result<HttpResponseHead> perform(const HttpRequest& original,
                                       const std::function<bool(const char*, std::size_t)>& on_data,
                                       const std::function<void(const HttpResponseHead&)>& on_head) {
  global_init();
  HttpRequest request = original;
  const auto started = std::chrono::steady_clock::now();
  const auto over_time =
      base::Error{"the request took longer than " + std::to_string(request.total_timeout_ms) + " ms"};
  for (int hop = 0;; ++hop) {
    if (cancelled(request)) return base::Error{"the request was cancelled"};
    long time_left_ms = 0;
    if (request.total_timeout_ms > 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      time_left_ms = request.total_timeout_ms - static_cast<long>(spent.count());
      if (time_left_ms <= 0) return over_time;
    }
    CURL* curl = curl_easy_init();
    if (!curl) return base::Error{"could not start an HTTP transfer"};
    Transfer t{&request, &on_data, &on_head};
    t.head.url = request.url;  // on_head may run before the transfer ends
    char error_text[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, request.low_speed_bytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.low_speed_seconds);
    if (time_left_ms > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, time_left_ms);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    bool has_body = request.body.has_value() || static_cast<bool>(request.body_source);
    std::string method = request.method;
    if (method == "GET" && !has_body) {
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
      curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (has_body) {
      t.use_memory_body = request.body.has_value();
      curl_off_t size = t.use_memory_body ? static_cast<curl_off_t>(request.body->size())
                                          : static_cast<curl_off_t>(request.body_size);
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, on_read);
      curl_easy_setopt(curl, CURLOPT_READDATA, &t);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, size);
      // CURLOPT_UPLOAD means PUT; keep the caller's method.
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_slist* header_list = nullptr;
    bool has_expect = false;
    for (const auto& [name, value] : request.headers) {
      header_list = curl_slist_append(header_list, (name + ": " + value).c_str());
      if (lower(name) == "expect") has_expect = true;
    }
    // Waiting for "100 Continue" only adds a round trip with the servers we talk to.
    if (!has_expect) header_list = curl_slist_append(header_list, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, header_list);

    CURLcode code = CURLE_OK;
    long status = 0;
    {
      // A redirect's own body is not the caller's: at the end of each
      // response's headers the status decides whether its body is delivered.
      struct Probe {
        Transfer* t;
        CURL* curl;
      } probe{&t, curl};
      curl_easy_setopt(curl, CURLOPT_HEADERDATA, &probe);
      curl_easy_setopt(
          curl, CURLOPT_HEADERFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
            auto* p = static_cast<Probe*>(user);
            std::size_t n = on_header(data, size, count, p->t);
            std::string line(data, size * count);
            if (line == "\r\n" || line == "\n") {
              long s = 0;
              curl_easy_getinfo(p->curl, CURLINFO_RESPONSE_CODE, &s);
              p->t->head.status = s;
              p->t->deliver_body = !is_redirect(s) && s >= 200;
            }
            return n;
          });
      code = curl_easy_perform(curl);
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    }
    curl_slist_free_all(header_list);

    curl_off_t hop_time_us = 0;
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &hop_time_us);
    const long hop_time_ms = static_cast<long>(hop_time_us / 1000);
    if (code != CURLE_OK) {
      std::string detail = error_text[0] ? error_text : curl_easy_strerror(code);
      curl_easy_cleanup(curl);
      if (t.aborted_by_reader) return base::Error{"the response was not accepted"};
      if (code == CURLE_ABORTED_BY_CALLBACK) return base::Error{"the request was cancelled"};
      if (code == CURLE_UNSUPPORTED_PROTOCOL) return base::Error{"only http and https addresses are allowed"};
      if (code == CURLE_OPERATION_TIMEDOUT && time_left_ms > 0 && hop_time_ms + 1 >= time_left_ms) return over_time;
      return base::Error{detail};
    }
    t.head.status = status;
    t.head.url = request.url;
    curl_easy_cleanup(curl);

    if (is_redirect(status)) {
      auto location = t.head.header("location");
      if (!location) return t.head;  // nothing to follow
      if (hop >= request.max_redirects) return base::Error{"too many redirects"};
      auto next = resolve_url(request.url, *location);
      if (!next) return base::Error{"invalid redirect address"};
      if (next->rfind("http://", 0) != 0 && next->rfind("https://", 0) != 0)
        return base::Error{"only http and https addresses are allowed"};
      if (request.allow_redirect && !request.allow_redirect(*next)) {
        return base::Error{"redirect not allowed: " + without_secrets(*next)};
      }
      bool keep_method = status == 307 || status == 308;
      if (!keep_method && request.method != "HEAD") {
        request.method = "GET";
        request.body.reset();
        request.body_source = nullptr;
      } else if (request.body_source) {
        return base::Error{"cannot repeat a streamed body for a redirect"};
      }
      drop_credentials_across_origins(request.headers, request.url, *next);
      request.url = *next;
      continue;
    }
    if (!t.head_sent && on_head) on_head(t.head);
    return t.head;
  }
}

std::string without_secrets(const std::string& url) { return fw::without_secrets(url); }

base::Result<HttpResponse> fetch(const HttpRequest& request, std::size_t max_body_bytes) {
  HttpResponse response;
  bool too_large = false;
  auto head = perform(request, [&](const char* data, std::size_t size) {
    if (size > max_body_bytes - response.body.size()) {
      too_large = true;
      return false;
    }
    response.body.append(data, size);
    return true;
  });
  if (too_large) return base::Error{"the answer is larger than " + std::to_string(max_body_bytes) + " bytes"};
  if (!head) return base::Error{head.error()};
  response.head = std::move(head.value());
  return response;
}

}  // namespace fw::net
