// Paths the user handed to one window during this session: picked in an
// open or save dialog, or dropped on the window. The user's own choice
// admits them to that window's file commands beyond the configured scope;
// the grant ends when the window goes away.
//
// Thread-safe: dialogs and drops grant on the main thread, file commands
// check on workers.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/scope/path_scope.h"

namespace fw {

class PathGrants {
 public:
  // A file grants itself; a folder picked or dropped as such grants
  // everything below it (recursive). Paths that cannot be checked are ignored.
  void grant(const std::string& window_label, const std::string& path, bool recursive);
  bool allows(const std::string& window_label, const CheckedPath& path) const;
  void forget(const std::string& window_label);

 private:
  struct Grant {
    CheckedPath path;
    bool recursive;
  };
  mutable std::mutex mutex_;  // guards grants_
  std::map<std::string, std::vector<Grant>> grants_;
};

}  // namespace fw
