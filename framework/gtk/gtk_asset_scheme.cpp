// The web context and the custom scheme the built-in pages are served on.
#include "framework/assets/asset_store.h"
#include "framework/gtk/gtk_backend_class.h"

namespace fw::gtk_backend {

void GtkBackend::ensure_context() {
  if (context_) return;
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", options_.data_directory.empty() ? nullptr : options_.data_directory.c_str(),
      "base-cache-directory", options_.cache_directory.empty() ? nullptr : options_.cache_directory.c_str(), nullptr);
  if (options_.memory_check_seconds > 0) {
    g_autoptr(WebKitMemoryPressureSettings) memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_poll_interval(memory, options_.memory_check_seconds);
    // Applies to network processes started after it; the context's own
    // setting applies to its web processes.
    webkit_website_data_manager_set_memory_pressure_settings(memory);
    context_.reset(WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                   "memory-pressure-settings", memory, nullptr)));
  } else {
    context_.reset(webkit_web_context_new_with_website_data_manager(data));
  }
  webkit_web_context_register_uri_scheme(context_.get(), scheme_.c_str(), on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme_.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_.c_str());
  g_signal_connect(context_.get(), "download-started", G_CALLBACK(on_download_started), this);
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

bool GtkBackend::is_app_uri(const char* uri) const {
  auto origin = parse_origin(uri ? uri : "");
  return origin && origin->scheme == scheme_ && origin->host == "localhost";
}

void GtkBackend::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto origin = parse_origin(uri ? uri : "");
  if (!origin || origin->host != "localhost" || !self->delegate_) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto response = self->delegate_->on_asset_request(path ? path : "/");
  if (!response) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, response.error().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  auto* owned = new std::vector<unsigned char>(std::move(response->bytes));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::vector<unsigned char>*>(p); }, owned);
  gsize size = g_bytes_get_size(bytes);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(reply, 200, "OK");
  webkit_uri_scheme_response_set_content_type(reply, response->mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", response->mime.c_str());
  if (!self->csp_.empty() && response->mime == "text/html")
    soup_message_headers_append(headers, "Content-Security-Policy", self->csp_.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(reply, headers);
  webkit_uri_scheme_request_finish_with_response(request, reply);
}

}  // namespace fw::gtk_backend
