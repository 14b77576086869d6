// The content security policy of the app's pages. The page's build writes the origins the
// page reaches into its assets (content-origins.json, from the same settings the page
// reads); the policy lets the pages reach those and nothing else. Every entry must be a bare
// origin, so that no build setting can add a directive of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace host {

inline constexpr std::string_view kContentOriginsAsset = "/content-origins.json";

struct ContentOrigins {
  std::vector<std::string> connect;  // requests and sockets
  std::vector<std::string> images;
};

// The services a build is made for, as the host's own settings name them.
struct ServiceAddresses {
  std::string service;    // the REST API
  std::string speech;     // speech to text
  std::string analytics;  // the analytics ingestion address
  std::string storage;    // the storage bucket the service's texts show images from
};

// What the pages reach when their build's file is missing or refused: every origin that
// a release build of these services writes into its file.
ContentOrigins builtin_content_origins(const ServiceAddresses& addresses);

// The domains a build names in these origins: each host, a wildcard's "*." taken off.
std::vector<std::string> named_domains(const ContentOrigins& origins);

// Checks one entry: scheme://host[:port], at most one leading "*." label before a
// domain of one owner (one of own_domains or a name below one; no public suffix, none
// below it), and https or wss only in a release build.
base::Result<void> check_origin(std::string_view origin, bool release_build,
                                const std::vector<std::string>& own_domains);

// The file's text: a JSON object whose "connect" and "images" are lists of origins that
// pass check_origin. One bad entry refuses the whole file.
base::Result<ContentOrigins> parse_content_origins(std::string_view text, bool release_build,
                                                   const std::vector<std::string>& own_domains);

// The policy for these origins; outside release builds the pages may also reach the local
// stand-in services on any port.
std::string content_security_policy(const ContentOrigins& origins, bool release_build);

// The origins of the page's file, or `builtin` with a log line saying why when the file is
// missing or refused.
ContentOrigins page_origins(const std::optional<std::string>& page_file, ContentOrigins builtin, bool release_build,
                            const std::vector<std::string>& own_domains);

}  // namespace host
