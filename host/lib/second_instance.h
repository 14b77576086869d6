// What the running copy does when the app is launched again: forward a
// "tolvek://" link to the interface and bring the main window forward.
#pragma once

#include <string>
#include <vector>

#include "framework/app/app.h"

namespace host {

void on_second_instance(fw::App& app, const std::vector<std::string>& args, const std::string& cwd);

// Links carry sign-in tokens and integration codes in their query: logs
// show the text without its query and fragment.
std::string without_query(const std::string& text);
// ["a", "b"]: the argument list as the log line shows it.
std::string quoted_list(const std::vector<std::string>& args);

// Where the running copy listens for later launches; an error when the
// session has no runtime folder and the private fallback folder is unusable.
base::Result<std::string> instance_socket_path();

}  // namespace host
