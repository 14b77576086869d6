#include "host/overlay/main_window_commands.h"

#include "host/overlay/window_command.h"

namespace host::overlay {
namespace {

constexpr char kMain[] = "main";

// Visible, no longer minimised and focused, in that order; the focus
// request also raises the window and activates the application.
base::Result<void> bring_forward(fw::App& app) {
  for (auto step : {&fw::Backend::show, &fw::Backend::unminimize, &fw::Backend::focus}) {
    auto done = (app.backend().*step)(kMain);
    if (!done) return done;
  }
  return {};
}

}  // namespace

void register_main_window_commands(fw::CommandTable& table) {
  table.add_deferred("focus_main_window", window_command([](fw::App& app, const fw::Reply& reply) {
                       if (!app.has_window(kMain)) return reply(base::Json(nullptr));
                       reply_with(reply, bring_forward(app));
                     }));
  table.add_deferred("hide_main_window", window_command([](fw::App& app, const fw::Reply& reply) {
                       if (!app.has_window(kMain)) return reply(base::Json(nullptr));
                       reply_with(reply, app.backend().hide(kMain));
                     }));
}

}  // namespace host::overlay
