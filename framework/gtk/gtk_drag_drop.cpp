// Files dragged from other applications onto a window reach the application
// as paths, not the page as web drops.
#include "framework/gtk/gtk_backend_class.h"

#include <cstring>

namespace fw::gtk_backend {

bool GtkBackend::offers_files(GdkDragContext* context) {
  for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
    g_autofree gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(target->data));
    if (name && std::strcmp(name, "text/uri-list") == 0) return true;
  }
  return false;
}

void GtkBackend::send_drag_event(WindowRecord* record, WindowEventKind kind, double x, double y,
                                 std::vector<std::string> paths) {
  if (!record->backend->delegate_) return;
  WindowEvent event{record->label, kind};
  event.x = x;
  event.y = y;
  event.paths = std::move(paths);
  record->backend->delegate_->on_window_event(event);
}

void GtkBackend::cancel_drag_leave(WindowRecord* record) {
  if (record->drag_leave_source) g_source_remove(record->drag_leave_source);
  record->drag_leave_source = 0;
}

gboolean GtkBackend::on_drag_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!offers_files(context)) return FALSE;  // a drag inside the page: WebKit's own
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  cancel_drag_leave(record);
  bool entering = !record->file_drag;
  record->file_drag = true;
  send_drag_event(record, entering ? WindowEventKind::DragEnter : WindowEventKind::DragOver, x, y);
  return TRUE;
}

void GtkBackend::on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!record->file_drag) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  // GTK also leaves just before a drop: report the leave only when no drop follows.
  cancel_drag_leave(record);
  record->drag_leave_source = g_timeout_add(
      100,
      [](gpointer data) -> gboolean {
        auto* record = static_cast<WindowRecord*>(data);
        record->drag_leave_source = 0;
        if (record->file_drag) {
          record->file_drag = false;
          send_drag_event(record, WindowEventKind::DragLeave, 0, 0);
        }
        return G_SOURCE_REMOVE;
      },
      record);
}

gboolean GtkBackend::on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!record->file_drag || !offers_files(context)) return FALSE;
  cancel_drag_leave(record);
  gtk_drag_get_data(widget, context, gdk_atom_intern_static_string("text/uri-list"), time);
  return TRUE;
}

void GtkBackend::on_drag_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                       GtkSelectionData* selection, guint, guint time, gpointer data) {
  auto* record = static_cast<WindowRecord*>(data);
  if (!record->file_drag) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  record->file_drag = false;
  std::vector<std::string> paths;
  g_auto(GStrv) uris = gtk_selection_data_get_uris(selection);
  for (gchar** uri = uris; uri && *uri; ++uri) {
    // Only local files have paths; other addresses in the list are dropped.
    g_autofree gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
    if (path) paths.emplace_back(path);
  }
  gtk_drag_finish(context, !paths.empty(), FALSE, time);
  send_drag_event(record, WindowEventKind::DragDrop, x, y, std::move(paths));
}

}  // namespace fw::gtk_backend
