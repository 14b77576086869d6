// Whether pages are drawn through the GPU. Without a graphics device, GL runs
// on the processor (Mesa's llvmpipe): WebKit's compositing through it makes the
// web process about 100 MiB larger and the first paint slower than drawing the
// pages directly, and GTK probes that GL before the first window opens.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

// True when `dri_folder` (normally /dev/dri) holds a DRM render node, the
// device GL renders on when there is a GPU.
bool has_render_node(const std::string& dri_folder);

// Pages are drawn without GPU compositing when there is no render node, unless
// the user chose for GTK's GL themselves (`gdk_gl_setting`: the GDK_GL value,
// null when unset).
bool draw_without_gpu(const std::string& dri_folder, const char* gdk_gl_setting);

struct EnvironmentSetting {
  std::string name;
  std::string value;
  bool operator==(const EnvironmentSetting&) const = default;
};

// What GTK and WebKit are told where pages are drawn without GPU compositing.
// GTK leaves GL alone. WebKit is told there is no DMA-BUF renderer to offer (it
// serves only compositing) and which render node its web processes would use
// (one `dri_folder` does not have): otherwise WebKit asks EGL both while its
// first web context is made, which loads the software GL driver and LLVM into
// the host, 100-250 ms before the first web process can be spawned. The web
// processes inherit the same environment. A variable the user has set
// (`lookup` answers as getenv does) is left as it is.
std::vector<EnvironmentSetting> without_gpu_environment(const std::string& dri_folder,
                                                        const std::function<const char*(const char*)>& lookup);

}  // namespace fw
