#include "host/overlay/popup_commands.h"

#include "base/log.h"
#include "host/overlay/above_fullscreen.h"
#include "host/overlay/card_windows.h"
#include "host/overlay/window_command.h"

namespace host::overlay {
namespace {

struct AutoRecordArgs {
  std::string platform, display_name;
};
AutoRecordArgs read_auto_record(fw::ArgReader& args) {
  return {args.required<std::string>("platform"), args.required<std::string>("platformDisplayName")};
}

// The page's texts, fit for one log line.
std::string printable(std::string text) {
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return text;
}

void create_popup(fw::App& app, const fw::Reply& reply) {
  if (app.has_window(kPopup)) {
    (void)prepare_floating(app, kPopup);
    return reply_with(reply, show_floating(app, kPopup));
  }
  auto built = build_card_window(app, kPopup, "popup.html", card_position);
  if (!built) return reply_with(reply, built);
  show_card_window_soon(app, kPopup, [reply](base::Result<void> shown) { reply_with(reply, shown); });
}

void create_auto_record_popup(fw::App& app, const AutoRecordArgs& args, const fw::Reply& reply) {
  base::log_out("[AutoRecordPopup] Creating popup for: " + printable(args.display_name) + " (" +
                printable(args.platform) + ")");
  if (app.has_window(kAutoRecordPopup)) {
    base::log_out("[AutoRecordPopup] Popup already exists, replacing");
    // Closed for good before the new one takes the label.
    (void)app.backend().request_close_window(kAutoRecordPopup);
  }
  const std::string page = auto_record_popup_page(args.platform, args.display_name);
  auto built = build_card_window(app, kAutoRecordPopup, page, auto_record_popup_position, [](const std::string& why) {
    base::log_out("[AutoRecordPopup] Warning: Failed to set window level: " + why);
  });
  if (!built) return reply_with(reply, built);
  show_card_window_soon(app, kAutoRecordPopup, [reply](base::Result<void> shown) {
    if (shown) base::log_out("[AutoRecordPopup] Popup created successfully");
    reply_with(reply, shown);
  });
}

}  // namespace

void register_popup_commands(fw::CommandTable& table) {
  table.add_deferred("create_popup_window", window_command(create_popup));
  table.add_deferred("close_popup_window", close_window_command(kPopup));
  table.add_deferred("set_popup_size", resize_window_command(kPopup));
  table.add_deferred("create_auto_record_popup",
                     window_command<AutoRecordArgs>(read_auto_record, create_auto_record_popup));
  table.add_deferred("close_auto_record_popup", close_window_command(kAutoRecordPopup));
}

}  // namespace host::overlay
