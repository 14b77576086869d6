// The three permission operations the commands run. Each asks the system
// afresh (no cache) and blocks while it waits: up to 10 s for a microphone
// prompt, up to 5 s for the screen-content check. Run them on the runtime's
// blocking pool, never on the main thread or the worker pool.
#pragma once

#include "base/result.h"
#include "host/permissions/permission_model.h"

namespace host {

// Never fails on this platform; the result type leaves room for one that can.
base::Result<PermissionCheckResult> check_permission(PermissionType type);
// The answer of a prompt is not reported: callers check again to learn it.
base::Result<void> request_permission(PermissionType type);
// Opens the system's settings for the permission; does not wait for them.
base::Result<void> open_permission_settings(PermissionType type);

}  // namespace host
