// Pages are drawn through the GPU only where there is one to draw on, and a
// user's own GDK_GL choice always stands.
#include "framework/gtk/graphics_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
