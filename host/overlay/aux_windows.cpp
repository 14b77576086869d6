#include "host/overlay/aux_windows.h"

#include <glib.h>

#include <algorithm>

namespace host::overlay {
namespace {

constexpr double kCardWidth = 378;
constexpr double kOverlayWidth = 561;

std::string encoded(const std::string& text) {
  g_autofree gchar* escaped = g_uri_escape_string(text.c_str(), nullptr, FALSE);
  return escaped;
}

}  // namespace

Point overlay_position(const fw::Monitor& m) {
  // From the monitor's own left edge: on a desktop whose primary monitor is
  // not the leftmost, a position from the desktop's origin would be off it.
  return {m.x / m.scale + (m.width / m.scale - kOverlayWidth) * 0.5, 48};
}

Point card_position(const fw::Monitor& m) {
  return {m.width / m.scale + m.x / m.scale - kCardWidth - 20, m.y / m.scale + 20};
}

Point auto_record_popup_position(const fw::Monitor& m) {
  return {std::max(m.width / m.scale + m.x / m.scale - kCardWidth, m.x / m.scale),
          std::max(m.y / m.scale + 20, m.y / m.scale)};
}

fw::WindowSpec aux_window_spec(const std::string& label, const std::string& page, double width, double height,
                               Point at) {
  fw::WindowSpec spec;
  spec.label = label;
  spec.url = page;
  spec.title = "";
  spec.width = width;
  spec.height = height;
  spec.x = at.x;
  spec.y = at.y;
  spec.visible = false;
  spec.focus = false;
  spec.resizable = false;
  spec.decorations = false;
  spec.transparent = true;
  spec.always_on_top = true;
  spec.visible_on_all_workspaces = true;
  spec.skip_taskbar = true;
  spec.drag_drop = false;
  return spec;
}

std::string auto_record_popup_page(const std::string& platform, const std::string& display_name) {
  return "auto-record-popup.html?platform=" + encoded(platform) + "&platformDisplayName=" + encoded(display_name);
}

}  // namespace host::overlay
