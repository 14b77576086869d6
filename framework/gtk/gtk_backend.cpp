#include "framework/gtk/gtk_backend.h"

#include <cstdio>
#include <cstdlib>

#include "base/glib_post.h"
#include "base/log.h"
#include "framework/gtk/graphics_device.h"
#include "framework/gtk/gtk_backend_class.h"

namespace fw {
namespace gtk_backend {

GtkBackend::GtkBackend(GtkBackendOptions options, bool draw_without_gpu)
    : options_(std::move(options)), main_thread_(std::this_thread::get_id()), draw_without_gpu_(draw_without_gpu) {
  if (!options_.dev_url.empty()) dev_origin_ = parse_origin(options_.dev_url);
}

GtkBackend::~GtkBackend() {
  menu_items_.clear();
  for (auto& [id, tray] : trays_) {
    tray.indicator.reset();
    tray.status_icon.reset();
    gtk_widget_destroy(tray.menu.get());
  }
  trays_.clear();
  session_bus_.reset();
  for (auto& [label, record] : windows_) {
    GtkWidget* window = record->window;
    detach(*record);
    if (window) gtk_widget_destroy(window);
  }
  windows_.clear();
  context_.reset();
}

void GtkBackend::post(std::function<void()> fn) { base::glib_post(std::move(fn)); }

void GtkBackend::on_wrong_thread(const char* operation) const {
#if !TOLVEK_RELEASE_BUILD
  (void)operation;
  std::abort();
#else
  (void)operation;
#endif
}

void GtkBackend::terminate(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

int GtkBackend::run() {
  post([this] {
    if (delegate_) delegate_->on_loop_ready();
  });
  if (!exiting_) gtk_main();
  return exit_code_;
}

void GtkBackend::exit(int code) {
  exit_code_ = code;
  exiting_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace gtk_backend

base::Result<std::unique_ptr<Backend>> make_gtk_backend(const GtkBackendOptions& options) {
  // Decided before GTK starts: GTK reads GDK_GL once, while opening the display,
  // and WebKit reads its settings once, while making its first web context.
  bool without_gpu = draw_without_gpu("/dev/dri", std::getenv("GDK_GL"));
  if (without_gpu) {
    for (const EnvironmentSetting& setting : without_gpu_environment("/dev/dri", std::getenv))
      g_setenv(setting.name.c_str(), setting.value.c_str(), TRUE);
    base::log_out("[Window] No graphics device: pages are drawn without GPU compositing");
  }
  if (!gtk_init_check(nullptr, nullptr)) return base::Error{"cannot open a display (is DISPLAY set?)"};
  // Every window, and the About dialog's logo, take the default icon.
  if (!options.icon_png.empty()) {
    g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new();
    bool loaded = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(options.icon_png.data()),
                                          options.icon_png.size(), nullptr) &&
                  gdk_pixbuf_loader_close(loader, nullptr);
    if (GdkPixbuf* icon = loaded ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) gtk_window_set_default_icon(icon);
  }
  return std::unique_ptr<Backend>(new gtk_backend::GtkBackend(options, without_gpu));
}

}  // namespace fw
