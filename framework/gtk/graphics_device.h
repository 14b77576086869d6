// Whether pages are drawn through the GPU. Without a graphics device, GL runs
// on the processor (Mesa's llvmpipe): WebKit's compositing through it makes the
// web process about 100 MiB larger and the first paint slower than drawing the
// pages directly, and GTK probes that GL before the first window opens.
#pragma once

#include <string>

namespace fw {

// True when `dri_folder` (normally /dev/dri) holds a DRM render node, the
// device GL renders on when there is a GPU.
bool has_render_node(const std::string& dri_folder);

// Pages are drawn without GPU compositing when there is no render node, unless
// the user chose for GTK's GL themselves (`gdk_gl_setting`: the GDK_GL value,
// null when unset).
bool draw_without_gpu(const std::string& dri_folder, const char* gdk_gl_setting);

}  // namespace fw
