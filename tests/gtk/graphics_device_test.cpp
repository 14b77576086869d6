// Pages are drawn through the GPU only where there is one to draw on, and a
// user's own GDK_GL choice always stands. Without one, GTK and WebKit are kept
// from loading GL at all, except where the user set those variables themselves.
#include "framework/gtk/graphics_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/temp_dir.h"

namespace {

struct Case {
  const char* name;
  std::vector<std::string> devices;  // files in the device folder; empty: no folder at all
  const char* gdk_gl;
  bool without_gpu;
};

TEST(GraphicsDevice, DrawsWithoutGpuOnlyWhenNoRenderNodeAndTheUserLeftGlAlone) {
  const Case cases[] = {
      {"no device folder", {}, nullptr, true},
      {"a display card but no render node", {"card0", "by-path"}, nullptr, true},
      {"a render node", {"card0", "renderD128"}, nullptr, false},
      {"a second GPU's render node only", {"renderD129"}, nullptr, false},
      {"the user asked GTK for GL", {}, "always", false},
      {"the user turned GL off themselves", {"renderD128"}, "disable", false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir home;
    std::filesystem::path dri = home.path() / "dri";
    if (!c.devices.empty()) std::filesystem::create_directory(dri);
    for (const std::string& device : c.devices) std::ofstream(dri / device).put('\0');
    EXPECT_EQ(fw::draw_without_gpu(dri.string(), c.gdk_gl), c.without_gpu) << c.name;
  }
}

TEST(GraphicsDevice, WithoutGpuGtkAndWebKitLeaveGlAloneUnlessTheUserSetTheirOwn) {
  using Settings = std::vector<fw::EnvironmentSetting>;
  const fw::EnvironmentSetting no_gl{"GDK_GL", "disable"};
  const fw::EnvironmentSetting no_dmabuf{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"};
  const fw::EnvironmentSetting absent_node{"WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD128"};
  struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> users;  // what the user's environment already holds
    Settings expected;
  };
  const EnvironmentCase cases[] = {
      {"nothing set", {}, {no_gl, no_dmabuf, absent_node}},
      {"the user wants the DMA-BUF renderer", {{"WEBKIT_DISABLE_DMABUF_RENDERER", "0"}}, {no_gl, absent_node}},
      {"the user names a render device",
       {{"WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD129"}},
       {no_gl, no_dmabuf}},
      {"an empty value still counts as the user's",
       {{"WEBKIT_DISABLE_DMABUF_RENDERER", ""}, {"WEBKIT_WEB_RENDER_DEVICE_FILE", ""}},
       {no_gl}},
      {"unrelated variables change nothing",
       {{"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}},
       {no_gl, no_dmabuf, absent_node}},
  };
  for (const EnvironmentCase& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto found = c.users.find(name);
      return found == c.users.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(fw::without_gpu_environment("/dev/dri", lookup), c.expected) << c.name;
  }
}

}  // namespace
