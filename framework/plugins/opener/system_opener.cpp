#include "framework/plugins/opener/system_opener.h"

#include <gio/gio.h>

namespace fw {
namespace {

constexpr int kFileManagerTimeoutMs = 3000;

base::Result<void> spawn_detached(const std::string& program, const std::string& argument) {
  const gchar* argv[] = {program.c_str(), argument.c_str(), nullptr};
  g_autoptr(GError) error = nullptr;
  // Without DO_NOT_REAP_CHILD GLib starts the program through an
  // intermediate child, so it is never left behind as a zombie.
  gboolean started = g_spawn_async(
      nullptr, const_cast<gchar**>(argv), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
      nullptr, nullptr, &error);
  if (started) return {};
  return base::Error{"failed to start " + program + ": " + (error ? error->message : "unknown error")};
}

base::Result<void> show_in_file_manager(const std::string& path) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) return base::Error{error ? error->message : "no session bus"};
  g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  const gchar* uris[] = {uri, nullptr};
  g_autoptr(GVariant) result = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", "ShowItems",
      g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, &error);
  if (result) return {};
  return base::Error{error ? error->message : "no file manager"};
}

}  // namespace

SystemOpener desktop_opener() {
  SystemOpener opener;
  opener.open = [](const std::string& target) { return spawn_detached("xdg-open", target); };
  opener.reveal = [](const std::string& path) -> base::Result<void> {
    if (show_in_file_manager(path)) return {};
    // No file manager on the bus: open the folder instead.
    g_autofree gchar* folder = g_path_get_dirname(path.c_str());
    return spawn_detached("xdg-open", folder);
  };
  return opener;
}

}  // namespace fw
