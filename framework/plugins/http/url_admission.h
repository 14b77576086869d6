// Whether a request may go to a URL under a set of URL scopes. Shared by the
// page's own requests and by host commands that send to addresses a page
// hands them, so both obey the same allow list.
#pragma once

#include <string>

#include "base/result.h"
#include "framework/bridge/acl.h"

namespace fw {

inline constexpr const char* kUrlNotAllowed = "url not allowed on the configured scope: ";

// The URL to send, exactly as it was matched (http and https only), or
// "url not allowed on the configured scope: {url}". Empty scopes admit nothing.
base::Result<std::string> admit_url(const Scopes& scopes, const std::string& url);

}  // namespace fw
