#include "host/overlay/card_windows.h"

#include <chrono>

#include "host/overlay/above_fullscreen.h"

namespace host::overlay {

base::Result<void> build_card_window(fw::App& app, const std::string& label, const std::string& page,
                                     Point (*at)(const fw::Monitor&),
                                     const std::function<void(const std::string&)>& on_prepare_failure) {
  auto monitor = app.backend().primary_monitor();
  if (!monitor) return base::Error{kNoPrimaryMonitor};
  auto built = app.create_window(aux_window_spec(label, page, 378, 80, at(*monitor)));
  if (!built) return built;
  auto prepared = prepare_floating(app, label);
  if (!prepared && on_prepare_failure) on_prepare_failure(prepared.error());
  return {};
}

void show_card_window_soon(fw::App& app, const std::string& label, std::function<void(base::Result<void>)> done) {
  app.runtime().after(std::chrono::milliseconds(50), [&app, label, done = std::move(done)] {
    app.runtime().post_main([&app, label, done] {
      // Closed within the wait: nothing left to show.
      if (!app.has_window(label)) return done(base::Error{"window not found: " + label});
      done(show_floating(app, label));
    });
  });
}

}  // namespace host::overlay
