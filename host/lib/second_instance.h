// What the running copy does when the app is launched again: forward a
// "tolvek://" link to the interface and bring the main window forward.
#pragma once

#include <string>
#include <vector>

#include "framework/app/app.h"

namespace host {

void on_second_instance(fw::App& app, const std::vector<std::string>& args, const std::string& cwd);

// ["a", "b"]: the argument list as the log line shows it.
std::string quoted_list(const std::vector<std::string>& args);

// Where the running copy listens for later launches: the session's runtime
// folder, else a private folder of this user in the temporary folder, else
// one in the user's cache folder; an error when none of them can be used.
base::Result<std::string> instance_socket_path();

}  // namespace host
