// Which plugin commands the app's pages may call, from which windows, and
// within which scopes.
#pragma once

#include "framework/bridge/acl.h"

namespace host {

fw::Acl build_acl();

}  // namespace host
