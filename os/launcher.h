// Starting other programs: always with a list of arguments, never through a
// shell. Started programs are not waited for and never left as zombies.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// The program's full path when $PATH holds it.
std::optional<std::string> find_program(const std::string& name);
// argv[0] is the program to run. Nothing once it has started, else the system's error text.
std::optional<std::string> launch_detached(const std::vector<std::string>& argv);

}  // namespace os
