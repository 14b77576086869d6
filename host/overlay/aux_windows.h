// The small windows that float above every other one, full-screen windows
// included: the recording overlay, the notification card and the two
// popups. How they are built and where they go on the primary monitor.
#pragma once

#include <string>

#include "framework/app/backend.h"
#include "framework/app/window_spec.h"

namespace host::overlay {

inline constexpr char kOverlay[] = "overlay";
inline constexpr char kNotification[] = "notification";
inline constexpr char kPopup[] = "popup";
inline constexpr char kAutoRecordPopup[] = "auto_record_popup";
inline constexpr char kNoPrimaryMonitor[] = "No primary monitor found";

struct Point {
  double x = 0, y = 0;
};

// Logical positions on the primary monitor (its pixels divided by its scale).
// Centred horizontally, 48 below the top of the desktop.
Point overlay_position(const fw::Monitor& monitor);
// Right and top edges 20 inside the monitor's (the notification card and the popup).
Point card_position(const fw::Monitor& monitor);
// Flush with the monitor's right edge, 20 below its top, never left of it.
Point auto_record_popup_position(const fw::Monitor& monitor);

// Built hidden, unfocused, fixed in size, without frame or title,
// transparent, above the others, on every workspace and out of the task bar.
fw::WindowSpec aux_window_spec(const std::string& label, const std::string& page, double width, double height,
                               Point at);

// auto-record-popup.html with the platform and its display name in the
// query, each byte other than letters, digits and "-._~" percent-encoded.
std::string auto_record_popup_page(const std::string& platform, const std::string& display_name);

}  // namespace host::overlay
