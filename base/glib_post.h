// Runs a closure on the GLib main loop (the default main context), from any
// thread: the closure is boxed, handed to an idle or timeout source, and freed
// once it has run or when the source is removed without running. Only for the
// layers that already run on GLib (the GTK backend, the Linux services, the
// platform modules).
#pragma once

#include <glib.h>

#include <functional>

namespace base {

namespace glib_post_detail {

using Task = std::function<void()>;

inline gboolean run_once(gpointer data) {
  (*static_cast<Task*>(data))();
  return G_SOURCE_REMOVE;
}

inline void free_task(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace glib_post_detail

inline void glib_post(std::function<void()> fn) {
  using namespace glib_post_detail;
  g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new Task(std::move(fn)), free_task);
}

inline void glib_post_after(unsigned delay_ms, std::function<void()> fn) {
  using namespace glib_post_detail;
  g_timeout_add_full(G_PRIORITY_DEFAULT, delay_ms, run_once, new Task(std::move(fn)), free_task);
}

}  // namespace base
