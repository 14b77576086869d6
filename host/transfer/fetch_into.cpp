#include "host/transfer/fetch_into.h"

#include <optional>

#include "framework/plugins/http/url_admission.h"
#include "host/transfer/http_status.h"

namespace host {

base::Result<void> fetch_into(const std::string& url, const FetchOptions& options, const BodySink& sink) {
  if (!is_http_url(url)) return base::Error{"Failed to download: only http and https addresses are allowed"};
  auto admitted = fw::admit_url(options.url_scope, url);
  if (!admitted) return base::Error{"Failed to download: " + without_secrets(admitted.error(), url)};

  fw::net::HttpRequest request;
  request.url = *admitted;
  request.allow_redirect = [&options](const std::string& next) {
    return static_cast<bool>(fw::admit_url(options.url_scope, next));
  };
  apply_limits(request, options.limits);
  std::optional<fw::net::HttpResponseHead> head;
  std::optional<base::Error> sink_error;
  auto status_ok = [&] { return head && head->status >= 200 && head->status <= 299; };
  auto result = fw::net::perform(
      request,
      [&](const char* data, std::size_t size) {
        if (!status_ok()) return false;  // the body of an error is not the file
        auto taken = sink(std::string_view(data, size));
        if (!taken) sink_error = base::Error{taken.error()};
        return taken.ok();
      },
      [&](const fw::net::HttpResponseHead& received) { head = received; });

  if (sink_error) return *sink_error;
  if (head && !status_ok()) return base::Error{"Download failed with status: " + http_status_text(head->status)};
  if (!result) return base::Error{"Failed to download: " + without_secrets(result.error(), url)};
  if (result->status < 200 || result->status > 299)
    return base::Error{"Download failed with status: " + http_status_text(result->status)};
  return {};
}

}  // namespace host
