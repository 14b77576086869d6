// The pointer as the X server reports it, after moving it ourselves.
#include <gtest/gtest.h>
// After gtest: Xlib defines None as a macro.
#include <X11/Xlib.h>

#include "os/pointer.h"

namespace {

TEST(X11Pointer, ReportsWhereThePointerWasMovedOnTheRoot) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  const std::pair<int, int> places[] = {{10, 20}, {333, 222}, {0, 0}};
  for (const auto& [x, y] : places) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
    auto at = os::pointer()->position();
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, x);
    EXPECT_EQ(at->y, y);
  }
  XCloseDisplay(display);
}

}  // namespace
