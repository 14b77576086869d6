// Whether a wildcard over a domain ("*.example.com") covers one owner's names only. A
// public suffix (co.uk, github.io) is where anyone registers a name, and some domains
// hold such suffixes below them (s3.amazonaws.com under amazonaws.com): a wildcard over
// either would let a page reach hosts that strangers own. Decided by the public suffix
// list the system keeps (libpsl, and the list it was built from).
#pragma once

#include <string_view>

#include "base/result.h"

namespace host {

// domain: the part after "*.", lower or upper case.
base::Result<void> check_wildcard_domain(std::string_view domain);

}  // namespace host
