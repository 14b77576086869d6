// Who owns a window: Linux has no bundle identifiers, so applications are
// recognised by their window class or executable name and given the
// identifier the rest of the code knows them by.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "os/linux/x11_snapshot.h"
#include "os/running_apps.h"

namespace os::x11 {

struct AppIdentity {
  std::optional<std::string> bundle_id;
  std::string name;
};

// Our own process first, then the table by WM_CLASS class, WM_CLASS
// instance and /proc/<pid>/comm; an unknown application keeps its class as
// its name and has no bundle identifier.
AppIdentity identify(const ClientWindow& window);

struct Grouped {
  std::vector<RunningApp> apps;  // in mapping order of their first window
  std::vector<size_t> app_of;    // per snapshot window: index into apps
};

// One application per process (per X client when a window names no process).
Grouped group_by_app(const Snapshot& snapshot);

}  // namespace os::x11
