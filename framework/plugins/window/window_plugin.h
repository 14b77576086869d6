// plugin:window — what a page may do with its window (or another window,
// named by label): show, hide, close (as the user would), minimise,
// maximise, full screen, focus, size, and start a drag of the window from a
// press on its own title bar.
//
// Window events reach the window's own page as events:
//   "window://resized" {width, height}, "window://focus", "window://blur",
//   "window://drag-enter" / "window://drag-over" {position: {x, y}},
//   "window://drag-drop" {paths, position}, "window://drag-leave".
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_window_plugin();

}  // namespace fw
