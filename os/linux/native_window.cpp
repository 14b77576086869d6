#include "os/native_window.h"

#include <gtk/gtk.h>

#include <map>
#include <memory>

#include "base/glib_post.h"
#include "base/gobject_owner.h"
#include "os/service_slot.h"

namespace os {
namespace {

// One connected handler; the record lives as long as the connection.
struct Watch {
  base::GObjectOwner<GObject> object;  // keeps the handler id meaningful until it is removed
  gulong handler;
};

class GtkWindows final : public NativeWindows {
 public:
  WatchId intercept_close(void* window, std::function<void()> on_close) override {
    if (!GTK_IS_WINDOW(window)) return 0;
    // "event" runs before the specific event signals: answering a delete
    // event here keeps it from the window's other close handlers and from
    // the default destroy.
    auto* fn = new std::function<void()>(std::move(on_close));
    gulong handler = g_signal_connect_data(
        window, "event", G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer data) -> gboolean {
          if (event->type != GDK_DELETE) return FALSE;
          (*static_cast<std::function<void()>*>(data))();
          return TRUE;
        }),
        fn, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags(0));
    return add(G_OBJECT(window), handler);
  }

  WatchId observe_fullscreen(void* window, std::function<void(bool)> on_change) override {
    if (!GTK_IS_WINDOW(window)) return 0;
    auto* fn = new std::function<void(bool)>(std::move(on_change));
    gulong handler = g_signal_connect_data(
        window, "window-state-event",
        G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* state, gpointer data) -> gboolean {
          if (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
            (*static_cast<std::function<void(bool)>*>(data))((state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) !=
                                                             0);
          return FALSE;  // others still see the change
        }),
        fn, [](gpointer data, GClosure*) { delete static_cast<std::function<void(bool)>*>(data); }, GConnectFlags(0));
    return add(G_OBJECT(window), handler);
  }

  void remove(WatchId id) override {
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    GObject* object = it->second.object.get();
    if (g_signal_handler_is_connected(object, it->second.handler))
      g_signal_handler_disconnect(object, it->second.handler);
    watches_.erase(it);
  }

  bool is_fullscreen(void* window) override {
    if (!GTK_IS_WINDOW(window)) return false;
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    return gdk_window && (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  }

  void leave_fullscreen(void* window) override {
    if (GTK_IS_WINDOW(window)) gtk_window_unfullscreen(GTK_WINDOW(window));
  }

  void post(std::function<void()> fn) override { base::glib_post(std::move(fn)); }

  void post_after(int delay_ms, std::function<void()> fn) override {
    base::glib_post_after(static_cast<unsigned>(delay_ms), std::move(fn));
  }

 private:
  WatchId add(GObject* object, gulong handler) {
    watches_[++last_id_] = Watch{base::GObjectOwner<GObject>(G_OBJECT(g_object_ref(object))), handler};
    return last_id_;
  }

  std::map<WatchId, Watch> watches_;  // main thread
  WatchId last_id_ = 0;
};

constinit ServiceSlot<NativeWindows, GtkWindows> slot;

}  // namespace

std::shared_ptr<NativeWindows> native_windows() { return slot.get(); }
void use_native_windows(std::shared_ptr<NativeWindows> windows) { slot.set(std::move(windows)); }

}  // namespace os
