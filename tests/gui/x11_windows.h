// Looks at the X server: the mapped top-level windows of a process, with
// their content size (the X window less the frame GTK draws inside it).
#pragma once

#include <sys/types.h>

#include <vector>

namespace gui {

struct Geometry {
  int width, height;
};

std::vector<Geometry> windows_of(pid_t pid);

}  // namespace gui
