// The real application under a virtual display: it starts, loads its main
// page from the built-in assets and opens the main window at its size.
#include <gtest/gtest.h>

#include <thread>

#include "app_process.h"
#include "x11_windows.h"

namespace {

using namespace std::chrono_literals;

TEST(MainWindow, OpensAtItsSizeWithThePageFromTheBuiltInAssets) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  gui::AppProcess app;
  ASSERT_TRUE(app.wait_for_output("[Window] main loaded app://localhost/index.html", 60s)) << app.output();
  EXPECT_NE(app.output().find("Running on: Linux "), std::string::npos) << app.output();

  std::vector<gui::Geometry> windows;
  for (int i = 0; i < 100 && windows.empty(); ++i) {
    windows = gui::windows_of(app.pid());
    if (windows.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_EQ(windows.size(), 1u);
  // Without a compositor GTK draws a resize border inside the X window, the
  // same width on every side, and the menu bar sits above the page; the page
  // itself is 1186 x 800 (checked from the page in the desktop end-to-end
  // tests).
  int border_x = windows[0].width - 1186, border_y = windows[0].height - 800;
  EXPECT_GE(border_x, 0);
  EXPECT_LE(border_x, 24);
  int menu_bar = border_y - border_x;
  EXPECT_GT(menu_bar, 10);
  EXPECT_LT(menu_bar, 60);
}

}  // namespace
