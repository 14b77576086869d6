// What a window and its web view tell us: bridge messages, navigation,
// permission requests, loads, state and size changes, focus, closing.
#include "framework/gtk/gtk_backend_class.h"

#include <atomic>
#include <cstring>
#include "base/json.h"
#include "base/log.h"
#include "framework/gtk/web_view_release.h"

namespace fw::gtk_backend {
namespace {

bool is_download_only(const char* uri) {
  g_autofree gchar* scheme = uri ? g_uri_parse_scheme(uri) : nullptr;
  return scheme && (g_ascii_strcasecmp(scheme, "blob") == 0 || g_ascii_strcasecmp(scheme, "data") == 0);
}

}  // namespace

gboolean GtkBackend::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                       gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  GtkBackend* self = record->backend;
  if (!self->delegate_ || !jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, "invalid bridge message");
    return TRUE;
  }
  g_autofree gchar* text = jsc_value_to_string(value);
  std::string message = text ? text : "";
  const char* uri = webkit_web_view_get_uri(record->view);
  std::string page_uri = uri ? uri : "";

  // WebKit objects may only be released on the main thread, but the last
  // copy of a reply can die on a worker: hand the release back if so.
  struct Pending {
    GtkBackend* owner;
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    std::atomic<bool> answered{false};
    ~Pending() {
      auto release = [reply = reply, context = context] {
        g_object_unref(context);
        webkit_script_message_reply_unref(reply);
      };
      if (owner->is_main_thread())
        release();
      else
        owner->post(release);
    }
  };
  auto pending = std::make_shared<Pending>();
  pending->owner = self;
  pending->reply = webkit_script_message_reply_ref(reply);
  pending->context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));

  auto answer = [pending](const base::Result<base::Json>& result) {
    if (result) {
      std::string json = base::dump_json(result.value());
      g_autoptr(JSCValue) text_value = jsc_value_new_string(pending->context, json.c_str());
      webkit_script_message_reply_return_value(pending->reply, text_value);
    } else {
      webkit_script_message_reply_return_error_message(pending->reply, result.error().c_str());
    }
  };
  Reply reply_fn = [self, pending, answer](base::Result<base::Json> result) {
    if (pending->answered.exchange(true)) return;
    if (self->is_main_thread()) {
      answer(result);
    } else {
      self->post([answer, result = std::move(result)] { answer(result); });
    }
  };
  self->delegate_->on_message(record->label, page_uri, record->token, message, reply_fn);
  return TRUE;
}

gboolean GtkBackend::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    // A page never shows a blob: or data: document: such a link (as a
    // download link is) is saved instead, where the application says.
    if (is_download_only(uri)) {
      webkit_policy_decision_download(decision);
      return TRUE;
    }
    if (!record->backend->navigation_allowed(uri)) {
      base::log_err(std::string("[Window] refused navigation of ") + record->label + " away from the app");
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

bool GtkBackend::navigation_allowed(const char* uri) const {
  if (!uri) return false;
  if (is_app_uri(uri)) return true;
  if (std::strcmp(uri, "about:blank") == 0) return true;
  auto origin = parse_origin(uri);
  return origin && dev_origin_ && *origin == *dev_origin_;
}

gboolean GtkBackend::on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  // The host records audio itself; the page gets no device, location or notification access.
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean GtkBackend::on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                     gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  return record->backend->options_.developer_tools ? FALSE : TRUE;
}

void GtkBackend::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (event == WEBKIT_LOAD_STARTED && record->backend->delegate_)
    record->backend->delegate_->on_page_started(record->label);
  if (event == WEBKIT_LOAD_FINISHED) {
    const char* uri = webkit_web_view_get_uri(view);
    base::log_out("[Window] " + record->label + " loaded " + (uri ? uri : ""));
  }
}

gboolean GtkBackend::on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!record->backend->delegate_) return FALSE;
  WindowEvent event{record->label, WindowEventKind::CloseRequested};
  record->backend->delegate_->on_window_event(event);
  return *event.prevent_close ? TRUE : FALSE;
}

void GtkBackend::on_destroy(GtkWidget*, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  GtkBackend* self = record->backend;
  std::string label = record->label;
  auto it = self->windows_.find(label);
  if (it == self->windows_.end() || it->second.get() != record) return;
  auto owned = std::move(it->second);
  self->windows_.erase(it);
  self->detach(*owned);
  self->drop_items(MenuOwner::window(label));
  owned->window = nullptr;
  if (self->delegate_) {
    WindowEvent event{label, WindowEventKind::Destroyed};
    self->delegate_->on_window_event(event);
  }
}

