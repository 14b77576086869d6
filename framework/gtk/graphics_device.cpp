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

}  // namespace fw
