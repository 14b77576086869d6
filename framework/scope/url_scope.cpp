#include "framework/scope/url_scope.h"

#include <glib.h>

#include <algorithm>

#include "framework/scope/glob.h"

namespace fw {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return text;
}

std::string text_or_empty(const char* text) { return text ? text : ""; }

int default_port(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return -1;
}

// RFC 3986, section 5.2.4.
std::string remove_dot_segments(std::string input) {
  std::string output;
  while (!input.empty()) {
    if (input.rfind("../", 0) == 0) {
      input.erase(0, 3);
    } else if (input.rfind("./", 0) == 0) {
      input.erase(0, 2);
    } else if (input.rfind("/./", 0) == 0) {
      input.erase(0, 2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.rfind("/../", 0) == 0 || input == "/..") {
      input = input == "/.." ? "/" : input.substr(3);
      auto slash = output.rfind('/');
      output.erase(slash == std::string::npos ? 0 : slash);
    } else if (input == "." || input == "..") {
      input.clear();
    } else {
      auto next = input.find('/', input[0] == '/' ? 1 : 0);
      output += input.substr(0, next);
      input.erase(0, next == std::string::npos ? input.size() : next);
    }
  }
  return output;
}

// A star in a host stands for (part of) one label and never crosses a dot, so a
// name someone else registered with dots in it ("bucket.s3.evil" under a shared
// storage domain) cannot pass for one of ours. A lone "*" is any host at all.
bool host_matches(std::string_view pattern, std::string_view host) {
  if (pattern == "*") return true;
  for (;;) {
    auto pattern_dot = pattern.find('.');
    auto host_dot = host.find('.');
    if ((pattern_dot == std::string_view::npos) != (host_dot == std::string_view::npos)) return false;
    if (!glob_match(pattern.substr(0, pattern_dot), host.substr(0, host_dot))) return false;
    if (pattern_dot == std::string_view::npos) return true;
    pattern.remove_prefix(pattern_dot + 1);
    host.remove_prefix(host_dot + 1);
  }
}

// Where an address's authority starts: after "scheme://"; for the web's
// schemes also after "scheme:" and any run of slashes and backslashes, which
// browsers take as "//" ("https:\\user@host", "https:user@host").
std::optional<std::size_t> authority_start(std::string_view url) {
  if (auto separator = url.find("://"); separator != std::string_view::npos) return separator + 3;
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string scheme = lower(std::string(url.substr(0, colon)));
  for (const char* web : {"http", "https", "ws", "wss", "ftp", "file"})
    if (scheme == web) return std::min(url.find_first_not_of("/\\", colon + 1), url.size());
  return std::nullopt;
}

}  // namespace

int ParsedUrl::effective_port() const { return port >= 0 ? port : default_port(scheme); }

UrlSecretParts secret_parts(std::string_view url) {
  UrlSecretParts parts;
  const auto question = url.find('?');
  const auto hash = url.find('#');
  if (question < hash) parts.query = url.substr(question + 1, hash - question - 1);
  if (hash != std::string_view::npos) parts.fragment = url.substr(hash + 1);
  const auto authority = authority_start(url.substr(0, std::min(question, hash)));
  if (!authority) return parts;
  const auto at = url.substr(*authority, url.find_first_of("/?#", *authority) - *authority).rfind('@');
  if (at != std::string_view::npos) parts.userinfo = url.substr(*authority, at);
  return parts;
}

std::string without_secrets(std::string_view url) {
  const auto userinfo = secret_parts(url).userinfo;
  url = url.substr(0, url.find_first_of("?#"));
  if (!userinfo) return std::string(url);
  const auto start = static_cast<std::size_t>(userinfo->data() - url.data());
  // Marked rather than dropped, so that an address that hides its host
  // behind user information still shows its shape.
  return std::string(url.substr(0, start)).append("[redacted]").append(url.substr(start + userinfo->size()));
}

