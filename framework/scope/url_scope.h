// URL scopes: allow lists of URL patterns, matched part by part on a parsed
// URL (scheme, user info, host, port, path, query, fragment), never as one
// string, so "http://localhost:1@other.host/" is a URL of other.host and
// "https://evil.example/x.example.com/" one of evil.example.
//
// Pattern dialect: "scheme://host[:port][/path][?query][#fragment]" or
// "scheme:rest" for URLs without an authority ("mailto:*"). `*` matches any
// run of characters within its part; in the host, within one label (a lone
// "*" host is any host). No port admits the scheme's default
// port only; "*" any port. No path, or "/", admits any path; no query or
// fragment admits any. Patterns carry no user info, so a URL with user info
// never matches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace fw {

struct ParsedUrl {
  std::string scheme;  // lower case
  bool has_authority = false;
  std::string userinfo;
  std::string host;  // lower case, without IPv6 brackets
  int port = -1;     // -1: none given
  std::string path;  // dot segments removed; for URLs without authority, everything after "scheme:"
  std::optional<std::string> query;
  std::optional<std::string> fragment;
  std::string text;  // the URL as the parser wrote it back

  int effective_port() const;  // the given port, else the scheme's default (-1 when unknown)
};

// Strict RFC 3986 parsing; empty for anything that is not an absolute URL.
std::optional<ParsedUrl> parse_url(std::string_view url);

// The address for error texts and logs, without what may carry a credential:
// the query and fragment (a signed address keeps its signature there, a
// sign-in link its token); a "user:password@" before the host is shown as
// "[redacted]@".
std::string without_secrets(std::string_view url);

// Where an address keeps what may carry a credential. Found by position
// rather than by a parser, so that an address a parser refuses (often the
// very one an error text is about) still has them found.
struct UrlSecretParts {
  std::optional<std::string_view> userinfo;  // before the "@" of the authority
  std::optional<std::string_view> query;     // after "?", up to any "#"
  std::optional<std::string_view> fragment;  // after "#"
};
UrlSecretParts secret_parts(std::string_view url);

class UrlScope {
 public:
  UrlScope() = default;
  // Objects {"url": pattern}; entries of other kinds are skipped.
  explicit UrlScope(const std::vector<base::Json>& entries);
  void add(std::string_view pattern);

  bool allows(const ParsedUrl& url) const;
  bool empty() const { return patterns_.empty(); }

 private:
  struct Pattern {
    std::string scheme;
    bool has_authority = false;
    std::string host;
    std::optional<std::string> port;  // "*" or digits
    std::string path;                 // empty: any path
    std::optional<std::string> query;
    std::optional<std::string> fragment;
  };
  static bool matches(const Pattern& pattern, const ParsedUrl& url);
  std::vector<Pattern> patterns_;
};

}  // namespace fw
