#include "host/manifest/content_policy.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "base/json.h"
#include "base/log.h"
#include "framework/bridge/origin.h"
#include "host/manifest/wildcard_domain.h"

namespace host {

namespace {

// scheme://[*.]host[:port]: letters, digits, hyphens and dots only, so no quote, space,
// semicolon, path, query or user part can pass.
const std::regex& origin_pattern() {
  static const std::regex pattern(
      R"(^(https|wss|http|ws)://(\*\.)?([a-z0-9]([a-z0-9-]*[a-z0-9])?(\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*)(:[0-9]{1,5})?$)",
      std::regex::icase);
  return pattern;
}

base::Result<std::vector<std::string>> origin_list(const base::Json& file, const char* key, bool release_build,
                                                   const std::vector<std::string>& own_domains) {
  if (!file.contains(key) || !file[key].is_array()) {
    return base::make_error(std::string("\"") + key + "\" is not a list of origins");
  }
  std::vector<std::string> origins;
  for (const auto& entry : file[key]) {
    if (!entry.is_string()) return base::make_error(std::string("\"") + key + "\" holds an entry that is not a text");
    const auto& origin = entry.get_ref<const std::string&>();
    RETURN_IF_ERROR(check_origin(origin, release_build, own_domains));
    origins.push_back(origin);
  }
  return origins;
}

// The fixed sources, then each origin once.
std::string source_list(std::string sources, const std::vector<std::string>& origins) {
  for (auto origin = origins.begin(); origin != origins.end(); ++origin) {
    if (std::find(origins.begin(), origin, *origin) == origin) sources += " " + *origin;
  }
  return sources;
}

// The origin of an address, or the address as given when it has none to take.
std::string origin_of(const std::string& address) {
  auto origin = fw::parse_origin(address);
  return origin && !origin->host.empty() ? origin->to_string() : address;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool under_one_of(const std::string& domain, const std::vector<std::string>& own_domains) {
  return std::any_of(own_domains.begin(), own_domains.end(), [&](const std::string& own_domain) {
    const std::string own = lower(own_domain);
    return !own.empty() && (domain == own || (domain.size() > own.size() && domain.ends_with("." + own)));
  });
}

}  // namespace

std::vector<std::string> named_domains(const ContentOrigins& origins) {
  std::vector<std::string> domains;
  for (const auto* list : {&origins.connect, &origins.images}) {
    for (const auto& origin : *list) {
      std::smatch parts;
      if (std::regex_match(origin, parts, origin_pattern())) domains.push_back(lower(parts[3].str()));
    }
  }
  return domains;
}

ContentOrigins builtin_content_origins(const ServiceAddresses& addresses) {
  const std::string service = origin_of(addresses.service);
  return {
      {service, origin_of(addresses.speech), "https://identitytoolkit.googleapis.com",
       "https://securetoken.googleapis.com", "https://firestore.googleapis.com", origin_of(addresses.analytics)},
      {service, origin_of(addresses.storage), "https://www.google.com", "https://*.googleusercontent.com",
       "https://*.gstatic.com"},
  };
}

base::Result<void> check_origin(std::string_view origin, bool release_build,
                                const std::vector<std::string>& own_domains) {
  const std::string text(origin);
  const std::string quoted = "\"" + text + "\"";
  std::smatch parts;
  if (!std::regex_match(text, parts, origin_pattern())) {
    return base::make_error(quoted + " is not a bare origin (scheme://host[:port])");
  }
  if (parts[2].matched) {
    // Names under someone else's domain are not this build's to allow in bulk, even
    // where no public suffix list says that anyone may register there.
    if (!under_one_of(lower(parts[3].str()), own_domains)) {
      return base::make_error(quoted + " is not under a domain this build names");
    }
    if (auto one_owner = check_wildcard_domain(parts[3].str()); !one_owner) {
      return base::make_error(quoted + ": " + one_owner.error());
    }
  }
  if (parts[7].matched && std::stoul(parts[7].str().substr(1)) > 65535) {
    return base::make_error(quoted + " has no valid port");
  }
  std::string scheme = parts[1].str();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool secure = scheme == "https" || scheme == "wss";
  if (release_build && !secure) return base::make_error(quoted + " is not https or wss in a release build");
  return {};
}

base::Result<ContentOrigins> parse_content_origins(std::string_view text, bool release_build,
                                                   const std::vector<std::string>& own_domains) {
  auto file = base::Json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return base::make_error("the file is not a JSON object");
  ContentOrigins origins;
  ASSIGN_OR_RETURN(origins.connect, origin_list(file, "connect", release_build, own_domains));
  ASSIGN_OR_RETURN(origins.images, origin_list(file, "images", release_build, own_domains));
  return origins;
}

std::string content_security_policy(const ContentOrigins& origins, bool release_build) {
  std::string connect = source_list("'self'", origins.connect);
  std::string images = source_list("'self' data: blob:", origins.images);
  if (!release_build) {
    // Debug and test builds talk to the local stand-in services.
    connect += " http://localhost:* ws://localhost:* http://127.0.0.1:* ws://127.0.0.1:*";
    images += " http://localhost:*";
  }
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src " + images +
         "; font-src 'self' data:; media-src 'self' data: blob:; worker-src 'self' blob:; connect-src " + connect +
         "; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
}

ContentOrigins page_origins(const std::optional<std::string>& page_file, ContentOrigins builtin, bool release_build,
                            const std::vector<std::string>& own_domains) {
  const std::string name(kContentOriginsAsset.substr(1));
  if (!page_file) {
    base::log_err("[Setup] The page's origins are missing (" + name +
                  " is not among the built-in assets); using the built-in content security policy");
    return builtin;
  }
  auto parsed = parse_content_origins(*page_file, release_build, own_domains);
  if (!parsed) {
    base::log_err("[Setup] The page's origins were refused (" + name + ": " + parsed.error() +
                  "); using the built-in content security policy");
    return builtin;
  }
  return std::move(parsed).value();
}

}  // namespace host