// GTK destroys the web view only after the window's "destroy" handlers ran,
// and until then the window, the view and its content manager may still
// signal (focus, size, bridge messages already on their way). None of them
// may reach a record that is gone.
void GtkBackend::detach(WindowRecord& record) {
  cancel_drag_leave(&record);
  if (record.window) g_signal_handlers_disconnect_by_data(record.window, &record);
  if (record.view) {
    g_signal_handlers_disconnect_by_data(record.view, &record);
    gtk::release_internal_widgets(record.view);
  }
  if (record.content) {
    g_signal_handlers_disconnect_by_data(record.content.get(), &record);
    webkit_user_content_manager_unregister_script_message_handler(record.content.get(), handler_.c_str());
    record.content.reset();  // the view holds its own reference
  }
}

gboolean GtkBackend::on_window_state(GtkWidget*, GdkEventWindowState* state, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  record->maximized = (state->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  record->minimized = (state->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  if (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) {
    record->fullscreen = (state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    if (record->backend->delegate_) {
      WindowEvent event{record->label, WindowEventKind::FullscreenChanged};
      event.fullscreen = record->fullscreen;
      record->backend->delegate_->on_window_event(event);
    }
  }
  return FALSE;
}

gboolean GtkBackend::on_button_press(GtkWidget* view, GdkEventButton* event, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  // GTK hides the tooltip on a press, but shows it again at the pointer's next move, over
  // whatever the click opened. WebKit sets has-tooltip itself only when the text under the
  // pointer changes, so turning it off here keeps the clicked element's tooltip away until
  // the pointer reaches something else, as browsers do.
  gtk_widget_set_has_tooltip(view, FALSE);
  if (event->type == GDK_BUTTON_PRESS) {
    record->press_button = event->button;
    record->press_x_root = event->x_root;
    record->press_y_root = event->y_root;
    record->press_time = event->time;
    record->tooltip_held = true;
    record->tooltip_named = false;
  }
  return FALSE;  // the page still gets the press
}

namespace {

void release_tooltip(GtkWidget* view, WindowRecord& record) {
  if (!record.tooltip_held) return;
  record.tooltip_held = false;
  if (record.tooltip_named) gtk_widget_set_has_tooltip(view, TRUE);
  record.tooltip_named = false;
}

}  // namespace

gboolean GtkBackend::on_pointer_motion(GtkWidget* view, GdkEventMotion* event, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (event->x_root != record->press_x_root || event->y_root != record->press_y_root) release_tooltip(view, *record);
  return FALSE;
}

gboolean GtkBackend::on_pointer_leave(GtkWidget* view, GdkEventCrossing*, gpointer data) {
  release_tooltip(view, *static_cast<WindowRecord*>(data));
  return FALSE;
}

// The web process names the text under the pointer some time after the pointer came:
// when a press follows the pointer at once, that text can arrive after the press, name
// what the element was before the click ("Pause" on a button that now resumes) and
// show with nothing to hide it. It waits until the pointer moves, which also has the
// web process name what is under the pointer now, before GTK's hover delay is over.
void GtkBackend::on_has_tooltip(GObject* view, GParamSpec*, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!record->tooltip_held || !gtk_widget_get_has_tooltip(GTK_WIDGET(view))) return;
  record->tooltip_named = true;
  gtk_widget_set_has_tooltip(GTK_WIDGET(view), FALSE);
}

void GtkBackend::on_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (allocation->width == record->width && allocation->height == record->height) return;
  record->width = allocation->width;
  record->height = allocation->height;
  if (!record->backend->delegate_) return;
  WindowEvent event{record->label, WindowEventKind::Resized};
  event.width = allocation->width;
  event.height = allocation->height;
  record->backend->delegate_->on_window_event(event);
}

gboolean GtkBackend::on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (record->backend->delegate_) {
    WindowEvent event{record->label, WindowEventKind::Focused};
    record->backend->delegate_->on_window_event(event);
  }
  return FALSE;
}

gboolean GtkBackend::on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (record->backend->delegate_) {
    WindowEvent event{record->label, WindowEventKind::Unfocused};
    record->backend->delegate_->on_window_event(event);
  }
  return FALSE;
}

}  // namespace fw::gtk_backend
