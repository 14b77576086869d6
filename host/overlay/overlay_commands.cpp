#include "host/overlay/overlay_commands.h"

#include "host/overlay/above_fullscreen.h"
#include "host/overlay/aux_windows.h"
#include "host/overlay/size_args.h"
#include "host/overlay/window_command.h"

namespace host::overlay {
namespace {

struct IgnoreArgs {
  bool ignore = false;
};
IgnoreArgs read_ignore(fw::ArgReader& args) { return {args.required<bool>("ignore")}; }

void create(fw::App& app, const fw::Reply& reply) {
  // An old overlay is closed for good (its close handlers included) before
  // the new one takes the label.
  if (app.has_window(kOverlay)) (void)app.backend().request_close_window(kOverlay);
  auto monitor = app.backend().primary_monitor();
  if (!monitor) return reply(base::Error{kNoPrimaryMonitor});
  auto built = app.create_window(aux_window_spec(kOverlay, "overlay.html", 561, 416, overlay_position(*monitor)));
  if (!built) return reply_with(reply, built);
  (void)prepare_floating(app, kOverlay);
  reply(base::Json(nullptr));
}

void show(fw::App& app, const fw::Reply& reply) {
  if (!app.has_window(kOverlay)) return reply(base::Json(nullptr));
  (void)prepare_floating(app, kOverlay);
  reply_with(reply, show_floating(app, kOverlay));
}

// Keeps the overlay's horizontal centre and top edge where they were.
base::Result<void> resize(fw::App& app, const SizeArgs& size) {
  auto frame = app.backend().outer_frame(kOverlay);
  if (!frame) return base::Error{frame.error()};
  auto resized = app.backend().set_size(kOverlay, fw::Size{size.width, size.height});
  if (!resized) return resized;
  return app.backend().set_position(kOverlay, frame->x + frame->width * 0.5 - size.width * 0.5, frame->y);
}

}  // namespace

void register_overlay_window_commands(fw::CommandTable& table) {
  table.add_deferred("create_overlay_window", window_command(create));
  table.add_deferred("show_overlay_window", window_command(show));
  table.add_deferred("close_overlay_window", close_window_command(kOverlay));
  table.add_deferred("set_overlay_size",
                     window_command<SizeArgs>(read_size, [](fw::App& app, const SizeArgs& size, fw::Reply reply) {
                       if (!app.has_window(kOverlay)) return reply(base::Json(nullptr));
                       reply_with(reply, resize(app, size));
                     }));
  table.add_deferred("set_overlay_ignore_cursor",
                     window_command<IgnoreArgs>(read_ignore, [](fw::App& app, const IgnoreArgs& args, fw::Reply reply) {
                       if (!app.has_window(kOverlay)) return reply(base::Json(nullptr));
                       reply_with(reply, app.backend().set_ignore_cursor_events(kOverlay, args.ignore));
                     }));
}

}  // namespace host::overlay
