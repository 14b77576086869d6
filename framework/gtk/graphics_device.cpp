#include "framework/gtk/graphics_device.h"

#include <filesystem>
#include <system_error>

namespace fw {

bool has_render_node(const std::string& dri_folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dri_folder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

bool draw_without_gpu(const std::string& dri_folder, const char* gdk_gl_setting) {
  return gdk_gl_setting == nullptr && !has_render_node(dri_folder);
}

std::vector<EnvironmentSetting> without_gpu_environment(const std::string& dri_folder,
                                                        const std::function<const char*(const char*)>& lookup) {
  const EnvironmentSetting wanted[] = {
      {"GDK_GL", "disable"},
      {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
      // The first render node a GPU would bring; absent here, so nothing opens it.
      {"WEBKIT_WEB_RENDER_DEVICE_FILE", (std::filesystem::path(dri_folder) / "renderD128").string()},
  };
  std::vector<EnvironmentSetting> settings;
  for (const EnvironmentSetting& setting : wanted)
    if (lookup(setting.name.c_str()) == nullptr) settings.push_back(setting);
  return settings;
}

}  // namespace fw
