#include "os/launcher.h"

#include <glib.h>

namespace os {

std::optional<std::string> find_program(const std::string& name) {
  g_autofree gchar* path = g_find_program_in_path(name.c_str());
  if (!path) return std::nullopt;
  return std::string(path);
}

std::optional<std::string> launch_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return "no program to start";
  std::vector<gchar*> args;
  for (const auto& arg : argv) args.push_back(const_cast<gchar*>(arg.c_str()));
  args.push_back(nullptr);
  g_autoptr(GError) error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program from an
  // intermediate child that it reaps at once: nothing is left to wait for.
  auto flags = static_cast<GSpawnFlags>(G_SPAWN_STDIN_FROM_DEV_NULL | G_SPAWN_STDOUT_TO_DEV_NULL);
  if (!g_spawn_async(nullptr, args.data(), nullptr, flags, nullptr, nullptr, nullptr, &error))
    return std::string(error ? error->message : "the program could not be started");
  return std::nullopt;
}

}  // namespace os
