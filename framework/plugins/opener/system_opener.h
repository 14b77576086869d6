// Hands URLs and files to the desktop: the user's default handler opens
// them, the file manager shows an item in its folder. Programs are started
// with an argument list, never through a shell, and never waited for.
#pragma once

#include <functional>
#include <string>

#include "base/result.h"

namespace fw {

struct SystemOpener {
  // Opens a URL or an absolute path with the desktop's handler.
  std::function<base::Result<void>(const std::string& target)> open;
  // Shows an absolute path selected in the file manager.
  std::function<base::Result<void>(const std::string& path)> reveal;
};

// xdg-open; the file manager's org.freedesktop.FileManager1 interface on the
// session bus, falling back to opening the containing folder.
SystemOpener desktop_opener();

}  // namespace fw
