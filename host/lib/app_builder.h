// The application as start-up assembles it: the platform plugins in their
// fixed order, the command table, the setup hook and the shell's handlers.
// Start-up builds it on the GTK backend; tests build the very same on the
// in-memory backend.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/plugins/opener/system_opener.h"

namespace host {

struct AppParts {
  // The process's arguments: links it was opened with.
  std::vector<std::string> args;
  // The running copy answers later launches. Tests, which run many copies
  // side by side, leave it out.
  bool single_instance = true;
  // Where links and folders open; the desktop's by default.
  std::optional<fw::SystemOpener> opener;
};

fw::AppBuilder make_app_builder(const AppParts& parts);

}  // namespace host
