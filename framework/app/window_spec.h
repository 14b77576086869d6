// Everything needed to build one window.
#pragma once

#include <optional>
#include <string>

namespace fw {

struct WindowSpec {
  std::string label;
  std::string url = "index.html";  // a page of the built-in assets, or an absolute URL
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height;
  std::optional<double> x, y;
  bool center = false;
  bool resizable = true;
  bool decorations = true;
  // The page draws its own title bar: no system title bar, the window keeps
  // its frame (borders, resizing, shadow).
  bool custom_title_bar = false;
  bool visible = true;
  bool focus = true;
  bool transparent = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;
  bool maximized = false;
  bool fullscreen = false;
  bool drag_drop = true;
};

}  // namespace fw
