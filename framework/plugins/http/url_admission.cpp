#include "framework/plugins/http/url_admission.h"

#include <curl/curl.h>

#include <cctype>

#include "framework/scope/url_scope.h"

namespace fw {
namespace {

std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What libcurl will connect to must be what the scope admitted: the URL is
// parsed a second time, by curl, and the parts compared.
bool curl_agrees(const ParsedUrl& parsed) {
  CURLU* url = curl_url();
  bool same = false;
  if (curl_url_set(url, CURLUPART_URL, parsed.text.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *user = nullptr, *port = nullptr;
    curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(url, CURLUPART_HOST, &host, 0);
    bool has_user = curl_url_get(url, CURLUPART_USER, &user, 0) == CURLUE_OK && user && *user;
    curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    std::string host_text = host ? lower(host) : "";
    if (host_text.size() >= 2 && host_text.front() == '[') host_text = host_text.substr(1, host_text.size() - 2);
    same = scheme && lower(scheme) == parsed.scheme && host_text == parsed.host && !has_user && port &&
           std::to_string(parsed.effective_port()) == port;
    curl_free(scheme);
    curl_free(host);
    curl_free(user);
    curl_free(port);
  }
  curl_url_cleanup(url);
  return same;
}

}  // namespace

base::Result<std::string> admit_url(const Scopes& scopes, const std::string& url) {
  auto parsed = parse_url(url);
  if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https") || !UrlScope(scopes.allow).allows(*parsed) ||
      !curl_agrees(*parsed))
    return base::Error{kUrlNotAllowed + url};
  return parsed->text;
}

}  // namespace fw