std::optional<ParsedUrl> parse_url(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text(url);
  // Parts stay percent-encoded so that what is matched is what is sent.
  g_autoptr(GUri) uri = g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (!uri) return std::nullopt;
  ParsedUrl parsed;
  parsed.scheme = lower(text_or_empty(g_uri_get_scheme(uri)));
  const char* host = g_uri_get_host(uri);
  parsed.has_authority = host != nullptr;
  parsed.userinfo = text_or_empty(g_uri_get_userinfo(uri));
  parsed.host = lower(text_or_empty(host));
  parsed.port = g_uri_get_port(uri);
  parsed.path = text_or_empty(g_uri_get_path(uri));
  if (parsed.has_authority) parsed.path = remove_dot_segments(parsed.path);
  if (const char* query = g_uri_get_query(uri)) parsed.query = query;
  if (const char* fragment = g_uri_get_fragment(uri)) parsed.fragment = fragment;
  g_autofree char* written = g_uri_to_string(uri);
  parsed.text = text_or_empty(written);
  if (parsed.scheme.empty()) return std::nullopt;
  if (parsed.has_authority && parsed.host.empty()) return std::nullopt;
  if (!parsed.has_authority) {
    // Opaque URLs ("mailto:a@b") are matched on everything after the scheme.
    parsed.path = text.substr(text.find(':') + 1);
  }
  return parsed;
}

UrlScope::UrlScope(const std::vector<base::Json>& entries) {
  for (const auto& entry : entries) {
    if (!entry.is_object()) continue;
    auto url = entry.find("url");
    if (url != entry.end() && url->is_string()) add(url->get<std::string>());
  }
}

void UrlScope::add(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  Pattern pattern;
  pattern.scheme = lower(std::string(text.substr(0, colon)));
  std::string_view rest = text.substr(colon + 1);
  if (rest.rfind("//", 0) != 0) {
    pattern.path = std::string(rest);
    patterns_.push_back(std::move(pattern));
    return;
  }
  pattern.has_authority = true;
  rest.remove_prefix(2);
  auto authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  auto bracket = authority.rfind(']');
  auto port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos && (bracket == std::string_view::npos || port_colon > bracket)) {
    pattern.port = std::string(authority.substr(port_colon + 1));
    authority = authority.substr(0, port_colon);
  }
  if (authority.size() >= 2 && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  pattern.host = lower(std::string(authority));
  auto fragment = rest.find('#');
  if (fragment != std::string_view::npos) {
    pattern.fragment = std::string(rest.substr(fragment + 1));
    rest = rest.substr(0, fragment);
  }
  auto query = rest.find('?');
  if (query != std::string_view::npos) {
    pattern.query = std::string(rest.substr(query + 1));
    rest = rest.substr(0, query);
  }
  pattern.path = rest == "/" ? std::string() : std::string(rest);
  patterns_.push_back(std::move(pattern));
}

bool UrlScope::matches(const Pattern& pattern, const ParsedUrl& url) {
  if (!glob_match(pattern.scheme, url.scheme)) return false;
  if (pattern.has_authority != url.has_authority) return false;
  if (!pattern.has_authority) return glob_match(pattern.path, url.path);
  if (!url.userinfo.empty()) return false;
  if (!host_matches(pattern.host, url.host)) return false;
  if (!pattern.port) {
    if (url.port >= 0 && url.port != default_port(url.scheme)) return false;
  } else if (*pattern.port != "*") {
    if (std::to_string(url.effective_port()) != *pattern.port) return false;
  }
  if (!pattern.path.empty() && !glob_match(pattern.path, url.path.empty() ? "/" : url.path)) return false;
  if (pattern.query && !glob_match(*pattern.query, url.query.value_or(""))) return false;
  if (pattern.fragment && !glob_match(*pattern.fragment, url.fragment.value_or(""))) return false;
  return true;
}

bool UrlScope::allows(const ParsedUrl& url) const {
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) { return matches(p, url); });
}

}  // namespace fw
