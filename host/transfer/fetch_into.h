// fetch_into: GETs a storage URL into the caller's sink (an entry of an
// export archive) part by part as the body arrives, so no body is ever held
// whole. The address, and every address a redirect leads to, must be one the
// calling page's own HTTP requests may reach.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "framework/bridge/acl.h"
#include "host/transfer/transfer_settings.h"

namespace host {

struct FetchOptions {
  TransferLimits limits;
  // The calling page's HTTP scope. Empty admits none.
  fw::Scopes url_scope;
};

// Takes one part of the body; an error ends the transfer.
using BodySink = std::function<base::Result<void>(std::string_view part)>;

// Blocks until the body has passed or the transfer failed. Only the body of
// a successful answer reaches the sink. A sink's error is answered as it
// stands; the others are texts without the address's query.
base::Result<void> fetch_into(const std::string& url, const FetchOptions& options, const BodySink& sink);

}  // namespace host
