// WebDriver sessions drive the app's own windows.
#include "framework/gtk/gtk_backend_class.h"

#include <cstdio>

namespace fw::gtk_backend {

void GtkBackend::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
  webkit_application_info_set_name(info, self->options_.app_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(self->options_.app_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* GtkBackend::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  // The session drives the app's own main window rather than opening new ones.
  auto it = self->windows_.find("main");
  if (it == self->windows_.end() && !self->windows_.empty()) it = self->windows_.begin();
  return it == self->windows_.end() ? nullptr : it->second->view;
}

}  // namespace fw::gtk_backend
