#include "host/overlay/notification_commands.h"

#include "contract/host_events.h"
#include "host/overlay/above_fullscreen.h"
#include "host/overlay/card_windows.h"
#include "host/overlay/window_command.h"

namespace host::overlay {
namespace {

void create(fw::App& app, const fw::Reply& reply) {
  if (app.has_window(kNotification)) {
    (void)prepare_floating(app, kNotification);
    auto shown = show_floating(app, kNotification);
    if (!shown) return reply_with(reply, shown);
    // The page is loaded already and will not announce itself again.
    app.emit(event::notification_ui_ready, nullptr);
    return reply(base::Json(nullptr));
  }
  auto built = build_card_window(app, kNotification, "notification.html", card_position);
  if (!built) return reply_with(reply, built);
  show_card_window_soon(app, kNotification, [reply](base::Result<void> shown) { reply_with(reply, shown); });
}

void ensure(fw::App& app, const fw::Reply& reply) {
  if (app.has_window(kNotification)) return reply(base::Json(nullptr));
  reply_with(reply, build_card_window(app, kNotification, "notification.html", card_position));
}

}  // namespace

void register_notification_commands(fw::CommandTable& table) {
  table.add_deferred("create_notification_window", window_command(create));
  table.add_deferred("ensure_notification_window", window_command(ensure));
  table.add_deferred("close_notification_window", window_command([](fw::App& app, const fw::Reply& reply) {
                       if (!app.has_window(kNotification)) return reply(base::Json(nullptr));
                       reply_with(reply, app.backend().hide(kNotification));
                     }));
  table.add_deferred("set_notification_size", resize_window_command(kNotification));
}

}  // namespace host::overlay
