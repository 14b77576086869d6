#include "host/overlay/above_fullscreen.h"

#include <chrono>

namespace host::overlay {
namespace {

// Only a window on screen: the label may name a newer, still hidden window
// by then, which is not to be brought forward before its own show.
void order_front_if_shown(fw::App& app, const std::string& label) {
  app.runtime().post_main([&app, label] {
    if (!app.has_window(label)) return;
    auto visible = app.backend().is_visible(label);
    if (visible && *visible) (void)app.backend().order_front(label);
  });
}

}  // namespace

base::Result<void> prepare_floating(fw::App& app, const std::string& label) {
  auto on_top = app.backend().set_always_on_top(label, true);
  if (!on_top) return on_top;
  return app.backend().float_above_all(label);
}

base::Result<void> show_floating(fw::App& app, const std::string& label) {
  auto shown = app.backend().show(label);
  if (!shown) return shown;
  (void)app.backend().order_front(label);
  schedule_order_front(app, label);
  return {};
}

void schedule_order_front(fw::App& app, const std::string& label) {
  using namespace std::chrono_literals;
  app.runtime().after(250ms, [&app, label] { order_front_if_shown(app, label); });
  app.runtime().after(600ms, [&app, label] { order_front_if_shown(app, label); });
}

}  // namespace host::overlay
